#pragma once

// The loaded parameter set against the controller's own values, every value
// the document holds, each marked with whether the parameter transfer with
// the groups the engineer checked would write it. Nothing is sent for it.

#include "settings_file/device_params.h"
#include "settings_file/parameter_transfer.h"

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
    // The transfer never writes it (the live regulator coefficients).
    bool neverWritten = false;
    // The transfer with the checked groups writes it.
    bool written = false;
};

struct SettingsComparison
{
    QStringList sections;  // the checked ones
    QStringList notRead;   // the sections the controller did not give
    std::vector<SettingsDifference> differences; // in the sections read, in document order
};

// Every section of loaded against device; unread are the sections that
// could not be read from the controller.
SettingsComparison compareSettings(const TDeviceParams &loaded, const TDeviceParams &device,
                                   const TransferSelection &selection, const QStringList &unread);

// The report lines: the sections that could not be read from the controller
// (unread), then one line per differing value with its page caption and
// unit and what the transfer does with it, or a line saying that all agree.
QStringList describeDifferences(const TDeviceParams &loaded, const TDeviceParams &device,
                                const TransferSelection &selection, const QStringList &unread);

} // namespace vepe
