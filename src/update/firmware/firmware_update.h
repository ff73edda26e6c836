#pragma once

// The firmware update as one object: the backup before a flash, the switch
// to the bootloader, the transfer (as one job on the controller session),
// the wait for a rewritten bootloader, and the default regulator tables
// written once a new application image came back whole. It owns the job,
// the waits and the backup; the window shows its stage, its status line and
// its progress, and asks the operator where it must.

#include "device/connection_state.h"
#include "settings_file/device_params.h"
#include "update/firmware/firmware_backup.h"
#include "update/firmware/firmware_job.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace vepe {

class Controller;

class FirmwareUpdate : public QObject
{
    Q_OBJECT
public:
    enum class Stage {
        Idle,
        SwitchingToBootloader,
        BackingUp,
        Flashing,
        // A rewritten bootloader is asked every 2 s until it says it is ready.
        WaitingForBootloader,
        // The new application is waited for, then its default tables go in.
        RestoringTables,
    };
    Q_ENUM(Stage)

    // How long the update waits for the controller before it gives up,
    // with a word on what to do.
    struct Limits
    {
        // The application restarting into its bootloader after command 4
        // (a USB re-enumeration takes a few seconds).
        std::chrono::milliseconds bootloader{20000};
        // A rewritten bootloader saying it is ready (flashing it takes the
        // bootloader some seconds).
        std::chrono::milliseconds bootReady{60000};
        // The new application firmware coming back after an update.
        std::chrono::milliseconds application{30000};
    };

    // Whether start() saves the controller's parameters first.
    enum class BackupPolicy { BackUp, NoBackup };
    Q_ENUM(BackupPolicy)

    explicit FirmwareUpdate(Controller &controller, QObject *parent = nullptr);
    ~FirmwareUpdate() override;

    Stage stage() const { return m_stage; }
    // Something is under way: a stage, or a read of the update's own.
    bool busy() const { return m_stage != Stage::Idle || m_requestUnderWay; }
    const FirmwareBackup &backup() const { return m_backup; }
    // The connected bootloader is older than the built-in one: the next
    // update rewrites it first.
    bool bootUpdateNeeded() const { return m_bootUpdateNeeded; }

    // The images start() sends instead of the built-in ones (each with its
    // version trailer, checked by the caller). Set before the connection:
    // whether the bootloader is old is judged against this image.
    // Without it the built-in ones are read when first needed (half a
    // megabyte a console rarely sends).
    void setImages(QByteArray application, QByteArray bootloader);
    const QByteArray &applicationImage();
    const QByteArray &bootloaderImage();
    // Where backups go instead of the console's data folder.
    void setBackupFolder(const QString &folder) { m_backupFolder = folder; }

    // The update of the images: backup, bootloader, the bootloader image
    // first when it is old, the application image, its tables.
    void start(BackupPolicy backup = BackupPolicy::BackUp);
    // Ends the update at its next safe point and sends nothing more: a
    // transfer after the block under way, a wait at once, a backup once its
    // reads are done. The stage is Idle and busy() false once it has ended.
    void stop();
    // The operator's answer after backupFailed().
    void continueWithoutBackup(bool carryOn);
    // A configuration file through the bootloader.
    void flashConfiguration(const QByteArray &file);
    // Writes the regulator tables of the backup back.
    void restoreBackup();
    // The factory tables written after an application image.
    void setDefaultTables(const TDeviceParams &defaults);

    // Follows the connection as the main window shows it.
    void followConnection(ConnectionState state);
    // The 10 ms tick of progress and of the table restore.
    void progressTick();
    // The 2 s tick of the wait for a rewritten bootloader.
    void bootReadyTick();

    Limits limits;
    QTimer *progressTimer = nullptr;
    QTimer *bootReadyTimer = nullptr;

signals:
    void stageChanged(vepe::FirmwareUpdate::Stage stage);
    void statusChanged(const QString &text);
    // secondsLeft is negative until it can be told.
    void progressChanged(quint32 position, quint32 size, int secondsLeft);
    void backupMade(const QString &path);
    // The backup could not be made: continueWithoutBackup() tells what next.
    void backupFailed(const QString &error);
    // A transfer ended short (not Complete, not Cancelled).
    void transferFailed(vepe::FirmwareJobOutcome outcome);
    // The backup's tables can be written back (after an application update).
    void backupRestorable(bool restorable);
    void backupRestored(bool ok);
    void bootloaderRewritten();
    // A wait for the controller ran out; the status that follows says what
    // to do.
    void waitExpired();
    // The default tables went in after a new application image: the update
    // ends well.
    void defaultTablesWritten();
    // A configuration file went out whole; the controller stays in its
    // bootloader.
    void configurationSent();

private:
    // The built-in images, unless setImages() gave others.
    void loadBuiltInImages();
    void setStage(Stage stage);
    void finish(const QString &status);
    void switchToBootloader(std::function<void()> then);
    void bootloaderWaitExpired();
    void afterBackup();
    void continueStart();
    void flashBootloader();
    void startJob(FirmwareJobKind kind, QByteArray source);
    void jobFinished(FirmwareJobOutcome outcome);
    void reportProgress();
    void applicationWaitExpired();
    void endStopped();
    void bootloaderNotReady();

    Controller &m_controller;
    Stage m_stage = Stage::Idle;
    bool m_bootUpdateNeeded = false;
    // The application image went out whole: only then are the default
    // regulator tables written once the application is back.
    bool m_imageComplete = false;
    bool m_requestUnderWay = false;
    bool m_tablesSent = false;
    bool m_stopping = false;
    int m_bootReadyTicks = 0;
    TRegulatorTable m_defaultVE{};
    TRegulatorTable m_defaultPE{};
    std::function<void()> m_afterSwitch;
    QTimer *m_bootloaderWait = nullptr;
    QTimer *m_applicationWait = nullptr;
    std::unique_ptr<FirmwareJob> m_job;
    bool m_imagesSet = false;
    QByteArray m_applicationImage;
    QByteArray m_bootloaderImage;
    QString m_backupFolder;
    std::chrono::steady_clock::time_point m_transferStart;
    FirmwareBackup m_backup;
};

} // namespace vepe
