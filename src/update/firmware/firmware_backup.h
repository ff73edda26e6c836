#pragma once

// The controller's parameters saved before every flash: an update ends
// with the built-in default regulator tables in the controller, and the
// tuned ones must not be lost with it. The backup is an ordinary settings
// document in the data folder.

#include "device/device_records.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace vepe {

// "backup-<serial>-<date and time>.cfg": a second update on the same day
// must not overwrite the backup of the first.
QString backupFileName(std::uint32_t serial, const QDateTime &when);

struct FirmwareBackup
{
    bool ok = false;
    QString path;
    QString error; // why not, when !ok
    // The regulator tables as the saved file holds them.
    TRegulatorTable PID_VE{};
    TRegulatorTable PID_PE{};
};

// Reads the whole parameter set from the controller into folder, then reads
// the file back: the tables come from what was really written.
FirmwareBackup backupDeviceParams(const QString &folder, std::uint32_t serial, const QDateTime &when);

// The tables of a backup file (or any settings document) at path; !ok with
// the reason when it does not read or check.
FirmwareBackup openBackup(const QString &path);

// Writes the backed-up tables into the controller and applies them.
bool restoreRegulatorTables(const FirmwareBackup &backup);

} // namespace vepe
