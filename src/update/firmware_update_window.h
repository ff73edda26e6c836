#pragma once

// The firmware update window: writes the built-in application firmware and
// bootloader images, or a configuration file the operator chooses, into the
// controller through its bootloader, and writes the default regulator
// tables back after an application update. Every exchange runs on the
// controller session (the transfer as one job); the window follows the
// connection the session reports and never looks for the controller itself.

#include "device/connection_state.h"
#include "update/firmware_backup.h"
#include "update/firmware_job.h"

#include <QDialog>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QFileDialog;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vepe {

class Controller;
class HeaderBar;

class TFormFrUpdate : public QDialog
{
    Q_OBJECT
public:
    // How long the window waits for the controller before it gives the
    // operator the buttons back, with a word on what to do.
    struct Limits
    {
        // The application restarting into its bootloader after command 4
        // (a USB re-enumeration takes a few seconds).
        std::chrono::milliseconds bootloader{20000};
        // A rewritten bootloader saying it is ready (flashing it takes the
        // bootloader some seconds); tBootUpd asks every 2 s until then.
        std::chrono::milliseconds bootReady{60000};
        // The new application firmware coming back after an update.
        std::chrono::milliseconds application{30000};
    };

    explicit TFormFrUpdate(Controller &controller, QWidget *parent = nullptr);
    ~TFormFrUpdate() override;

    // The version report that the main window's connection display writes.
    void clearReport();
    void addReportLine(const QString &line);

    // Follows the connection as the main window shows it.
    void followConnection(ConnectionState state);
    // Shown modal to owner's window.
    void showOver(QWidget *owner);
    // After a connection: offers the built-in firmware when the controller's
    // is older (modal to owner's window), critical when its second byte is.
    void offerFirmwareUpdate(QWidget *owner);

    // Handlers.
    void ButtonStartUpdateClick();
    void BootStartUpd();
    void butFileConfigClick();
    void TimerUpdVCLTimer();
    void tBootUpdTimer();
    void ButtonRestoreBackupClick();

    static QString ConvertString(const QString &Str1, const QString &Str2, int Str2Pos);

    // A transfer is under way or the window waits for the controller.
    bool busy() const;
    const FirmwareBackup &backup() const { return m_backup; }

    bool CriticalUpdate = false;
    Limits limits;

    HeaderBar *Hint = nullptr;
    QListWidget *ListBoxReport = nullptr;
    QProgressBar *ProgressBarUpdate = nullptr;
    QLabel *LabelProgress = nullptr;
    QPushButton *ButtonStartUpdate = nullptr;
    QPushButton *butFileConfig = nullptr;
    QPushButton *ButtonRestoreBackup = nullptr;
    QTimer *TimerUpdVCL = nullptr;
    QTimer *tBootUpd = nullptr;
    QFileDialog *OpenDialog = nullptr;

signals:
    // The operator closed a critical offer without updating: the console ends.
    void criticalUpdateDeclined();
    // The bootloader was rewritten and said it is ready: the version report
    // no longer offers a bootloader update.
    void bootloaderRewritten();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    enum class Awaiting { Nothing, Bootloader };

    void loadDefaultParameters();
    // Sends command 4 unless the bootloader is already there, then runs then
    // once the supervisor reports the bootloader (or at once).
    void switchToBootloader(Awaiting awaited, std::function<void()> then);
    void bootloaderWaitExpired();
    void continueStart();
    void makeBackup(std::function<void()> then);
    void reportBackup();
    void addBackupLine();
    bool loadConfigurationFile(QByteArray &file);
    void startJob(FirmwareJobKind kind, QByteArray source);
    void jobFinished(FirmwareJobOutcome outcome);
    void showLostController();
    void prepareDisplay(std::uint32_t size);
    void resetDisplay();
    void showProgress();
    void applicationWaitExpired();
    void bootloaderNotReady();
    void setButtonsEnabled(bool enabled);

    Controller &m_controller;
    // The connected bootloader is older than the built-in one: the next
    // update rewrites it first. Kept until the rewrite is done.
    bool m_bootUpdateNeeded = false;
    // The application image went out whole: only then are the default
    // regulator tables written once the application is back.
    bool m_imageComplete = false;
    // A read or write of the window is on its way (the bootloader's status).
    bool m_statusUnderWay = false;
    TRegulatorTable m_defaultVE{};
    TRegulatorTable m_defaultPE{};
    bool m_firmwareJob = false;
    bool m_bootloaderJob = false;
    bool m_configurationJob = false;
    int m_restoreStep = 0; // TimerUpdVCL's two-step flag
    int m_bootReadyTicks = 0;
    Awaiting m_awaiting = Awaiting::Nothing;
    std::function<void()> m_afterSwitch;
    QTimer *m_bootloaderWait = nullptr;
    QTimer *m_applicationWait = nullptr;
    std::unique_ptr<FirmwareJob> m_job;
    std::uint32_t m_transferSize = 0;
    std::chrono::steady_clock::time_point m_transferStart;
    FirmwareBackup m_backup;
};

} // namespace vepe
