/*
 * Runs a firmware update as a chain of stages: backup, switch to the bootloader, transfer, wait
 * for the application, default tables. An outdated bootloader is rewritten first, and the chain
 * then returns to the switch for the application image. Each step ends in an answer, a timer or a
 * connection change that starts the next, and m_stage tells late events whether they still matter.
 * The owner has to pass connection changes to followConnection and give the default tables before
 * they are written.
 */
#include "update/firmware/firmware_update.h"

#include "base/data_folder.h"
#include "base/version_text.h"
#include "device/bootloader_link.h"
#include "device/commands.h"
#include "device/controller.h"
#include "update/firmware/firmware_images.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vepe {

namespace {

// The timer is created stopped and belongs to parent.
QTimer *newTimer(QObject *parent, const char *name, int intervalMs, bool singleShot)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

int milliseconds(std::chrono::milliseconds span)
{
    return static_cast<int>(span.count());
}

} // namespace

FirmwareUpdate::FirmwareUpdate(Controller &controller, QObject *parent)
    : QObject(parent),
      m_controller(controller)
{
    // The first two timers repeat: one reports progress and later drives the table restore, the
    // other polls a rewritten bootloader. The two waits below fire once.
    progressTimer = newTimer(this, "TimerUpdVCL", 10, false);
    bootReadyTimer = newTimer(this, "tBootUpd", 2000, false);
    // The waits take their limits when they start (tests shorten them).
    m_bootloaderWait = newTimer(this, "BootloaderWait", 0, true);
    m_applicationWait = newTimer(this, "ApplicationWait", 0, true);
    connect(progressTimer, &QTimer::timeout, this, &FirmwareUpdate::progressTick);
    connect(bootReadyTimer, &QTimer::timeout, this, &FirmwareUpdate::bootReadyTick);
    connect(m_bootloaderWait, &QTimer::timeout, this, &FirmwareUpdate::bootloaderWaitExpired);
    connect(m_applicationWait, &QTimer::timeout, this, &FirmwareUpdate::applicationWaitExpired);
}

FirmwareUpdate::~FirmwareUpdate() = default;

// m_stage is stored before the signal, so a slot that asks for the stage sees the new one; setting
// the same stage again emits nothing.
void FirmwareUpdate::setStage(Stage stage)
{
    if (stage == m_stage)
        return;
    m_stage = stage;
    emit stageChanged(stage);
}

// Common end of every path, good or bad. It stops only the progress timer, so a caller whose other
// timers may still run has to stop them first.
void FirmwareUpdate::finish(const QString &status)
{
    progressTimer->stop();
    setStage(Stage::Idle);
    emit statusChanged(status);
}

// Images set here replace the built-in ones for good: m_imagesSet keeps loadBuiltInImages from
// overwriting them, even if they are empty.
void FirmwareUpdate::setImages(QByteArray application, QByteArray bootloader)
{
    m_applicationImage = std::move(application);
    m_bootloaderImage = std::move(bootloader);
    m_imagesSet = true;
}

// Loads on first use, so images set before then spare the read of the resources.
void FirmwareUpdate::loadBuiltInImages()
{
    if (!m_imagesSet)
        setImages(firmwareImage(FirmwareImage::Application), firmwareImage(FirmwareImage::Bootloader));
}

const QByteArray &FirmwareUpdate::applicationImage()
{
    loadBuiltInImages();
    return m_applicationImage;
}

const QByteArray &FirmwareUpdate::bootloaderImage()
{
    loadBuiltInImages();
    return m_bootloaderImage;
}

// Copies of the tables that progressTick writes after an application image has gone out.
void FirmwareUpdate::setDefaultTables(const TDeviceParams &defaults)
{
    m_defaultVE = defaults.PID_VE;
    m_defaultPE = defaults.PID_PE;
}

void FirmwareUpdate::followConnection(ConnectionState state)
{
    // Done before the waiting step below runs, because continueStart reads m_bootUpdateNeeded to
    // choose which image goes first. The flag is only raised here; bootReadyTick clears it after a
    // rewrite.
    if (state == ConnectionState::Bootloader) {
        const std::uint32_t imageBoot = imageVersion(bootloaderImage()).value_or(NoVersion);
        if (m_controller.device().bootVersion < imageBoot)
            m_bootUpdateNeeded = true;
    }
    if (state != ConnectionState::Bootloader || m_stage != Stage::SwitchingToBootloader)
        return;
    m_bootloaderWait->stop();
    // m_afterSwitch is emptied before the call, so the step runs once and is free to set another.
    std::function<void()> then = std::exchange(m_afterSwitch, {});
    then();
}

// --- Switching to the bootloader --------------------------------------------

void FirmwareUpdate::switchToBootloader(std::function<void()> then)
{
    const DeviceSnapshot &device = m_controller.device();
    // With nothing to switch, the step runs at once, even when no device is there; that is why the
    // steps passed in check bootloader() themselves.
    if (device.bootloader() || !device.controllerApplication()) {
        then();
        return;
    }
    // The step, the stage and the wait are all in place before the command is posted, so a quick
    // reconnection finds them. The command's own result is not used: followConnection sees the
    // switch happen.
    m_afterSwitch = std::move(then);
    setStage(Stage::SwitchingToBootloader);
    emit statusChanged(tr("Переход в режим загрузчика..."));
    m_bootloaderWait->start(milliseconds(limits.bootloader));
    m_controller.post(this, [] { EnterBootloader(); });
}

void FirmwareUpdate::bootloaderWaitExpired()
{
    // Dropped so that a bootloader appearing after the limit does not start a transfer nobody
    // expects any more.
    m_afterSwitch = {};
    emit waitExpired();
    finish(tr("Прибор не перешёл в режим загрузчика за %1 с. Выключите и включите прибор, "
              "затем повторите обновление.")
               .arg(limits.bootloader.count() / 1000));
}

// --- The update of the built-in images ---------------------------------------

void FirmwareUpdate::start(BackupPolicy backup)
{
    if (busy())
        return;
    // Without a running application there are no parameters to read, so the update goes straight
    // on.
    if (!m_controller.device().controllerApplication() || backup == BackupPolicy::NoBackup) {
        afterBackup();
        return;
    }
    setStage(Stage::BackingUp);
    emit statusChanged(tr("Сохранение параметров прибора..."));
    // Tells stop() that an answer is still to come and that it must wait for it.
    m_requestUnderWay = true;
    // The reads and the file are one job on the session.
    m_controller.request(
        this,
        [folder = m_backupFolder.isEmpty() ? consoleDataFolder() : m_backupFolder, serial = m_controller.device().serialNumber,
         when = QDateTime::currentDateTime()] { return backupDeviceParams(folder, serial, when); },
        [this](const FirmwareBackup &backup) {
            m_requestUnderWay = false;
            m_backup = backup;
            if (m_stopping) { // made, but nothing follows
                if (m_backup.ok)
                    emit backupMade(m_backup.path);
                endStopped();
                return;
            }
            // The stage stays BackingUp and the update pauses here until continueWithoutBackup()
            // or stop() is called.
            if (!m_backup.ok) {
                emit backupFailed(m_backup.error);
                return;
            }
            emit statusChanged(tr("Параметры сохранены: %1").arg(QFileInfo(m_backup.path).fileName()));
            emit backupMade(m_backup.path);
            afterBackup();
        });
}

// The reply to backupFailed: go on without a backup or give up. In any other stage it does
// nothing.
void FirmwareUpdate::continueWithoutBackup(bool carryOn)
{
    if (m_stage != Stage::BackingUp)
        return;
    if (carryOn)
        afterBackup();
    else
        finish(tr("Обновление программы устройства"));
}

// Reached after the backup, when there is none, and again after a bootloader rewrite to send the
// application image.
void FirmwareUpdate::afterBackup()
{
    switchToBootloader([this] { continueStart(); });
}

void FirmwareUpdate::continueStart()
{
    // The switch may have been skipped because no device was connected; then the update ends
    // quietly.
    if (!m_controller.device().bootloader()) {
        setStage(Stage::Idle);
        return;
    }
    // The bootloader goes first; once it reports ready, this method runs again with the flag
    // cleared and reaches the application image.
    if (m_bootUpdateNeeded) {
        flashBootloader();
        return;
    }
    // Cleared so that a failed transfer cannot lead to tables being written on the strength of an
    // earlier one.
    m_imageComplete = false;
    startJob(FirmwareJobKind::Firmware, applicationImage());
    emit statusChanged(tr("Обновление ПО..."));
}

void FirmwareUpdate::flashBootloader()
{
    startJob(FirmwareJobKind::Bootloader, bootloaderImage());
    emit statusChanged(tr("Обновление загрузчика..."));
}

// Makes no backup and writes no default tables. The file is copied into the step, since the switch
// may outlast the caller's data.
void FirmwareUpdate::flashConfiguration(const QByteArray &file)
{
    if (busy())
        return;
    switchToBootloader([this, file] {
        if (!m_controller.device().bootloader()) {
            setStage(Stage::Idle);
            return;
        }
        startJob(FirmwareJobKind::Configuration, file);
    });
}

// --- Stopping ------------------------------------------------------------------

void FirmwareUpdate::stop()
{
    if (m_stage == Stage::Idle)
        return;
    if (m_stage == Stage::Flashing) {
        // jobFinished() ends the update once the block under way is out.
        m_job->cancel();
        return;
    }
    // Tables on their way: the next tick ends the update.
    if (m_stage == Stage::RestoringTables && m_tablesSent)
        return;
    // A read under way (the backup, the bootloader's status) ends first;
    // its answer ends the update.
    if (m_requestUnderWay) {
        // The answer's handler finds this flag, calls endStopped() and starts nothing further.
        m_stopping = true;
        return;
    }
    endStopped();
}

// Resets whatever any stage may have left pending. A bootloader that still appears after a stopped
// switch is ignored, as the stage is then Idle.
void FirmwareUpdate::endStopped()
{
    m_stopping = false;
    m_afterSwitch = {};
    m_imageComplete = false;
    m_bootloaderWait->stop();
    m_applicationWait->stop();
    bootReadyTimer->stop();
    finish(tr("Обновление остановлено"));
}

// --- The transfer -------------------------------------------------------------

void FirmwareUpdate::startJob(FirmwareJobKind kind, QByteArray source)
{
    m_job = std::make_unique<FirmwareJob>(FirmwareJobSpec{kind, std::move(source)}, m_controller);
    connect(m_job.get(), &FirmwareJob::finished, this, &FirmwareUpdate::jobFinished);
    // The backup is not offered for restoring while a transfer runs; progressTick offers it again
    // at the end.
    emit backupRestorable(false);
    m_transferStart = std::chrono::steady_clock::now();
    setStage(Stage::Flashing);
    // The -1 stands for no estimate yet, as no block has gone out.
    emit progressChanged(0, m_job->size(), -1);
    progressTimer->start();
    m_job->start();
}

void FirmwareUpdate::jobFinished(FirmwareJobOutcome outcome)
{
    // Has to come before m_job is moved away, as reportProgress does nothing without a job.
    reportProgress();
    // Held locally so that m_job is already empty when slots run, while kind() can still be asked
    // below.
    const std::unique_ptr<FirmwareJob> job = std::move(m_job);
    const bool complete = outcome == FirmwareJobOutcome::Complete;
    const QString status = complete                                     ? tr("Обновлено успешно")
                           : outcome == FirmwareJobOutcome::Cancelled ? tr("Обновление остановлено")
                                                                      : tr("Обновлено с ошибкой");

    // The stage is settled before anyone is told: a message box runs an
    // event loop, and the controller may come back meanwhile.
    if (complete && job->kind() == FirmwareJobKind::Firmware) {
        // These two flags let progressTick write the tables once. The progress timer is left
        // running on purpose, since its ticks do that work.
        m_imageComplete = true;
        m_tablesSent = false;
        setStage(Stage::RestoringTables);
        emit statusChanged(status);
        // The table restore finishes the update once the application is back.
        m_applicationWait->start(milliseconds(limits.application));
    } else if (complete && job->kind() == FirmwareJobKind::Bootloader) {
        // No transfer is left to report; from here bootReadyTimer asks whether the new bootloader
        // is ready.
        progressTimer->stop();
        m_bootReadyTicks = 0;
        setStage(Stage::WaitingForBootloader);
        bootReadyTimer->start();
        emit statusChanged(tr("Ожидание готовности загрузчика..."));
    } else {
        finish(status);
    }
    if (complete && job->kind() == FirmwareJobKind::Configuration)
        emit configurationSent();
    // A cancelled transfer was asked for, so it is not reported as a failure.
    if (!complete && outcome != FirmwareJobOutcome::Cancelled)
        emit transferFailed(outcome);
}

void FirmwareUpdate::reportProgress()
{
    if (!m_job)
        return;
    const std::uint32_t size = m_job->size();
    // Position counts whole blocks and can pass the size, 384 for 300 bytes; the limit keeps size
    // - position below from wrapping around.
    const std::uint32_t position = std::min(m_job->position(), size);
    int secondsLeft = -1;
    // Also guards the division. The rate so far is carried forward: 10 s for 25600 of 102400 bytes
    // gives 10 * 76800 / 25600 = 30 s left.
    if (position > 0) {
        const auto elapsed = std::chrono::steady_clock::now() - m_transferStart;
        const double seconds = std::chrono::duration<double>(elapsed).count() * (size - position) / position;
        // Rounds up, so 0.2 s left shows as 1 and not as 0.
        secondsLeft = static_cast<int>(seconds + 0.999);
    }
    emit progressChanged(position, size, secondsLeft);
}

// --- After the transfer ---------------------------------------------------------

void FirmwareUpdate::progressTick()
{
    reportProgress();
    // The defaults go only over an application image that went out whole,
    // once that application answers.
    if (m_stage != Stage::RestoringTables || !m_imageComplete || !m_controller.device().controllerApplication())
        return;
    // The restore takes two ticks: this one sends the tables, the next finds m_tablesSent set and
    // finishes.
    if (!m_tablesSent) {
        // The application has answered, so its time limit no longer applies.
        m_applicationWait->stop();
        emit statusChanged(tr("Применение параметров"));
        m_tablesSent = true;
        m_controller.post(this, [ve = m_defaultVE, pe = m_defaultPE] {
            WriteRegTableVE(ve);
            WriteRegTablePE(pe);
            ApplyParameters();
        });
        return;
    }
    // Cleared before the signals, so a tick that comes while a slot runs an event loop does not
    // finish a second time.
    m_imageComplete = false;
    emit defaultTablesWritten();
    finish(tr("Параметры применены"));
    // Offered only after finish() has made the stage Idle, because restoreBackup() refuses while
    // an update is busy.
    if (m_backup.ok) {
        emit backupRestorable(true);
        emit backupMade(m_backup.path);
    }
}

void FirmwareUpdate::applicationWaitExpired()
{
    // Once the tables are sent, the next tick finishes the update, and an expiry that comes late
    // must not report a failure.
    if (m_stage != Stage::RestoringTables || m_tablesSent)
        return;
    m_imageComplete = false;
    emit waitExpired();
    finish(tr("Прибор не вернулся в рабочую программу за %1 с. Выключите и включите прибор; "
              "если он не запустится, повторите обновление.")
               .arg(limits.application.count() / 1000));
}

void FirmwareUpdate::bootReadyTick()
{
    // A device that is not in the bootloader is counted as not ready; the timer keeps running, so
    // it may still come back.
    if (!m_controller.device().bootloader()) {
        bootloaderNotReady();
        return;
    }
    // A slow answer delays the next tick's question, it does not skip it.
    bootReadyTimer->stop();
    m_requestUnderWay = true;
    m_controller.request(
        this, [] { return BootloaderLink::ofSession().readyAfterRewrite(); },
        [this](bool ready) {
            m_requestUnderWay = false;
            // A stop() made while the question was out takes effect here, whatever the answer
            // says.
            if (m_stopping) {
                endStopped();
                return;
            }
            if (m_stage != Stage::WaitingForBootloader)
                return;
            if (ready) {
                // Without this, continueStart would write the bootloader again instead of going on
                // to the application image.
                m_bootUpdateNeeded = false;
                emit bootloaderRewritten();
                // The application image follows without a second press.
                afterBackup();
                return;
            }
            // Restarted before the count, because bootloaderNotReady() may stop it again at the
            // limit.
            bootReadyTimer->start();
            bootloaderNotReady();
        });
}

void FirmwareUpdate::bootloaderNotReady()
{
    ++m_bootReadyTicks;
    // The limit is counted in ticks, so time spent waiting for slow answers is left out. At 2000
    // ms a tick, a limit of 10000 ms ends at the fifth failure.
    if (m_bootReadyTicks * std::chrono::milliseconds(bootReadyTimer->interval()) < limits.bootReady)
        return;
    bootReadyTimer->stop();
    emit waitExpired();
    finish(tr("Загрузчик не сообщил о готовности за %1 с. Выключите и включите прибор, "
              "затем повторите обновление.")
               .arg(limits.bootReady.count() / 1000));
}

// --- The backup's tables --------------------------------------------------------

void FirmwareUpdate::restoreBackup()
{
    // Needs a backup that was read successfully; m_backup keeps it after the update has ended.
    if (busy() || !m_backup.ok)
        return;
    m_requestUnderWay = true;
    m_controller.request(
        this, [backup = m_backup] { return restoreRegulatorTables(backup); },
        [this](bool restored) {
            m_requestUnderWay = false;
            if (restored) {
                // Withdrawn only after success, so that a failed restore can be tried again.
                emit backupRestorable(false);
                emit statusChanged(tr("Таблицы регулятора из резервной копии записаны"));
            }
            emit backupRestored(restored);
        });
}

} // namespace vepe
