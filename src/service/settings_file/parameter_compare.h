#pragma once

// What the parameter transfer would change: the loaded parameter set against
// the controller's own values, value by value, for the groups the engineer
// checked. Nothing is sent for it.

#include "service/settings_file/device_params.h"
#include "service/settings_file/parameter_transfer.h"

#include <QCoreApplication>
#include <QStringList>

#include <vector>

namespace vepe {

class ParameterCompare
{
    Q_DECLARE_TR_FUNCTIONS(ParameterCompare)
public:
    // The document sections a checked item sends.
    static QStringList sectionsOf(const TransferSelection &selection);
};

// One value that differs, as the document writes it.
struct SettingsDifference
{
    QString section;
    QString leaf;
    QString inFile;
    QString inDevice;
};

struct SettingsComparison
{
    QStringList sections;  // the checked ones
    QStringList notRead;   // among them, the ones the controller did not give
    std::vector<SettingsDifference> differences; // in the sections read, in document order
};

// The checked sections of loaded against device; unread are the sections
// that could not be read from the controller.
SettingsComparison compareSettings(const TDeviceParams &loaded, const TDeviceParams &device,
                                   const TransferSelection &selection, const QStringList &unread);

// The report lines: the sections that could not be read from the controller
// (unread) among the checked ones, then one line per differing value, or a
// line saying that the checked values agree.
QStringList describeDifferences(const TDeviceParams &loaded, const TDeviceParams &device,
                                const TransferSelection &selection, const QStringList &unread);

} // namespace vepe
