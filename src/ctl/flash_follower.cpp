/*
 * Follows one firmware update and reduces its signals to console lines and a single exit status.
 * The constructor connects the handlers, follow starts the update and runs a local event loop, and
 * the Idle stage ends that loop. Meanwhile the handlers leave their findings in shared members:
 * the outcome, the stage in which Ctrl-C came, the transfer position and the last status line.
 * When the loop is over, follow takes a recorded outcome first, then a stop by Ctrl-C, and
 * otherwise reports the update as unfinished.
 */
#include "ctl/flash_follower.h"

#include "ctl/ctl_session.h"
#include "ctl/interruption.h"
#include "device/command_catalogue.h"

#include <QDir>

namespace vepe::ctl {

namespace {

// Rounds up, so a part of a block counts as one. With a block size of 64, 0 bytes would give 0
// blocks, 64 would give 1 and 65 would give 2.
quint32 blocksOf(quint32 bytes)
{
    return (bytes + cmd::kBootBlockSize - 1) / cmd::kBootBlockSize;
}

} // namespace

// Keeps references, so the update, session and output must outlive the follower. The connections
// are made here so that they exist before follow runs start.
FlashFollower::FlashFollower(FirmwareUpdate &update, CtlSession &session, CtlOutput &output, bool configuration)
    : m_update(update), m_session(session), m_output(output), m_configuration(configuration)
{
    connect(&m_update, &FirmwareUpdate::stageChanged, this, &FlashFollower::showStage);
    connect(&m_update, &FirmwareUpdate::statusChanged, this, &FlashFollower::showStatus);
    connect(&m_update, &FirmwareUpdate::progressChanged, this,
            [this](quint32 position, quint32 size, int) { showProgress(position, size); });
    connect(&m_update, &FirmwareUpdate::backupMade, this, &FlashFollower::showBackup);
    connect(&m_update, &FirmwareUpdate::backupFailed, this, &FlashFollower::refuseWithoutBackup);
    connect(&m_update, &FirmwareUpdate::transferFailed, this, &FlashFollower::showTransferFailure);
    connect(&m_update, &FirmwareUpdate::waitExpired, this, &FlashFollower::noteWaitExpired);
    connect(&m_update, &FirmwareUpdate::defaultTablesWritten, this, [this] { m_status = ExitStatus::Done; });
    connect(&m_update, &FirmwareUpdate::configurationSent, this, [this] { m_status = ExitStatus::Done; });
    connect(&Interruption::instance(), &Interruption::interrupted, this, &FlashFollower::interrupt);
}

ExitStatus FlashFollower::follow(const std::function<void()> &start)
{
    start();
    // An update that ends inside start has already asked the loop to quit, and a quit before exec
    // is lost: without this test exec would go on waiting.
    if (m_update.busy())
        m_loop.exec();
    m_output.endProgress();
    // Every outcome of the ending has been told by now: they come in the
    // same turn as the stage.
    if (m_status)
        return *m_status;
    // Ctrl-C comes second: an update that completed in spite of it has Done in m_status and is
    // reported as done.
    if (m_stoppedIn) {
        m_output.error(afterStop());
        return ExitStatus::Interrupted;
    }
    // Neither an outcome nor a stop was recorded, so the last status line has to serve as the
    // reason.
    m_output.error(tr("Обновление не закончено: %1").arg(m_lastStatus));
    return ExitStatus::TransferFailed;
}

void FlashFollower::showStage(FirmwareUpdate::Stage stage)
{
    m_output.endProgress();
    if (stage == FirmwareUpdate::Stage::Flashing) {
        // Kept from the start of the transfer, because the messages that name the image are built
        // later, when the update's own answer may have changed.
        m_bootloaderTransfer = m_update.bootUpdateNeeded() && !m_configuration;
        // A failure before the first progress signal must not show the position of an earlier
        // transfer.
        m_position = 0;
    }
    // Returning here keeps m_stoppedIn at the stage that was stopped; with Idle in its place
    // afterStop would have no text.
    if (stage == FirmwareUpdate::Stage::Idle) {
        m_loop.quit();
        return;
    }
    // The transfer under way ended whole just as Ctrl-C came: the next
    // stage is stopped too, once this one's turn is over.
    if (m_stoppedIn) {
        // The stage moves on with the update: if Ctrl-C came in Flashing and WaitingForBootloader
        // follows, afterStop must describe the latter.
        m_stoppedIn = stage;
        QMetaObject::invokeMethod(&m_update, &FirmwareUpdate::stop, Qt::QueuedConnection);
    }
}

void FlashFollower::showStatus(const QString &text)
{
    // A text equal to the last one is dropped. The last one is also what follow quotes when it has
    // no better reason.
    if (text == m_lastStatus)
        return;
    m_lastStatus = text;
    if (m_waitExpired)
        m_output.error(text);
    else
        m_output.message(text);
}

void FlashFollower::showProgress(quint32 position, quint32 size)
{
    // Repeats are dropped. The stored pair is in bytes, and whereTransferStopped later turns it
    // into block numbers.
    if (position == m_position && size == m_size)
        return;
    m_position = position;
    m_size = size;
    m_output.progress(static_cast<int>(position), static_cast<int>(size));
}

void FlashFollower::showBackup(const QString &path)
{
    if (path == m_backupPath)
        return;
    m_backupPath = path;
    m_output.message(tr("Резервная копия параметров: %1").arg(QDir::toNativeSeparators(path)));
}

// Declines to go on without a backup. The status is recorded here so that follow returns it
// instead of adding its own message about an unfinished update.
void FlashFollower::refuseWithoutBackup(const QString &error)
{
    m_output.error(tr("Параметры прибора не удалось сохранить перед обновлением: %1. Ничего не записано; "
                      "без резервной копии обновляет --no-backup (таблицы регулятора будут заменены заводскими).")
                       .arg(error));
    m_status = lostOrFailed();
    m_update.continueWithoutBackup(false);
}

void FlashFollower::showTransferFailure(FirmwareJobOutcome outcome)
{
    switch (outcome) {
    case FirmwareJobOutcome::RevisionError:
        m_output.error(tr("Загрузчик не принял файл конфигурации: ревизия файла не подходит. Прибор в режиме "
                          "загрузчика: выключите и включите его, чтобы вернуться в рабочую программу."));
        m_status = ExitStatus::Refused;
        return;
    case FirmwareJobOutcome::ControllerLost:
        m_output.error(tr("Контроллер пропал после %1. Заводские таблицы регулятора не записаны. Когда он появится "
                          "снова, он будет в режиме загрузчика: запустите vepe-ctl firmware flash ещё раз.")
                           .arg(whereTransferStopped()));
        m_status = ExitStatus::Lost;
        return;
    case FirmwareJobOutcome::WriteFailed:
        m_output.error(tr("Контроллер не принял блок после %1. Заводские таблицы регулятора не записаны. "
                          "Проверьте кабель USB, выключите и включите прибор и запустите vepe-ctl firmware flash "
                          "ещё раз.")
                           .arg(whereTransferStopped()));
        // A block that was not taken can also mean that the controller has gone, so the device
        // snapshot decides between TransferFailed and Lost.
        m_status = lostOrFailed();
        return;
    // Nothing is recorded for these two: Done is set by the signals that end the update well, and
    // a stop by Ctrl-C is told through m_stoppedIn.
    case FirmwareJobOutcome::Complete:
    case FirmwareJobOutcome::Cancelled:
        return;
    }
}

void FlashFollower::noteWaitExpired()
{
    m_waitExpired = true;
    m_status = lostOrFailed();
}

void FlashFollower::interrupt()
{
    if (!m_update.busy())
        return;
    // A second Ctrl-C does not repeat the message, but it does renew the stage and the stop
    // request.
    if (!m_stoppedIn)
        m_output.message(tr("Остановка: обновление закончится на ближайшей безопасной точке (после блока, "
                            "который передаётся)."));
    // Stored before stop, which may change the stage at once; read afterwards it could already be
    // Idle.
    m_stoppedIn = m_update.stage();
    m_update.stop();
}

ExitStatus FlashFollower::lostOrFailed() const
{
    const DeviceSnapshot &device = m_session.device();
    // connected() alone is not enough: a controller in bootloader mode is still on the bus.
    return device.connected() || device.bootloader() ? ExitStatus::TransferFailed : ExitStatus::Lost;
}

// With a block size of 64, position 130 of 1000 bytes would read as block 3 of 16.
QString FlashFollower::whereTransferStopped() const
{
    const QString what = m_configuration ? tr("файла конфигурации")
                         : m_bootloaderTransfer ? tr("образа загрузчика")
                                                : tr("образа прошивки");
    return tr("блока %1 из %2 %3").arg(blocksOf(m_position)).arg(blocksOf(m_size)).arg(what);
}

// m_stoppedIn must hold a stage, which follow tests before the call. The advice differs by stage
// because each leaves the controller with different contents or in a different mode.
QString FlashFollower::afterStop() const
{
    using Stage = FirmwareUpdate::Stage;
    const QString again = tr("Чтобы закончить, запустите vepe-ctl firmware flash ещё раз.");
    switch (*m_stoppedIn) {
    case Stage::Flashing:
        // The bootloader takes every report as data until the transfer is
        // whole: only switching the controller off and on ends it.
        if (m_configuration)
            return tr("Остановлено после %1. Выключите и включите прибор: он вернётся в рабочую программу.")
                .arg(whereTransferStopped());
        if (m_bootloaderTransfer)
            return tr("Остановлено после %1, прежний загрузчик на месте. Выключите и включите прибор и запустите "
                      "vepe-ctl firmware flash ещё раз.")
                .arg(whereTransferStopped());
        return tr("Остановлено после %1. Прошивка в приборе неполная, таблицы регулятора не изменены. Выключите и "
                  "включите прибор (он запустится в режиме загрузчика) и запустите vepe-ctl firmware flash ещё раз.")
            .arg(whereTransferStopped());
    case Stage::SwitchingToBootloader:
        return tr("Остановлено, ничего не записано. Прибор перезапускается в режим загрузчика: запустите "
                  "vepe-ctl firmware flash ещё раз или выключите и включите прибор, чтобы вернуться в рабочую "
                  "программу.");
    case Stage::BackingUp:
        return tr("Остановлено до прошивки: ничего не записано, прибор в рабочей программе.");
    case Stage::WaitingForBootloader:
        return tr("Остановлено: новый загрузчик записан и готовится, прошивка ещё не передана. Не выключайте "
                  "прибор минуту. %1")
            .arg(again);
    // The backup path decides the advice: with one, restore-tables can name it; without one, the
    // operator is pointed to settings write for the two regulator groups.
    case Stage::RestoringTables:
        return tr("Остановлено: новая прошивка записана, заводские таблицы регулятора не записаны. Запишите "
                  "прежние таблицы: %1")
            .arg(m_backupPath.isEmpty()
                     ? QStringLiteral("vepe-ctl settings write … --groups regulator-ve,regulator-pe")
                     : QStringLiteral("vepe-ctl firmware restore-tables %1").arg(QDir::toNativeSeparators(m_backupPath)));
    case Stage::Idle:
        break;
    }
    return {};
}

} // namespace vepe::ctl
