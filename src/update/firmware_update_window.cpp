/*
 * Shows a FirmwareUpdate to the operator: its signals become status text, report lines, progress
 * and message boxes, and the button clicks become calls on it. The window keeps no transfer state
 * of its own; starting, sending a file and closing first ask busy(), which reads the update. A
 * configuration file passes through choosing, reading and confirming before it is handed over, and
 * a failure or refusal at a step ends the path there. CriticalUpdate links the offer to the
 * closing: the offer sets it, the flashing stage clears it, and reject() reads it to decide
 * whether to report a declined update.
 */
#include "update/firmware_update_window.h"

#include "base/version_text.h"
#include "device/controller.h"
#include "settings_file/device_params.h"
#include "update/firmware/firmware_files.h"
#include "update/firmware/firmware_images.h"
#include "update/firmware/firmware_offer.h"
#include "update/report_list.h"
#include "widgets/header_bar.h"
#include "widgets/window_modal_message.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vepe {

// The widgets are made before the update is connected, because Hint and ButtonRestoreBackup are
// themselves receivers in the connections and must exist by then.
FirmwareUpdateWindow::FirmwareUpdateWindow(Controller &controller, QWidget *parent)
    : QDialog(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("FormFrUpdate"));
    setWindowTitle(tr("Zarvo VE-1 Обновление ПО устройства"));

    Hint = new HeaderBar(tr("Обновление программы устройства"), this);
    Hint->setObjectName(QStringLiteral("Hint"));

    ListBoxReport = newReportList(this, tr("Версии"));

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
    // Hidden until backupRestorable(true) arrives, so the tables cannot be written back before
    // there is a backup to take them from.
    ButtonRestoreBackup->setVisible(false);
    // Push buttons in a QDialog are auto-default unless told otherwise: without this, Enter could
    // press one of them and start an update.
    for (QPushButton *button : {ButtonStartUpdate, butFileConfig, ButtonRestoreBackup})
        button->setAutoDefault(false);

    // A child of the window, so it lives in the window's thread and is deleted with it. A signal
    // emitted in that thread calls its handler directly: a handler that waits for an answer in a
    // box holds the emitting code until the box is closed.
    m_update = new FirmwareUpdate(controller, this);
    connect(m_update, &FirmwareUpdate::stageChanged, this, &FirmwareUpdateWindow::showStage);
    connect(m_update, &FirmwareUpdate::statusChanged, Hint, &HeaderBar::setText);
    connect(m_update, &FirmwareUpdate::progressChanged, this, &FirmwareUpdateWindow::showProgress);
    connect(m_update, &FirmwareUpdate::backupMade, this, &FirmwareUpdateWindow::addBackupLine);
    connect(m_update, &FirmwareUpdate::backupFailed, this, &FirmwareUpdateWindow::askAboutMissingBackup);
    connect(m_update, &FirmwareUpdate::transferFailed, this, &FirmwareUpdateWindow::showTransferFailure);
    connect(m_update, &FirmwareUpdate::backupRestorable, ButtonRestoreBackup, &QWidget::setVisible);
    connect(m_update, &FirmwareUpdate::backupRestored, this, &FirmwareUpdateWindow::showRestoreOutcome);
    // Signal to signal: the window only passes this on to whoever listens to it and changes
    // nothing itself.
    connect(m_update, &FirmwareUpdate::bootloaderRewritten, this, &FirmwareUpdateWindow::bootloaderRewritten);
    connect(m_update, &FirmwareUpdate::configurationSent, this, &FirmwareUpdateWindow::showConfigurationSent);
    connect(ButtonStartUpdate, &QPushButton::clicked, this, &FirmwareUpdateWindow::startUpdate);
    connect(butFileConfig, &QPushButton::clicked, this, &FirmwareUpdateWindow::sendConfigurationFile);
    connect(ButtonRestoreBackup, &QPushButton::clicked, this, &FirmwareUpdateWindow::restoreBackupTables);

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

FirmwareUpdateWindow::~FirmwareUpdateWindow() = default;

QString FirmwareUpdateWindow::ConvertString(const QString &Str1, const QString &Str2, int Str2Pos)
{
    // The namespace must be spelled out: the bare name would find this member again and recurse
    // without end.
    return vepe::ConvertString(Str1, Str2, Str2Pos);
}

// --- The version report and the connection ----------------------------------

void FirmwareUpdateWindow::clearReport()
{
    ListBoxReport->clear();
}

void FirmwareUpdateWindow::addReportLine(const QString &line)
{
    ListBoxReport->addItem(line);
}

void FirmwareUpdateWindow::followConnection(ConnectionState state)
{
    m_update->followConnection(state);
}

void FirmwareUpdateWindow::showOver(QWidget *owner)
{
    execModalTo(*this, owner);
}

void FirmwareUpdateWindow::showEvent(QShowEvent *event)
{
    // Handed over at every show, before the operator can press a button, so the update has its
    // default tables by the time a start is possible.
    m_update->setDefaultTables(defaultDeviceParams());
    QDialog::showEvent(event);
}

void FirmwareUpdateWindow::offerFirmwareUpdate(QWidget *owner)
{
    const DeviceSnapshot &device = m_controller.device();
    // The demo controller has no firmware to update: nothing to offer.
    if (device.demo)
        return;
    // An image whose version cannot be read goes into the comparison as NoVersion; firmwareOffer()
    // decides what that means.
    const std::uint32_t image = firmwareImageVersion(FirmwareImage::Application).value_or(NoVersion);
    const FirmwareOffer offer = firmwareOffer(device.firmwareVersion, image);
    // A window already on screen is not opened a second time, and its CriticalUpdate and status
    // line stay as they are.
    if (!offer.offered || isVisible())
        return;
    // Set before the window opens, since reject() reads it while showOver() is still running. Each
    // new offer overwrites the value of the one before.
    CriticalUpdate = offer.critical;
    const std::uint32_t v = image;
    // The version is packed one byte to a part, highest first: 0x01020304 reads as v.1.2.3.4.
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

// --- The buttons --------------------------------------------------------------

void FirmwareUpdateWindow::startUpdate()
{
    // The disabled button is not enough: the buttons follow the stage alone, while busy() is also
    // true during a read made with the stage still Idle.
    if (busy())
        return;
    if (m_controller.device().demo) {
        Hint->setText(tr("В демо-режиме обновление ПО устройства недоступно."));
        return;
    }
    // Called without a policy, so the controller's parameters are backed up first.
    m_update->start();
}

void FirmwareUpdateWindow::sendConfigurationFile()
{
    if (busy())
        return;
    // Asked before the file dialog, so the operator does not pick a file that this firmware cannot
    // take.
    if (!takesConfigurationFiles(m_controller.device().firmwareVersion)) {
        showWindowModalMessage(this, QMessageBox::Information, windowTitle(),
                               tr("Данная версия ПО не поддерживает эту функцию."));
        return;
    }
    // The order of the two calls below matters: confirmConfiguration() reads the name from the
    // dialog that a successful load has created and left with a selection.
    QByteArray file;
    if (loadConfigurationFile(file) && confirmConfiguration(file))
        m_update->flashConfiguration(file);
}

// The file goes unchanged and the bootloader judges it; the engineer learns
// before the restart what is sent and where the controller will be after.
bool FirmwareUpdateWindow::confirmConfiguration(const QByteArray &file)
{
    // Relies on loadConfigurationFile() having returned true: only then is OpenDialog known to
    // exist and its selection not to be empty.
    const QString name = QFileInfo(OpenDialog->selectedFiles().constFirst()).fileName();
    QString text = tr("Передать в прибор файл конфигурации %1 (%2 байт)?").arg(name).arg(file.size());
    // An empty file is pointed out but not refused; the operator may still send it.
    if (file.isEmpty())
        text += QLatin1Char('\n') + tr("Файл пуст.");
    text += QStringLiteral("\n\n")
            + tr("Прибор перейдёт в режим загрузчика, загрузчик сам проверит файл. После передачи прибор останется "
                 "в режиме загрузчика, пока его не выключат и не включат снова.");
    // Anything but Yes counts as a refusal, and nothing is sent.
    return showWindowModalMessage(this, QMessageBox::Question, tr("Файл конфигурации"), text,
                                  QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void FirmwareUpdateWindow::showConfigurationSent()
{
    // Goes into the report and not the status line, so it stays readable when the next status text
    // arrives.
    addReportLine(tr("Файл конфигурации передан. Прибор в режиме загрузчика: чтобы вернуться в рабочую программу, "
                     "выключите и включите прибор."));
}

QFileDialog &FirmwareUpdateWindow::configurationDialog()
{
    // Made when first needed: a file dialog is the costliest part of the
    // window, and most sessions never send a configuration file.
    if (!OpenDialog) {
        OpenDialog = new QFileDialog(this, tr("Файл конфигурации"));
        OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
        OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
        // One existing file at most can be chosen, which is why the callers look at the first
        // selected name only.
        OpenDialog->setFileMode(QFileDialog::ExistingFile);
        OpenDialog->setNameFilter(tr("Файл конфигурации (.hupd) (*.hupd)"));
    }
    return *OpenDialog;
}

// Leaves file untouched when it returns false. A cancelled dialog ends quietly, a failed read
// shows its reason first.
bool FirmwareUpdateWindow::loadConfigurationFile(QByteArray &file)
{
    // The left side must run first: configurationDialog() creates OpenDialog, which the right side
    // then uses.
    if (execModalTo(configurationDialog(), this) != QDialog::Accepted || OpenDialog->selectedFiles().isEmpty())
        return false;
    const QString path = OpenDialog->selectedFiles().constFirst();
    TransferFile read = readTransferFile(path, kLargestConfigurationFile);
    // An empty problem text is the sign of success, not the contents: a file of 0 bytes also gets
    // through here.
    if (read.problem.isEmpty()) {
        file = std::move(read.contents);
        return true;
    }
    showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                           tr("Не удалось прочитать файл %1:\n%2").arg(QDir::toNativeSeparators(path), read.problem));
    return false;
}

// --- The backup --------------------------------------------------------------

void FirmwareUpdateWindow::askAboutMissingBackup(const QString &error)
{
    const auto answer = showWindowModalMessage(
        this, QMessageBox::Warning, tr("Резервная копия"),
        tr("Параметры прибора не удалось сохранить перед обновлением:\n%1\n\nПосле обновления таблицы "
           "регулятора будут заменены заводскими. Продолжить обновление без резервной копии?")
            .arg(error),
        QMessageBox::Yes | QMessageBox::No);
    // Called for No as well as for Yes: the update waits for this answer and has to learn of a
    // refusal too.
    m_update->continueWithoutBackup(answer == QMessageBox::Yes);
}

void FirmwareUpdateWindow::addBackupLine(const QString &path)
{
    const QFileInfo file(path);
    // Both texts go into one arg() call, so a file name that contains %2 is not itself taken for a
    // place to fill.
    addReportLine(tr("Резервная копия: %1 (папка %2)")
                      .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
    // The line just added is the last one, so count() - 1 is its row and is valid even if the
    // report was empty before.
    ListBoxReport->item(ListBoxReport->count() - 1)->setToolTip(QDir::toNativeSeparators(path));
}

void FirmwareUpdateWindow::restoreBackupTables()
{
    // Disabled before the call, so that an outcome arriving during it finds the button already off
    // and turns it on again. setButtonsEnabled() leaves this button alone.
    ButtonRestoreBackup->setEnabled(false);
    m_update->restoreBackup();
}

void FirmwareUpdateWindow::showRestoreOutcome(bool restored)
{
    // Enabled again after either outcome, so a failed restore can be repeated. Success shows no
    // box here.
    ButtonRestoreBackup->setEnabled(true);
    if (!restored)
        showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                               tr("Таблицы регулятора из резервной копии записать не удалось. "
                                  "Резервная копия: %1")
                                   .arg(QDir::toNativeSeparators(backup().path)));
}

// --- The stages and the transfer ------------------------------------------------

void FirmwareUpdateWindow::showStage(FirmwareUpdate::Stage stage)
{
    using Stage = FirmwareUpdate::Stage;
    // Both start buttons work in the Idle stage only; every wait and transfer in between locks
    // them.
    setButtonsEnabled(stage == Stage::Idle);
    if (stage == Stage::Flashing)
        CriticalUpdate = false; // the update the offer asked for is under way
    // The numbers of a finished transfer are wiped at the end and also while a rewritten
    // bootloader is awaited, so they are not read as progress of that wait.
    if (stage == Stage::Idle || stage == Stage::WaitingForBootloader) {
        ProgressBarUpdate->setValue(0);
        LabelProgress->clear();
    }
}

void FirmwareUpdateWindow::showProgress(quint32 position, quint32 size, int secondsLeft)
{
    // The maximum goes first: QProgressBar ignores a value outside its range, and with the initial
    // range of 0 to 100 a position of 12800 would be dropped.
    ProgressBarUpdate->setMaximum(static_cast<int>(size));
    ProgressBarUpdate->setValue(static_cast<int>(position));
    // Nothing sent and no estimate yet: the label stays blank. Later, without an estimate, it
    // shows dashes, as in 12800 of 51200 bytes with "--" seconds left.
    if (position == 0 && secondsLeft < 0) {
        LabelProgress->clear();
        return;
    }
    const QString remaining = secondsLeft < 0 ? QStringLiteral("--") : QString::number(secondsLeft);
    LabelProgress->setText(tr("%1 из %2 байт, осталось %3 с").arg(position).arg(size).arg(remaining));
}

void FirmwareUpdateWindow::showTransferFailure(FirmwareJobOutcome outcome)
{
    // A refused configuration file has nothing to do with cable or power, so it gets its own box
    // and the window stays open for another file.
    if (outcome == FirmwareJobOutcome::RevisionError) {
        showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"), tr("Ошибка ревизия файла настроек."));
        return;
    }
    // busy() is asked after this box closes, since the update may have moved on meanwhile. The
    // base class reject() is then called directly, so this closing never emits
    // criticalUpdateDeclined().
    showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                           tr("Ошибка обновления!") + QLatin1Char('\n')
                               + tr("- Проверьте, подключен ли кабель USB, если нет, то подключите его  и повторите "
                                    "операцию заново.")
                               + QLatin1Char('\n')
                               + tr("- Проверьте, включено ли устройство, если нет, то включите его и повторите "
                                    "операцию заново."));
    // The window closes after the box: once the controller is back it is
    // opened again from the menu, with the report and the backup.
    if (!busy())
        QDialog::reject();
}

void FirmwareUpdateWindow::setButtonsEnabled(bool enabled)
{
    ButtonStartUpdate->setEnabled(enabled);
    butFileConfig->setEnabled(enabled);
}

// --- Closing ------------------------------------------------------------------

// The close box and Esc both end here (QDialog::closeEvent calls reject()
// and keeps the window when it stays visible).
void FirmwareUpdateWindow::reject()
{
    // Returning without the base call keeps the window visible, so it cannot be closed by the
    // operator while the update is busy.
    if (busy())
        return;
    // The window is closed before the signal goes out, so a receiver that ends the console no
    // longer finds it open. After an ordinary offer closing is silent.
    QDialog::reject();
    if (CriticalUpdate)
        emit criticalUpdateDeclined();
}

} // namespace vepe
