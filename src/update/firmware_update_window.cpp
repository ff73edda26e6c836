#include "update/firmware_update_window.h"

#include "base/data_folder.h"
#include "base/version_text.h"
#include "device/bootloader_link.h"
#include "device/commands.h"
#include "device/controller.h"
#include "service/settings_file/device_params.h"
#include "update/firmware_images.h"
#include "update/firmware_offer.h"
#include "update/report_list.h"
#include "widgets/header_bar.h"
#include "widgets/named.h"
#include "widgets/window_modal_message.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vepe {

namespace {

// A configuration file is a few kilobytes; anything near this is not one.
constexpr qint64 kLargestConfigurationFile = 16 * 1024 * 1024;

QTimer *newTimer(QObject *parent, const char *name, int intervalMs = 0, bool singleShot = false)
{
    auto *timer = named(new QTimer(parent), name);
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

int milliseconds(std::chrono::milliseconds span)
{
    return static_cast<int>(span.count());
}

} // namespace

TFormFrUpdate::TFormFrUpdate(Controller &controller, QWidget *parent)
    : QDialog(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("FormFrUpdate"));
    setWindowTitle(tr("Zarvo VE-1 Обновление ПО устройства"));

    Hint = new HeaderBar(tr("Обновление программы устройства"), this);
    Hint->setObjectName(QStringLiteral("Hint"));

    ListBoxReport = newReportList(this);

    ProgressBarUpdate = new QProgressBar(this);
    ProgressBarUpdate->setObjectName(QStringLiteral("ProgressBarUpdate"));
    ProgressBarUpdate->setFixedHeight(8);
    ProgressBarUpdate->setTextVisible(false);
    ProgressBarUpdate->setAccessibleName(tr("Ход передачи"));
    ProgressBarUpdate->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #00FF00; }"));

    LabelProgress = new QLabel(this);
    LabelProgress->setObjectName(QStringLiteral("LabelProgress"));

    ButtonStartUpdate = new QPushButton(tr("ОБНОВИТЬ\nПО УСТРОЙСТВА"), this);
    ButtonStartUpdate->setObjectName(QStringLiteral("ButtonStartUpdate"));
    butFileConfig = new QPushButton(tr("ФАЙЛ\nКОНФИГУРАЦИИ"), this);
    butFileConfig->setObjectName(QStringLiteral("butFileConfig"));
    ButtonRestoreBackup = new QPushButton(tr("ВЕРНУТЬ ТАБЛИЦЫ\nРЕГУЛЯТОРА"), this);
    ButtonRestoreBackup->setObjectName(QStringLiteral("ButtonRestoreBackup"));
    ButtonRestoreBackup->setToolTip(tr("Записать в прибор таблицы регулятора из резервной копии, "
                                       "сохранённой перед обновлением"));
    ButtonRestoreBackup->setVisible(false);
    for (QPushButton *button : {ButtonStartUpdate, butFileConfig, ButtonRestoreBackup})
        button->setAutoDefault(false);

    OpenDialog = new QFileDialog(this, tr("Файл конфигурации"));
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    OpenDialog->setNameFilter(tr("Файл конфигурации (.hupd) (*.hupd)"));

    TimerUpdVCL = newTimer(this, "TimerUpdVCL", 10);
    tBootUpd = newTimer(this, "tBootUpd", 2000);
    // The waits take their limits when they start (tests shorten them).
    m_bootloaderWait = newTimer(this, "BootloaderWait", 0, true);
    m_applicationWait = newTimer(this, "ApplicationWait", 0, true);
    connect(TimerUpdVCL, &QTimer::timeout, this, &TFormFrUpdate::TimerUpdVCLTimer);
    connect(tBootUpd, &QTimer::timeout, this, &TFormFrUpdate::tBootUpdTimer);
    connect(m_bootloaderWait, &QTimer::timeout, this, &TFormFrUpdate::bootloaderWaitExpired);
    connect(m_applicationWait, &QTimer::timeout, this, &TFormFrUpdate::applicationWaitExpired);
    connect(ButtonStartUpdate, &QPushButton::clicked, this, &TFormFrUpdate::ButtonStartUpdateClick);
    connect(butFileConfig, &QPushButton::clicked, this, &TFormFrUpdate::butFileConfigClick);
    connect(ButtonRestoreBackup, &QPushButton::clicked, this, &TFormFrUpdate::ButtonRestoreBackupClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ButtonStartUpdate);
    buttons->addWidget(butFileConfig);
    buttons->addWidget(ButtonRestoreBackup);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Hint);
    layout->addWidget(ListBoxReport, 1);
    layout->addWidget(ProgressBarUpdate);
    layout->addWidget(LabelProgress);
    layout->addLayout(buttons);
    resize(600, 340);
}

TFormFrUpdate::~TFormFrUpdate() = default;

QString TFormFrUpdate::ConvertString(const QString &Str1, const QString &Str2, int Str2Pos)
{
    return vepe::ConvertString(Str1, Str2, Str2Pos);
}

bool TFormFrUpdate::busy() const
{
    return m_job != nullptr || m_awaiting != Awaiting::Nothing;
}

// --- The version report and the connection ----------------------------------

void TFormFrUpdate::clearReport()
{
    ListBoxReport->clear();
}

void TFormFrUpdate::addReportLine(const QString &line)
{
    ListBoxReport->addItem(line);
}

void TFormFrUpdate::followConnection(ConnectionState state)
{
    if (state == ConnectionState::Bootloader) {
        const std::uint32_t imageBoot = firmwareImageVersion(FirmwareImage::Bootloader).value_or(NoVersion);
        if (m_controller.device().bootVersion < imageBoot)
            m_bootUpdateNeeded = true;
    }
    if (state != ConnectionState::Bootloader || m_awaiting == Awaiting::Nothing)
        return;
    m_bootloaderWait->stop();
    m_awaiting = Awaiting::Nothing;
    std::function<void()> then = std::exchange(m_afterSwitch, {});
    setButtonsEnabled(true);
    then();
}

void TFormFrUpdate::showOver(QWidget *owner)
{
    execModalTo(*this, owner);
}

void TFormFrUpdate::showEvent(QShowEvent *event)
{
    loadDefaultParameters();
    QDialog::showEvent(event);
}

void TFormFrUpdate::offerFirmwareUpdate(QWidget *owner)
{
    const DeviceSnapshot &device = m_controller.device();
    // The demo controller has no firmware to update: nothing to offer.
    if (device.demo)
        return;
    const std::uint32_t image = firmwareImageVersion(FirmwareImage::Application).value_or(NoVersion);
    const FirmwareOffer offer = firmwareOffer(device.firmwareVersion, image);
    if (!offer.offered || isVisible())
        return;
    CriticalUpdate = offer.critical;
    const std::uint32_t v = image;
    QString text = tr("Доступно обновление ПО устройства: v.%1.%2.%3.%4")
                       .arg(v >> 24)
                       .arg((v >> 16) & 0xFF)
                       .arg((v >> 8) & 0xFF)
                       .arg(v & 0xFF);
    if (CriticalUpdate)
        text += tr(" критическое обновление.");
    Hint->setText(text);
    showOver(owner);
}

void TFormFrUpdate::loadDefaultParameters()
{
    const TDeviceParams defaults = defaultDeviceParams();
    m_defaultVE = defaults.PID_VE;
    m_defaultPE = defaults.PID_PE;
}

// --- Switching to the bootloader --------------------------------------------

void TFormFrUpdate::switchToBootloader(Awaiting awaited, std::function<void()> then)
{
    const DeviceSnapshot &device = m_controller.device();
    if (device.bootloader() || !device.controllerApplication()) {
        then();
        return;
    }
    m_awaiting = awaited;
    m_afterSwitch = std::move(then);
    setButtonsEnabled(false);
    Hint->setText(tr("Переход в режим загрузчика..."));
    m_bootloaderWait->start(milliseconds(limits.bootloader));
    m_controller.post([] { EnterBootloader(); });
}

void TFormFrUpdate::bootloaderWaitExpired()
{
    m_awaiting = Awaiting::Nothing;
    m_afterSwitch = {};
    setButtonsEnabled(true);
    Hint->setText(tr("Прибор не перешёл в режим загрузчика за %1 с. Выключите и включите прибор, "
                     "затем повторите обновление.")
                      .arg(limits.bootloader.count() / 1000));
}

// --- The buttons --------------------------------------------------------------

void TFormFrUpdate::ButtonStartUpdateClick()
{
    if (busy() || m_statusUnderWay)
        return;
    const DeviceSnapshot &device = m_controller.device();
    if (device.demo) {
        Hint->setText(tr("В демо-режиме обновление ПО устройства недоступно."));
        return;
    }
    const auto toBootloader = [this] { switchToBootloader(Awaiting::Bootloader, [this] { continueStart(); }); };
    if (device.controllerApplication())
        makeBackup(toBootloader);
    else
        toBootloader();
}

void TFormFrUpdate::continueStart()
{
    if (!m_controller.device().bootloader())
        return;
    CriticalUpdate = false;
    if (m_bootUpdateNeeded) {
        BootStartUpd();
        return;
    }
    m_firmwareJob = true;
    m_imageComplete = false;
    startJob(FirmwareJobKind::Firmware, firmwareImage(FirmwareImage::Application));
    Hint->setText(tr("Обновление ПО..."));
}

void TFormFrUpdate::BootStartUpd()
{
    switchToBootloader(Awaiting::Bootloader, [this] {
        if (!m_controller.device().bootloader())
            return;
        m_bootloaderJob = true;
        startJob(FirmwareJobKind::Bootloader, firmwareImage(FirmwareImage::Bootloader));
        Hint->setText(tr("Обновление загрузчика..."));
    });
}

void TFormFrUpdate::butFileConfigClick()
{
    if (busy())
        return;
    if (!takesConfigurationFiles(m_controller.device().firmwareVersion)) {
        showWindowModalMessage(this, QMessageBox::Information, windowTitle(),
                               tr("Данная версия ПО не поддерживает эту функцию."));
        return;
    }
    QByteArray file;
    if (!loadConfigurationFile(file))
        return;
    switchToBootloader(Awaiting::Bootloader, [this, file] {
        if (!m_controller.device().bootloader())
            return;
        m_firmwareJob = false;
        m_bootloaderJob = false;
        m_configurationJob = true;
        startJob(FirmwareJobKind::Configuration, file);
    });
}

bool TFormFrUpdate::loadConfigurationFile(QByteArray &file)
{
    if (execModalTo(*OpenDialog, this) != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return false;
    const QString path = OpenDialog->selectedFiles().constFirst();
    QFile source(path);
    QString problem;
    if (!source.open(QIODevice::ReadOnly))
        problem = source.errorString();
    else if (source.size() > kLargestConfigurationFile)
        problem = tr("файл слишком велик для файла конфигурации (%1 байт)").arg(source.size());
    else
        file = source.readAll();
    if (problem.isEmpty() && source.error() != QFileDevice::NoError)
        problem = source.errorString();
    if (problem.isEmpty())
        return true;
    showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                           tr("Не удалось прочитать файл %1:\n%2").arg(QDir::toNativeSeparators(path), problem));
    return false;
}

// --- The backup before a flash ----------------------------------------------

void TFormFrUpdate::makeBackup(std::function<void()> then)
{
    Hint->setText(tr("Сохранение параметров прибора..."));
    setButtonsEnabled(false);
    m_statusUnderWay = true;
    // The reads and the file are one job on the session.
    m_controller.request(
        this,
        [folder = consoleDataFolder(), serial = m_controller.device().serialNumber,
         when = QDateTime::currentDateTime()] { return backupDeviceParams(folder, serial, when); },
        [this, then](const FirmwareBackup &backup) {
            m_statusUnderWay = false;
            setButtonsEnabled(true);
            m_backup = backup;
            if (m_backup.ok) {
                reportBackup();
                then();
                return;
            }
            const auto answer = showWindowModalMessage(
                this, QMessageBox::Warning, tr("Резервная копия"),
                tr("Параметры прибора не удалось сохранить перед обновлением:\n%1\n\nПосле обновления таблицы "
                   "регулятора будут заменены заводскими. Продолжить обновление без резервной копии?")
                    .arg(m_backup.error),
                QMessageBox::Yes | QMessageBox::No);
            if (answer == QMessageBox::Yes) {
                then();
                return;
            }
            Hint->setText(tr("Обновление программы устройства"));
        });
}

void TFormFrUpdate::reportBackup()
{
    if (!m_backup.ok)
        return;
    Hint->setText(tr("Параметры сохранены: %1").arg(QFileInfo(m_backup.path).fileName()));
    addBackupLine();
}

void TFormFrUpdate::addBackupLine()
{
    addReportLine(tr("Резервная копия: %1").arg(QFileInfo(m_backup.path).fileName()));
    ListBoxReport->item(ListBoxReport->count() - 1)->setToolTip(QDir::toNativeSeparators(m_backup.path));
}

void TFormFrUpdate::ButtonRestoreBackupClick()
{
    ButtonRestoreBackup->setEnabled(false);
    m_controller.request(
        this, [backup = m_backup] { return restoreRegulatorTables(backup); },
        [this](bool restored) {
            ButtonRestoreBackup->setEnabled(true);
            if (!restored) {
                showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                                       tr("Таблицы регулятора из резервной копии записать не удалось. "
                                          "Резервная копия: %1")
                                           .arg(QDir::toNativeSeparators(m_backup.path)));
                return;
            }
            ButtonRestoreBackup->setVisible(false);
            Hint->setText(tr("Таблицы регулятора из резервной копии записаны"));
        });
}

// --- The transfer -------------------------------------------------------------

void TFormFrUpdate::startJob(FirmwareJobKind kind, QByteArray source)
{
    m_job = std::make_unique<FirmwareJob>(FirmwareJobSpec{kind, std::move(source)}, m_controller);
    connect(m_job.get(), &FirmwareJob::finished, this, &TFormFrUpdate::jobFinished);
    ButtonRestoreBackup->setVisible(false);
    prepareDisplay(m_job->size());
    m_job->start();
}

void TFormFrUpdate::jobFinished(FirmwareJobOutcome outcome)
{
    showProgress();
    const std::unique_ptr<FirmwareJob> job = std::move(m_job);
    const bool complete = outcome == FirmwareJobOutcome::Complete;
    Hint->setText(complete ? tr("Обновлено успешно") : tr("Обновлено с ошибкой"));

    // The window's state is settled before any message box: the box runs an
    // event loop, and the controller may come back meanwhile.
    bool restoreFollows = false;
    switch (job->kind()) {
    case FirmwareJobKind::Firmware:
        m_imageComplete = complete;
        restoreFollows = complete;
        if (!complete)
            m_firmwareJob = false;
        break;
    case FirmwareJobKind::Bootloader:
        m_bootloaderJob = false;
        if (complete) {
            m_bootReadyTicks = 0;
            tBootUpd->start();
            Hint->setText(tr("Ожидание готовности загрузчика..."));
        }
        break;
    case FirmwareJobKind::Configuration: m_configurationJob = false; break;
    }
    if (restoreFollows) {
        // The parameter restore finishes the job once the application is back.
        m_applicationWait->start(milliseconds(limits.application));
    } else {
        resetDisplay();
        if (tBootUpd->isActive())
            setButtonsEnabled(false); // the firmware follows without a second press
    }

    if (outcome == FirmwareJobOutcome::RevisionError)
        showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"), tr("Ошибка ревизия файла настроек."));
    else if (!complete && outcome != FirmwareJobOutcome::Cancelled)
        showLostController();
}

void TFormFrUpdate::showLostController()
{
    showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                           tr("Ошибка обновления!") + QLatin1Char('\n')
                               + tr("- Проверьте, подключен ли кабель USB, если нет, то подключите его  и повторите "
                                    "операцию заново.")
                               + QLatin1Char('\n')
                               + tr("- Проверьте, включено ли устройство, если нет, то включите его и повторите "
                                    "операцию заново."));
}

void TFormFrUpdate::prepareDisplay(std::uint32_t size)
{
    m_transferSize = size;
    m_transferStart = std::chrono::steady_clock::now();
    ProgressBarUpdate->setMaximum(static_cast<int>(size));
    ProgressBarUpdate->setValue(0);
    LabelProgress->clear();
    TimerUpdVCL->start();
    setButtonsEnabled(false);
}

void TFormFrUpdate::resetDisplay()
{
    ProgressBarUpdate->setValue(0);
    LabelProgress->clear();
    setButtonsEnabled(true);
    TimerUpdVCL->stop();
}

void TFormFrUpdate::setButtonsEnabled(bool enabled)
{
    ButtonStartUpdate->setEnabled(enabled);
    butFileConfig->setEnabled(enabled);
}

void TFormFrUpdate::showProgress()
{
    if (!m_job)
        return;
    const std::uint32_t position = std::min(m_job->position(), m_transferSize);
    ProgressBarUpdate->setValue(static_cast<int>(position));
    const auto elapsed = std::chrono::steady_clock::now() - m_transferStart;
    QString remaining = QStringLiteral("--");
    if (position > 0) {
        const double seconds = std::chrono::duration<double>(elapsed).count() * (m_transferSize - position) / position;
        remaining = QString::number(static_cast<int>(seconds + 0.999));
    }
    LabelProgress->setText(tr("%1 из %2 байт, осталось %3 с").arg(position).arg(m_transferSize).arg(remaining));
}

// --- The timers ---------------------------------------------------------------

void TFormFrUpdate::TimerUpdVCLTimer()
{
    showProgress();
    // The defaults go only over an application image that went out whole,
    // once that application answers.
    if (!m_controller.device().controllerApplication() || !m_firmwareJob || !m_imageComplete || m_job)
        return;
    if (m_restoreStep == 0) {
        m_applicationWait->stop();
        Hint->setText(tr("Применение параметров"));
        m_restoreStep = 1;
        m_controller.post([ve = m_defaultVE, pe = m_defaultPE] {
            WriteRegTableVE(ve);
            WriteRegTablePE(pe);
            ApplyParameters();
        });
        return;
    }
    m_imageComplete = false;
    m_firmwareJob = false;
    resetDisplay();
    Hint->setText(tr("Параметры применены"));
    m_restoreStep = 0;
    if (m_backup.ok) {
        ButtonRestoreBackup->setVisible(true);
        addBackupLine();
    }
}

void TFormFrUpdate::applicationWaitExpired()
{
    if (!m_firmwareJob || m_restoreStep != 0)
        return;
    m_firmwareJob = false;
    m_imageComplete = false;
    resetDisplay();
    Hint->setText(tr("Прибор не вернулся в рабочую программу за %1 с. Выключите и включите прибор; "
                     "если он не запустится, повторите обновление.")
                      .arg(limits.application.count() / 1000));
}

void TFormFrUpdate::tBootUpdTimer()
{
    if (!m_controller.device().bootloader()) {
        bootloaderNotReady();
        return;
    }
    // A slow answer delays the next tick's question, it does not skip it.
    tBootUpd->stop();
    m_statusUnderWay = true;
    m_controller.request(
        this, [] { return BootloaderLink::ofSession().readyAfterRewrite(); },
        [this](bool ready) {
            m_statusUnderWay = false;
            if (ready) {
                m_bootUpdateNeeded = false;
                emit bootloaderRewritten();
                setButtonsEnabled(true);
                ButtonStartUpdateClick();
                return;
            }
            tBootUpd->start();
            bootloaderNotReady();
        });
}

void TFormFrUpdate::bootloaderNotReady()
{
    ++m_bootReadyTicks;
    if (m_bootReadyTicks * std::chrono::milliseconds(tBootUpd->interval()) < limits.bootReady)
        return;
    tBootUpd->stop();
    setButtonsEnabled(true);
    Hint->setText(tr("Загрузчик не сообщил о готовности за %1 с. Выключите и включите прибор, "
                     "затем повторите обновление.")
                      .arg(limits.bootReady.count() / 1000));
}

// --- Closing ------------------------------------------------------------------

// The close box and Esc both end here (QDialog::closeEvent calls reject()
// and keeps the window when it stays visible).
void TFormFrUpdate::reject()
{
    if (busy() || tBootUpd->isActive() || m_statusUnderWay)
        return;
    QDialog::reject();
    if (CriticalUpdate)
        emit criticalUpdateDeclined();
}

} // namespace vepe
