#pragma once

// The firmware update window: shows the stages, the status line and the
// progress of the firmware update (update/firmware_update.h) and asks the
// operator where the update needs an answer. It keeps the version report
// that the main window's connection display writes.

#include "device/connection_state.h"
#include "update/firmware/firmware_update.h"

#include <QDialog>

#include <memory>

class QFileDialog;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vepe {

class Controller;
class HeaderBar;

class FirmwareUpdateWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FirmwareUpdateWindow(Controller &controller, QWidget *parent = nullptr);
    ~FirmwareUpdateWindow() override;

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
    void startUpdate();
    void sendConfigurationFile();
    void restoreBackupTables();

    static QString ConvertString(const QString &Str1, const QString &Str2, int Str2Pos);

    FirmwareUpdate &update() { return *m_update; }
    // A transfer is under way or the update waits for the controller.
    bool busy() const { return m_update->busy(); }
    const FirmwareBackup &backup() const { return m_update->backup(); }

    bool CriticalUpdate = false;

    HeaderBar *Hint = nullptr;
    QListWidget *ListBoxReport = nullptr;
    QProgressBar *ProgressBarUpdate = nullptr;
    QLabel *LabelProgress = nullptr;
    QPushButton *ButtonStartUpdate = nullptr;
    QPushButton *butFileConfig = nullptr;
    QPushButton *ButtonRestoreBackup = nullptr;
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
    void showStage(FirmwareUpdate::Stage stage);
    void showProgress(quint32 position, quint32 size, int secondsLeft);
    void askAboutMissingBackup(const QString &error);
    void addBackupLine(const QString &path);
    void showTransferFailure(FirmwareJobOutcome outcome);
    void showRestoreOutcome(bool restored);
    QFileDialog &configurationDialog();
    bool loadConfigurationFile(QByteArray &file);
    bool confirmConfiguration(const QByteArray &file);
    void showConfigurationSent();
    void setButtonsEnabled(bool enabled);

    Controller &m_controller;
    FirmwareUpdate *m_update = nullptr;
};

} // namespace vepe
