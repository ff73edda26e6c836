/*
 * Compares two parameter sets as flat lists of leaf values and words the result for the engineer.
 * The transfer selection is first turned into section names; compareSettings uses them to filter
 * the leaves and to pick out the selected sections that were not read, and describeDifferences
 * turns that outcome into translated lines. Leaves are paired by index, so settingsLeafValues has
 * to yield the same leaves in the same order for both sets.
 */
#include "service/settings_file/parameter_compare.h"

#include "service/settings_file/settings_document.h"

namespace vepe {

QStringList ParameterCompare::sectionsOf(const TransferSelection &selection)
{
    using enum TransferItem;
    QStringList sections;
    auto add = [&sections](std::initializer_list<const char *> names) {
        // With both calibration items checked, RangePosition and RangePositionPE arrive twice;
        // keeping the first of each leaves four calibration sections instead of six.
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
    for (const QString &section : unread) {
        if (comparison.sections.contains(section))
            comparison.notRead << section;
    }
    const std::vector<SettingsLeafValue> file = settingsLeafValues(loaded);
    const std::vector<SettingsLeafValue> controller = settingsLeafValues(device);
    // The index pairs the leaves, and the shorter list bounds the loop so neither is read past its
    // end.
    for (std::size_t i = 0; i < file.size() && i < controller.size(); ++i) {
        const SettingsLeafValue &f = file[i];
        // A section that was not read is skipped, since the device set holds no values from the
        // controller to compare for it.
        if (!comparison.sections.contains(f.section) || comparison.notRead.contains(f.section)
            || f.value == controller[i].value)
            continue;
        comparison.differences.push_back({f.section, f.leaf, f.value, controller[i].value});
    }
    return comparison;
}

QStringList describeDifferences(const TDeviceParams &loaded, const TDeviceParams &device,
                                const TransferSelection &selection, const QStringList &unread)
{
    const SettingsComparison comparison = compareSettings(loaded, device, selection, unread);
    if (comparison.sections.isEmpty())
        return {ParameterCompare::tr("Не отмечено ни одной группы параметров для сравнения.")};

    QStringList lines{ParameterCompare::tr("Сравнение загруженных параметров с прибором:")};
    if (!comparison.notRead.isEmpty())
        lines << ParameterCompare::tr("Не удалось прочитать из прибора: %1").arg(comparison.notRead.join(QStringLiteral(", ")));
    for (const SettingsDifference &d : comparison.differences)
        lines << ParameterCompare::tr("%1.%2: в файле %3, в приборе %4").arg(d.section, d.leaf, d.inFile, d.inDevice);
    // Agreement is claimed only if some checked section was read: with two checked and both
    // unread, 2 < 2 is false and the line is left out.
    if (comparison.differences.empty() && comparison.notRead.size() < comparison.sections.size())
        lines << ParameterCompare::tr("Отличий нет: прибор уже хранит эти значения.");
    return lines;
}

} // namespace vepe
