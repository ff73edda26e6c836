/*
 * Saves the controller's parameters to a settings file and puts the regulator tables from such a
 * file back. backupDeviceParams writes the file and ends in openBackup, so its ok means the file
 * was also read again; restoreRegulatorTables takes the result of either.
 */
#include "update/firmware/firmware_backup.h"

#include "device/commands.h"
#include "settings_file/settings_exchange.h"

#include <QCoreApplication>
#include <QDir>

namespace vepe {

namespace {

class FirmwareBackupText
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareBackup)
};

} // namespace

QString backupFileName(std::uint32_t serial, const QDateTime &when)
{
    // The time is written with hyphens because a colon is not allowed in Windows file names.
    return QStringLiteral("backup-%1-%2.cfg").arg(serial).arg(when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
}

FirmwareBackup backupDeviceParams(const QString &folder, std::uint32_t serial, const QDateTime &when)
{
    FirmwareBackup backup;
    if (!QDir().mkpath(folder)) {
        backup.error = FirmwareBackupText::tr("Не удалось создать папку %1").arg(QDir::toNativeSeparators(folder));
        return backup;
    }
    // Set before saving, so a failed save still tells which file was meant.
    backup.path = QDir(folder).filePath(backupFileName(serial, when));
    const SettingsFileResult saved = saveSettingsFile(backup.path);
    if (!saved.ok) {
        backup.error = saved.error;
        return backup;
    }
    return openBackup(backup.path);
}

FirmwareBackup openBackup(const QString &path)
{
    FirmwareBackup backup;
    backup.path = path;
    TDeviceParams params;
    const SettingsFileResult opened = openSettingsFile(path, params);
    if (!opened.ok) {
        backup.error = opened.error;
        return backup;
    }
    // Only the two regulator tables are kept from the parameters read.
    backup.PID_VE = params.PID_VE;
    backup.PID_PE = params.PID_PE;
    backup.ok = true;
    return backup;
}

bool restoreRegulatorTables(const FirmwareBackup &backup)
{
    if (!backup.ok)
        return false;
    // Stops at the first failed write: nothing is applied unless both tables were written.
    const bool written = WriteRegTableVE(backup.PID_VE) && WriteRegTablePE(backup.PID_PE);
    return written && ApplyParameters();
}

} // namespace vepe
