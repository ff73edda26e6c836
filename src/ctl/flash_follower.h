#pragma once

// vepe-ctl's side of a firmware update (update/firmware/firmware_update.h):
// follows it from its start to its end, shows its status lines, the backup's
// path and the transfer's progress, turns Ctrl-C into a stop at the next safe
// point (a block boundary during a transfer) and, when it ends short, says
// what state the controller is in and how to go on.

#include "ctl/ctl_output.h"
#include "ctl/exit_status.h"
#include "update/firmware/firmware_update.h"

#include <QEventLoop>
#include <QObject>

#include <functional>
#include <optional>

namespace vepe::ctl {

class CtlSession;

class FlashFollower : public QObject
{
    Q_OBJECT
public:
    // configuration: the update sends a configuration file, not images.
    FlashFollower(FirmwareUpdate &update, CtlSession &session, CtlOutput &output, bool configuration);

    // Runs start and waits until the update has ended; Done when it ended
    // well, otherwise the reason has been said.
    ExitStatus follow(const std::function<void()> &start);
    // The backup made before the flash; empty without one.
    const QString &backupPath() const { return m_backupPath; }

private:
    void showStage(FirmwareUpdate::Stage stage);
    void showStatus(const QString &text);
    void showProgress(quint32 position, quint32 size);
    void showBackup(const QString &path);
    void refuseWithoutBackup(const QString &error);
    void showTransferFailure(FirmwareJobOutcome outcome);
    void noteWaitExpired();
    void interrupt();
    // Lost when the controller is off the bus, TransferFailed when it is on.
    ExitStatus lostOrFailed() const;
    // "block 3 of 2017 of the firmware image"
    QString whereTransferStopped() const;
    QString afterStop() const;

    FirmwareUpdate &m_update;
    CtlSession &m_session;
    CtlOutput &m_output;
    const bool m_configuration;
    QEventLoop m_loop;
    // How it ended, once an outcome said so.
    std::optional<ExitStatus> m_status;
    // A wait ran out: the status lines that follow are its advice.
    bool m_waitExpired = false;
    // Ctrl-C came in this stage.
    std::optional<FirmwareUpdate::Stage> m_stoppedIn;
    bool m_bootloaderTransfer = false;
    quint32 m_position = 0;
    quint32 m_size = 0;
    QString m_lastStatus;
    QString m_backupPath;
};

} // namespace vepe::ctl
