#include "settings_file/settings_captions.h"

#include "device/commands.h"

#include <QHash>

namespace vepe {

namespace {

const QLatin1String kLiveInductive("PidControllInd");
const QLatin1String kLiveResistive("PidControllRes");

int leafIndex(const char *const *names, int count, const QString &leaf)
{
    for (int i = 0; i < count; ++i) {
        if (leaf == QLatin1String(names[i]))
            return i;
    }
    return -1;
}

QString volts(const QString &stored)
{
    bool ok = false;
    const double e4 = stored.toDouble(&ok);
    return ok ? SettingsCaptions::tr("%1 В").arg(QString::number(e4 / 10000.0, 'f', 4)) : stored;
}

QString milliamps(const QString &stored)
{
    bool ok = false;
    const int counts = stored.toInt(&ok);
    return ok ? SettingsCaptions::tr("%1 мА").arg(CountsToMilliamps(counts)) : stored;
}

QString millivolts(const QString &stored)
{
    return SettingsCaptions::tr("%1 мВ").arg(stored);
}

} // namespace

bool transferWritesSection(const QString &section)
{
    return section != kLiveInductive && section != kLiveResistive;
}

QString SettingsCaptions::caption(const QString &section, const QString &leaf)
{
    static const char *const pidLeaves[3] = {"PConst", "DConst", "IConst"};
    static const char *const sineLeaves[3] = {"Amp", "Offset", "Size"};
    static const char *const rangeLeaves[2] = {"PosMin", "PosMax"};
    static const char *const protectLeaves[10] = {"LConstCur",     "LVarCur",      "LVarVolt",     "LVarConstCur",
                                                  "LVarConstVolt", "LPodIductCur", "MaxOperVECur", "MaxOperPECur",
                                                  "MaxPodVECur",   "MaxPodPECur"};
    static const char *const tableLeaves[7] = {"KP", "KD", "KI", "DivP", "RngI", "Nrm", "Max"};

    const QString pidParts[3] = {tr("\"П\" часть"), tr("\"Д\" часть"), tr("\"И\" часть")};
    if (section == kLiveInductive || section == kLiveResistive) {
        const int i = leafIndex(pidLeaves, 3, leaf);
        if (i >= 0)
            return (section == kLiveInductive ? tr("Регулятор, индуктивный датчик: %1")
                                              : tr("Регулятор, резистивный датчик: %1"))
                .arg(pidParts[i]);
    }
    if (section == QLatin1String("SinConfig")) {
        const QString names[3] = {tr("Синус: амплитуда"), tr("Синус: смещение"), tr("Синус: точек в периоде")};
        const int i = leafIndex(sineLeaves, 3, leaf);
        if (i >= 0)
            return names[i];
    }
    if (section == QLatin1String("Temperature") && leaf == QLatin1String("TKolibrDac"))
        return tr("ЦАП датчика температуры");
    if (section == QLatin1String("LineKoiff_VE") || section == QLatin1String("LineKoiff_PE")) {
        const QString pump = section.endsWith(QLatin1String("VE")) ? QStringLiteral("VE") : QStringLiteral("PE");
        return tr("Калибровка %1: %2").arg(pump, leaf.mid(3));
    }
    if (section == QLatin1String("RangePosition") || section == QLatin1String("RangePositionPE")) {
        const QString pump = section == QLatin1String("RangePosition") ? QStringLiteral("VE") : QStringLiteral("PE");
        const int i = leafIndex(rangeLeaves, 2, leaf);
        if (i >= 0)
            return (i == 0 ? tr("Рейка %1: минимум") : tr("Рейка %1: максимум")).arg(pump);
    }
    if (section == QLatin1String("ProtectValue")) {
        const QString names[10] = {
            tr("Замыкание CONST: ток"),         tr("Замыкание VAR: ток"),
            tr("Замыкание VAR: амплитуда"),     tr("Замыкание CONST VAR: ток"),
            tr("Замыкание CONST VAR: амплитуда"), tr("Обрыв силовой катушки: ток"),
            tr("Ток ограничения опережения VE"), tr("Ток ограничения опережения PE"),
            tr("Ток ограничения подачи VE"),     tr("Ток ограничения подачи PE"),
        };
        const int i = leafIndex(protectLeaves, 10, leaf);
        if (i >= 0)
            return names[i];
    }
    if ((section == QLatin1String("PID_VE") || section == QLatin1String("PID_PE")) && leaf.size() > 2) {
        const QString parts[7] = {pidParts[0],           pidParts[1],
                                  pidParts[2],           tr("Общий делитель"),
                                  tr("Ограничение суммы"), tr("Зона макс. воздействия"),
                                  tr("Максимум уставки")};
        const int i = leafIndex(tableLeaves, 7, leaf.mid(2));
        if (i >= 0) {
            const QString pump = section.endsWith(QLatin1String("VE")) ? QStringLiteral("VE") : QStringLiteral("PE");
            const bool inductive = leaf.startsWith(QLatin1String("I_"));
            return (inductive ? tr("ПИД %1, индуктивный датчик: %2") : tr("ПИД %1, резистивный датчик: %2"))
                .arg(pump, parts[i]);
        }
    }
    return section + QLatin1Char('.') + leaf;
}

QString SettingsCaptions::shown(const QString &section, const QString &leaf, const QString &stored)
{
    if (section == QLatin1String("SinConfig") && leaf != QLatin1String("Size"))
        return volts(stored);
    if (section == QLatin1String("RangePosition") || section == QLatin1String("RangePositionPE"))
        return millivolts(stored);
    if (section == QLatin1String("ProtectValue"))
        return leaf.endsWith(QLatin1String("Volt")) ? millivolts(stored) : milliamps(stored);
    return stored;
}

} // namespace vepe
