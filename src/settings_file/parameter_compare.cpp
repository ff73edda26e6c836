/*
 * Finds where a loaded parameter set and the controller's values disagree and turns the result
 * into report lines. Both sets are flattened into lists of section, leaf and text value, which are
 * walked side by side. compareSettings records each difference together with what a transfer of
 * the checked groups would do about it, and describeDifferences only words that result. The
 * section names given here have to match those of the flattened list, because the written mark
 * depends on finding one in the other.
 */
#include "settings_file/parameter_compare.h"

#include "settings_file/settings_captions.h"
#include "settings_file/settings_document.h"

namespace vepe {

QStringList ParameterCompare::sectionsOf(const TransferSelection &selection)
{
    using enum TransferItem;
    QStringList sections;
    // Skips names already listed, so with both calibrations checked the two rack ranges appear
    // once, between LineKoiff_VE and LineKoiff_PE. An item without a branch below, such as
    // CalibrationZEXEL, contributes no section.
    auto add = [&sections](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (!sections.contains(QLatin1String(name)))
                sections << QLatin1String(name);
        }
    };
    if (selection.has(Sine))
        add({"SinConfig"});
    if (selection.has(RegulatorVE))
        add({"PID_VE"});
    if (selection.has(RegulatorPE))
        add({"PID_PE"});
    if (selection.has(Protection))
        add({"ProtectValue"});
    if (selection.has(TempDac))
        add({"Temperature"});
    // Either calibration item sends both rack ranges.
    if (selection.has(CalibrationVE))
        add({"LineKoiff_VE", "RangePosition", "RangePositionPE"});
    if (selection.has(CalibrationPE))
        add({"LineKoiff_PE", "RangePosition", "RangePositionPE"});
    return sections;
}

SettingsComparison compareSettings(const TDeviceParams &loaded, const TDeviceParams &device,
                                   const TransferSelection &selection, const QStringList &unread)
{
    SettingsComparison comparison;
    comparison.sections = ParameterCompare::sectionsOf(selection);
    comparison.notRead = unread;
    const std::vector<SettingsLeafValue> file = settingsLeafValues(loaded);
    const std::vector<SettingsLeafValue> controller = settingsLeafValues(device);
    // Entries are paired by position alone, which relies on settingsLeafValues giving the same
    // order for both sets. The shorter list ends the walk.
    for (std::size_t i = 0; i < file.size() && i < controller.size(); ++i) {
        const SettingsLeafValue &f = file[i];
        // An unread section is skipped before its values are looked at, since device holds no
        // reading for it and a mismatch there would mean nothing. Values are compared as document
        // text.
        if (comparison.notRead.contains(f.section) || f.value == controller[i].value)
            continue;
        const bool neverWritten = !transferWritesSection(f.section);
        // The last member is true only if the section can be transferred at all and its group is
        // checked. With TempDac unchecked, 3394 in the file against 3400 in the controller is
        // still recorded, but as not written.
        comparison.differences.push_back({f.section, f.leaf, f.value, controller[i].value, neverWritten,
                                          !neverWritten && comparison.sections.contains(f.section)});
    }
    return comparison;
}

QStringList describeDifferences(const TDeviceParams &loaded, const TDeviceParams &device,
                                const TransferSelection &selection, const QStringList &unread)
{
    const SettingsComparison comparison = compareSettings(loaded, device, selection, unread);
    QStringList lines{ParameterCompare::tr("Сравнение загруженных параметров с прибором:")};
    if (!comparison.notRead.isEmpty())
        lines << ParameterCompare::tr("Не удалось прочитать из прибора: %1").arg(comparison.notRead.join(QStringLiteral(", ")));
    for (const SettingsDifference &d : comparison.differences) {
        // The three texts are passed to one arg call, so a percent sign inside a value is not
        // taken for a placeholder.
        QString line = ParameterCompare::tr("%1: в файле %2, в приборе %3")
                           .arg(SettingsCaptions::caption(d.section, d.leaf),
                                SettingsCaptions::shown(d.section, d.leaf, d.inFile),
                                SettingsCaptions::shown(d.section, d.leaf, d.inDevice));
        // neverWritten is tested first because such a value also has written false, and checking
        // another group would not change that.
        if (d.neverWritten)
            line += ParameterCompare::tr(" (не записывается при прошивке)");
        else if (!d.written)
            line += ParameterCompare::tr(" (группа не отмечена)");
        lines << line;
    }
    // Full agreement is claimed only if no section is missing; otherwise the statement is limited
    // to the sections that were read.
    if (comparison.differences.empty())
        lines << (comparison.notRead.isEmpty() ? ParameterCompare::tr("Отличий нет: прибор уже хранит эти значения.")
                                               : ParameterCompare::tr("В прочитанных разделах отличий нет."));
    return lines;
}

} // namespace vepe
