/*
 * Translates a section and leaf of the settings document into the wording and units shown to the
 * engineer. A caption is found by locating the leaf in its section's name table and using that
 * position in a parallel array of texts, so both have to keep the same order. The value formatters
 * work on the stored text and never alter the parameters. A pair without a caption is shown by its
 * document name, so nothing drops out of a report.
 */
#include "settings_file/settings_captions.h"

#include "device/commands.h"
#include "settings_file/settings_names.h"

#include <QHash>

namespace vepe {

namespace {

using namespace settings_names;

// The leaf's place among names, or -1.
template <std::size_t Count>
int leafIndex(const std::array<const char *, Count> &names, const QString &leaf)
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (leaf == QLatin1String(names[i]))
            return static_cast<int>(i);
    }
    // Callers test for -1 before indexing and then fall through to the plain document name.
    return -1;
}

QString volts(const QString &stored)
{
    bool ok = false;
    const double e4 = stored.toDouble(&ok);
    // Stored units are ten-thousandths of a volt, so 14500 is shown as 1.4500 В. Text that is not
    // a number is returned unchanged and without a unit, which leaves a damaged value visible.
    return ok ? SettingsCaptions::tr("%1 В").arg(QString::number(e4 / 10000.0, 'f', 4)) : stored;
}

QString milliamps(const QString &stored)
{
    bool ok = false;
    // Only whole numbers are accepted; a value with decimals fails the conversion and is shown as
    // stored.
    const int counts = stored.toInt(&ok);
    return ok ? SettingsCaptions::tr("%1 мА").arg(CountsToMilliamps(counts)) : stored;
}

QString millivolts(const QString &stored)
{
    // The stored number is already in millivolts, so the unit is simply appended and the text is
    // not checked.
    return SettingsCaptions::tr("%1 мВ").arg(stored);
}

} // namespace

bool transferWritesSection(const QString &section)
{
    // Only the two live regulator sections are excluded. Any other name gives true, an unknown one
    // included, so a new section that is not transferred has to be added here.
    return section != QLatin1String(kLiveInductive) && section != QLatin1String(kLiveResistive);
}

QString SettingsCaptions::caption(const QString &section, const QString &leaf)
{
    // The order is proportional, derivative, integral, as in TPidCoefficients. These texts also
    // serve the first three places of the regulator tables below.
    const QString pidParts[3] = {tr("\"П\" часть"), tr("\"Д\" часть"), tr("\"И\" часть")};
    if (section == QLatin1String(kLiveInductive) || section == QLatin1String(kLiveResistive)) {
        const int i = leafIndex(kRegulatorLeaves, leaf);
        if (i >= 0)
            return (section == QLatin1String(kLiveInductive) ? tr("Регулятор, индуктивный датчик: %1")
                                                             : tr("Регулятор, резистивный датчик: %1"))
                .arg(pidParts[i]);
    }
    if (section == QLatin1String(kSine)) {
        const QString names[3] = {tr("Синус: амплитуда"), tr("Синус: смещение"), tr("Синус: точек в периоде")};
        const int i = leafIndex(kSineLeaves, leaf);
        if (i >= 0)
            return names[i];
    }
    if (section == QLatin1String(kTemperature) && leaf == QLatin1String(kTemperatureLeaf))
        return tr("ЦАП датчика температуры");
    if (section == QLatin1String(kLinearisationVE) || section == QLatin1String(kLinearisationPE)) {
        const QString pump = section == QLatin1String(kLinearisationVE) ? QStringLiteral("VE") : QStringLiteral("PE");
        // The first three characters of the leaf are dropped and the rest is shown as it stands,
        // without a lookup, so an unknown leaf in these sections still gets a calibration caption.
        return tr("Калибровка %1: %2").arg(pump, leaf.mid(3));
    }
    if (section == QLatin1String(kRangeVE) || section == QLatin1String(kRangePE)) {
        const QString pump = section == QLatin1String(kRangeVE) ? QStringLiteral("VE") : QStringLiteral("PE");
        const int i = leafIndex(kRangeLeaves, leaf);
        if (i >= 0)
            return (i == 0 ? tr("Рейка %1: минимум") : tr("Рейка %1: максимум")).arg(pump);
    }
    if (section == QLatin1String(kProtection)) {
        // Captions are picked by the leaf's position, so reordering this list or kProtectionLeaves
        // alone would put a wrong name on a protection level.
        const QString names[10] = {
            tr("Замыкание CONST: ток"),         tr("Замыкание VAR: ток"),
            tr("Замыкание VAR: амплитуда"),     tr("Замыкание CONST VAR: ток"),
            tr("Замыкание CONST VAR: амплитуда"), tr("Обрыв силовой катушки: ток"),
            tr("Ток ограничения опережения VE"), tr("Ток ограничения опережения PE"),
            tr("Ток ограничения подачи VE"),     tr("Ток ограничения подачи PE"),
        };
        const int i = leafIndex(kProtectionLeaves, leaf);
        if (i >= 0)
            return names[i];
    }
    if (section == QLatin1String(kTableVE) || section == QLatin1String(kTablePE)) {
        // One list of seven names serves both halves of the table. Index 9 lies past the inductive
        // half, so it is captioned as resistive, and 9 % 7 = 2 selects the integral part.
        const QString parts[kTableParameters] = {pidParts[0],           pidParts[1],
                                                 pidParts[2],           tr("Общий делитель"),
                                                 tr("Ограничение суммы"), tr("Зона макс. воздействия"),
                                                 tr("Максимум уставки")};
        const int i = leafIndex(kTableLeaves, leaf);
        if (i >= 0) {
            const QString pump = section == QLatin1String(kTableVE) ? QStringLiteral("VE") : QStringLiteral("PE");
            const bool inductive = i < kTableParameters;
            return (inductive ? tr("ПИД %1, индуктивный датчик: %2") : tr("ПИД %1, резистивный датчик: %2"))
                .arg(pump, parts[i % kTableParameters]);
        }
    }
    // Reached for an unknown section and for an unknown leaf of a known one.
    return section + QLatin1Char('.') + leaf;
}

QString SettingsCaptions::shown(const QString &section, const QString &leaf, const QString &stored)
{
    // The third sine leaf is the number of points per period, a plain count, so it skips the volt
    // conversion and is returned as stored at the end.
    if (section == QLatin1String(kSine) && leaf != QLatin1String(kSineLeaves[2]))
        return volts(stored);
    if (section == QLatin1String(kRangeVE) || section == QLatin1String(kRangePE))
        return millivolts(stored);
    // Protection levels mix two units, and only the leaf's ending tells them apart. A new voltage
    // level whose name does not end in Volt would be converted as a current.
    if (section == QLatin1String(kProtection))
        return leaf.endsWith(QLatin1String("Volt")) ? millivolts(stored) : milliamps(stored);
    return stored;
}

} // namespace vepe
