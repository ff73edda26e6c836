/*
 * Builds a three-column page that moves a parameter set between a settings file and the
 * controller. Opening a file, or saving one and reading it back, sets the current document, which
 * is the source for both transfer and comparison. The check list decides which groups those two
 * act on. Controller work goes through the controller's request call as a job plus a callback that
 * takes the job's result and updates the page. The document path and the transfer flag together
 * decide whether the send and compare buttons are enabled.
 */
#include "service/service_tools/system_page.h"

#include "device/commands.h"
#include "service/bar_progress.h"
#include "device/controller.h"
#include "settings_file/parameter_compare.h"
#include "settings_file/settings_exchange.h"
#include "widgets/named.h"
#include "widgets/value_edit.h"
#include "widgets/window_modal_message.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr double kSerialMaximum = 65534;
constexpr int kToolColumns = 3;

QPushButton *toolButton(const QString &text, const char *name)
{
    auto *b = named(new QPushButton(text), name);
    // Tab still reaches the button, but a mouse click does not move the keyboard focus to it.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

SystemPage::SystemPage(Controller &controller, QWidget *parent) : QWidget(parent), m_controller(controller)
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildFileColumn(), 5);
    layout->addWidget(buildSelectionColumn(), 7);
    layout->addWidget(buildTransferColumn(), 4);

    // Both callers treat an empty string as a cancelled choice and return without changing
    // anything, so a replacement for this function has to keep that convention.
    askFileName = [this](bool saving) {
        const QString filter = tr("Настройки прибора(.cfg)") + QStringLiteral(" (*.cfg)");
        QFileDialog dialog(this, saving ? tr("Сохранить настройки прибора") : tr("Открыть настройки прибора"),
                           QString(), filter);
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving has to accept a name that does not exist yet, while opening accepts only a file
        // that is already there.
        dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("cfg"));
        dialog.setWindowModality(Qt::WindowModal);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    };
}

QWidget *SystemPage::buildFileColumn()
{
    auto *column = new QWidget;
    auto *buttons = new QHBoxLayout;
    QPushButton *open = toolButton(tr("ОТКРЫТЬ"), "ToolButton4");
    QPushButton *save = toolButton(tr("СОХРАНИТЬ"), "ToolButton6");
    connect(open, &QPushButton::clicked, this, &SystemPage::openSettings);
    connect(save, &QPushButton::clicked, this, &SystemPage::saveSettings);
    buttons->addWidget(open);
    buttons->addWidget(save);
    MemoReportParam = named(new QPlainTextEdit, "MemoReportParam");
    MemoReportParam->setReadOnly(true);
    MemoReportParam->setAccessibleName(tr("Отчёт"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(MemoReportParam, 1);
    return column;
}

QWidget *SystemPage::buildSelectionColumn()
{
    auto *column = new QWidget;
    CBListParamSelect = named(new QListWidget, "CBListParamSelect");
    // The dark theme draws the list's check boxes too faintly to be read.
    CBListParamSelect->setStyleSheet(QStringLiteral(
        "QListWidget::indicator { width: 13px; height: 13px; border: 1px solid #a0a0a0; background: #202020; }"
        "QListWidget::indicator:checked { background: #3c9a3c; }"));
    // The row order is a contract: selection() and check() use the numeric value of a TransferItem
    // as the row number. Reordering, inserting or removing a text without the same change in the
    // enumeration would send a different group from the one the engineer ticked. There must also
    // be at least kTransferItemCount rows, because selection() dereferences each of them.
    const QString items[] = {
        tr("Значения синуса (SIN)"),
        tr("Значения ПИД регулятора для VE"),
        tr("Значения ПИД регулятора для PE"),
        tr("Значения уровней защит"),
        tr("Значение ЦАП температурного датчика"),
        tr("Значения калибровки для VE"),
        tr("Значения калибровки для PE"),
        tr("Значения калибровки для ZEX"),
    };
    for (const QString &text : items) {
        // Passing the list to the constructor appends the item and gives the list ownership of it.
        auto *item = new QListWidgetItem(text, CBListParamSelect);
        // Leaving out the selectable flag means a row can be ticked but not highlighted, so the
        // check box is the only state a row has.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    using enum TransferItem;
    struct Tool
    {
        QString text;
        const char *name;
        std::function<void()> action;
    };
    // Except for the first two, the actions only add ticks. Pressing the PID button and then the
    // SIN button leaves three rows ticked. The calibration button covers VE and PE, so the ZEX row
    // is ticked by hand or with the button that ticks everything.
    const Tool tools[] = {
        {tr("Отметить все"), "ToolButtonCheckAll", [this] { checkAll(true); }},
        {tr("Снять все"), "ToolButtonUncheckAll", [this] { checkAll(false); }},
        {tr("ПИД"), "ToolButtonPid", [this] { check({RegulatorVE, RegulatorPE}); }},
        {tr("Калибровка"), "ToolButtonCalibration", [this] { check({CalibrationVE, CalibrationPE}); }},
        {tr("SIN"), "ToolButtonSin", [this] { check({Sine}); }},
        {tr("Защита"), "ToolButtonProtection", [this] { check({Protection}); }},
        {tr("Температура"), "ToolButtonTemperature", [this] { check({TempDac}); }},
    };
    auto *toolbar = new QGridLayout;
    int i = 0;
    for (const Tool &tool : tools) {
        QPushButton *b = toolButton(tool.text, tool.name);
        // The connection stores its own copy of the action, so it stays valid after the local
        // array is gone.
        connect(b, &QPushButton::clicked, this, tool.action);
        // Fills the grid row by row: the fourth button (i = 3) lands in row 1, column 0, and the
        // seventh (i = 6) in row 2, column 0.
        toolbar->addWidget(b, i / kToolColumns, i % kToolColumns);
        ++i;
    }
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(toolbar);
    layout->addWidget(CBListParamSelect, 1);
    return column;
}

QWidget *SystemPage::buildTransferColumn()
{
    auto *column = new QWidget;
    LabelEditSN = new ValueEdit("LabelEditSN");
    connect(LabelEditSN, &ValueEdit::clicked, this, [this] {
        if (!m_ask)
            return;
        // The question starts from the number now shown and carries the upper limit. The answer
        // goes only into the edit; the controller gets it with the next transfer.
        ValueQuestion question;
        question.maximum = kSerialMaximum;
        question.value = LabelEditSN->number();
        LabelEditSN->setNumber(m_ask(this, question).value);
    });
    ProgressBarParramRun = named(new QProgressBar, "ProgressBarParramRun");
    ProgressBarParramRun->setVisible(false);
    ButtonSendParam = named(new QPushButton(tr("Прошить параметры")), "ButtonSendParam");
    ButtonCompareParam = named(new QPushButton(tr("Сравнить с прибором")), "ButtonCompareParam");
    connect(ButtonSendParam, &QPushButton::clicked, this, &SystemPage::transfer);
    connect(ButtonCompareParam, &QPushButton::clicked, this, &SystemPage::compare);
    // Has to come after both buttons exist, since it dereferences them. No document is set at this
    // point, so they start disabled.
    updateTransferButton();

    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(tr("Серийный номер"), LabelEditSN);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(ProgressBarParramRun);
    layout->addWidget(ButtonCompareParam);
    layout->addWidget(ButtonSendParam);
    return column;
}

void SystemPage::showSerialNumber(std::uint32_t serial)
{
    LabelEditSN->setNumber(serial);
}

// Reads the ticks afresh on each call, so the list widget is the only place where the selection is
// kept.
TransferSelection SystemPage::selection() const
{
    TransferSelection s;
    for (int i = 0; i < kTransferItemCount; ++i)
        s.set(static_cast<TransferItem>(i), CBListParamSelect->item(i)->checkState() == Qt::Checked);
    return s;
}

void SystemPage::check(std::initializer_list<TransferItem> items)
{
    for (TransferItem item : items)
        CBListParamSelect->item(static_cast<int>(item))->setCheckState(Qt::Checked);
}

void SystemPage::checkAll(bool on)
{
    for (int i = 0; i < CBListParamSelect->count(); ++i)
        CBListParamSelect->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Replaces the previous report instead of adding to it.
void SystemPage::report(const QStringList &lines)
{
    MemoReportParam->setPlainText(lines.join(QLatin1Char('\n')));
}

void SystemPage::openSettings()
{
    const QString path = askFileName(false);
    if (path.isEmpty())
        return;
    // A file that does not open leaves the set (and its file) as it was.
    TDeviceParams opened = m_params;
    const SettingsFileResult result = openSettingsFile(path, opened);
    if (!result.ok) {
        showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"), result.error);
        return;
    }
    useDocument(path, opened);
    report({openedReportLine(), QDir::toNativeSeparators(path)});
}

void SystemPage::saveSettings()
{
    const QString path = askFileName(true);
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The reads and the file are one job on the session.
    m_controller.request(
        this, [path] { return saveSettingsFile(path); },
        [this, path](const SettingsFileResult &result) {
            // Comes before the branches so that success and failure both undo the wait cursor, and
            // the error message appears with the normal one.
            QApplication::restoreOverrideCursor();
            if (result.ok) {
                // What was saved is what the controller holds: it becomes the
                // set to compare and to send.
                TDeviceParams saved = m_params;
                if (openSettingsFile(path, saved).ok)
                    useDocument(path, saved);
                report({savedReportLine(), QDir::toNativeSeparators(path)});
                return;
            }
            // The names of the unanswered sections stay in the report after the message box is
            // closed. With no such sections the earlier report is left as it was.
            if (!result.failedSections.isEmpty()) {
                QStringList lines{tr("Файл не записан: прибор не ответил на чтение разделов:")};
                lines << result.failedSections;
                report(lines);
            }
            showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"), result.error);
        });
}

void SystemPage::transfer()
{
    // Disabled buttons stop clicks only; a direct call to this method still gets here and needs
    // its own check.
    if (m_transferring)
        return; // one transfer at a time
    if (m_documentFile.isEmpty()) {
        // With no document set, the tooltip holds the explanation of what to do first, so the same
        // text serves as the message.
        showWindowModalMessage(this, QMessageBox::Information, tr("Информация"), ButtonSendParam->toolTip());
        return;
    }
    // The group list and file name are taken once and used in both the question and the final
    // report.
    const QStringList groups = selectedGroups();
    const QString file = QDir::toNativeSeparators(m_documentFile);
    const auto answer = showWindowModalMessage(
        this, QMessageBox::Question, tr("Прошить параметры"),
        tr("В прибор будут записаны из файла %1:").arg(file) + QLatin1Char('\n') + groups.join(QLatin1Char('\n'))
            + QLatin1Char('\n') + tr("Продолжить?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_transferring = true;
    updateTransferButton();
    // The whole transfer is one job: no other request comes between its
    // writes. Other windows hold their reads meanwhile.
    emit transferRunning(true);
    // The captures are evaluated here, before the job runs: the ticks and the serial number are
    // read from the widgets now, and the job then works on its own copy of the parameters. Ticks
    // changed during the transfer do not affect what is sent.
    m_controller.request(
        this,
        [params = m_params, selected = selection(), serial = static_cast<std::uint32_t>(LabelEditSN->number()),
         progress = BarProgress(ProgressBarParramRun, m_controller)]() mutable {
            return transferDeviceParams(params, selected, serial, progress);
        },
        [this, groups, file](bool allSent) {
            emit transferRunning(false);
            // The flag must be cleared before the button update, which reads it; in the other
            // order the buttons would stay disabled.
            m_transferring = false;
            updateTransferButton();
            QStringList lines{allSent ? tr("Записано в прибор из файла %1:").arg(file)
                                      : tr("Запись в прибор из файла %1 не удалась: прибор не принял часть "
                                           "запросов. Отправлено:")
                                            .arg(file)};
            report(lines + groups);
        });
}

// The serial number line is added whatever is ticked, so the list is not empty even with no group
// chosen: the result is then that one line.
QStringList SystemPage::selectedGroups() const
{
    QStringList groups;
    for (int i = 0; i < CBListParamSelect->count(); ++i) {
        if (CBListParamSelect->item(i)->checkState() == Qt::Checked)
            groups << QStringLiteral("- ") + CBListParamSelect->item(i)->text();
    }
    // Sent with every transfer, then applied.
    groups << QStringLiteral("- ") + tr("Серийный номер %1").arg(LabelEditSN->number());
    return groups;
}

// Sets the parameters and their file name together, so that the name shown in the question and the
// tooltip belongs to the values that will be sent.
void SystemPage::useDocument(const QString &path, const TDeviceParams &params)
{
    m_params = params;
    m_documentFile = path;
    updateTransferButton();
}

void SystemPage::updateTransferButton()
{
    ButtonSendParam->setEnabled(!m_documentFile.isEmpty() && !m_transferring);
    // Without a file there is nothing to compare with either.
    ButtonCompareParam->setEnabled(!m_documentFile.isEmpty() && !m_transferring);
    // The tooltip depends on the document alone, so during a transfer it still names the file
    // although the button is disabled.
    ButtonSendParam->setToolTip(m_documentFile.isEmpty()
                                    ? tr("Откройте файл настроек (F11) или сохраните в файл настройки прибора: "
                                         "без файла прошивать нечего.")
                                    : tr("Записать отмеченные группы из файла %1 (F9)")
                                          .arg(QDir::toNativeSeparators(m_documentFile)));
}

void SystemPage::compare()
{
    // The job reads into a copy of the loaded set, leaving the set itself untouched as the other
    // side of the comparison. Because the copy starts with the file's values, the list of unread
    // parts travels with it to the description of differences.
    m_controller.request(
        this,
        [device = m_params]() mutable {
            const QStringList unread = readDeviceParams(device);
            return std::make_pair(device, unread);
        },
        [this](const std::pair<TDeviceParams, QStringList> &read) {
            // The loaded set and the ticks are read when the result arrives, so a tick changed
            // while the controller was being read counts in the report.
            report(describeDifferences(m_params, read.first, selection(), read.second));
        });
}

} // namespace vepe
