/*
 * Shows the live exchange between console and controller. Showing the window opens the report tap
 * and starts a timer; each tick drains the tap, has the namer turn the reports into lines and
 * appends them to the model, unless the pause button is down. Hiding stops the timer and shuts the
 * tap, while the rows already collected stay in the model. The filter, clear and save controls
 * work on that same model.
 */
#include "diagnostics/exchange_log/exchange_log_window.h"

#include "base/atomic_file.h"
#include "device/exchange_naming.h"
#include "device/report_tap.h"
#include "diagnostics/exchange_log/exchange_log_model.h"
#include "widgets/export_dialogs.h"
#include "widgets/named.h"
#include "widgets/window_modal_message.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kTakeMs = 200;

} // namespace

ExchangeLogWindow::ExchangeLogWindow(QWidget *parent)
    : BuiltOnFirstShow(parent, Qt::Window), m_model(new ExchangeLogModel(this)), m_namer(std::make_unique<ExchangeNamer>())
{
    setObjectName(QStringLiteral("FormExchangeLog"));
    setWindowTitle(tr("Журнал обмена"));
    resize(900, 520);

    // Created here rather than in build, together with the model and the namer, because they do
    // not depend on the widgets. The interval is set but the timer does not run until the window
    // is shown.
    TimerTake = named(new QTimer(this), "TimerTake");
    TimerTake->setInterval(kTakeMs);
    connect(TimerTake, &QTimer::timeout, this, &ExchangeLogWindow::takeReports);

    askFileName = [this] {
        return askSavePath(this, "SaveLogDialog", tr("Сохранить журнал обмена"), QStringLiteral("exchange.log"),
                           {{tr("Текст (*.log *.txt)"), QStringLiteral("log")}});
    };
}

ExchangeLogWindow::~ExchangeLogWindow()
{
    // A window destroyed while still shown no longer reaches this class's hideEvent from the base
    // destructor, so the tap is shut here as well.
    ReportTap::close();
}

void ExchangeLogWindow::build()
{
    // Built on the first show; the log only collects while it is shown.
    ButtonPause = named(new QPushButton(tr("Пауза")), "ButtonPause");
    ButtonPause->setCheckable(true);
    EditFilter = named(new QLineEdit, "EditFilter");
    EditFilter->setPlaceholderText(tr("Фильтр по команде: 2/17, ReadPod…"));
    EditFilter->setClearButtonEnabled(true);
    EditFilter->setAccessibleName(tr("Фильтр по команде"));
    auto *clear = named(new QPushButton(tr("Очистить")), "ButtonClear");
    auto *save = named(new QPushButton(tr("Сохранить...")), "ButtonSave");
    LabelDropped = named(new QLabel, "LabelDropped");
    connect(EditFilter, &QLineEdit::textChanged, m_model, &ExchangeLogModel::setFilter);
    connect(clear, &QPushButton::clicked, m_model, &ExchangeLogModel::clear);
    connect(save, &QPushButton::clicked, this, &ExchangeLogWindow::saveLog);

    auto *tools = new QHBoxLayout;
    tools->addWidget(ButtonPause);
    tools->addWidget(EditFilter, 1);
    tools->addWidget(clear);
    tools->addWidget(save);

    LogView = named(new QTableView, "LogView");
    LogView->setAccessibleName(tr("Отчёты обмена с прибором"));
    LogView->setModel(m_model);
    LogView->setSelectionBehavior(QAbstractItemView::SelectRows);
    LogView->verticalHeader()->hide();
    LogView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    LogView->horizontalHeader()->setStretchLastSection(true);
    LogView->setColumnWidth(ExchangeLogModel::Time, 100);
    LogView->setColumnWidth(ExchangeLogModel::Direction, 120);
    LogView->setColumnWidth(ExchangeLogModel::Command, 230);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(LogView, 1);
    layout->addWidget(LabelDropped);
}

void ExchangeLogWindow::takeReports()
{
    // This method is public and may be called before the first show, when ButtonPause, LogView and
    // LabelDropped are still null.
    ensureBuilt();
    std::size_t dropped = 0;
    const std::vector<TracedReport> reports = ReportTap::take(&dropped);
    std::vector<ExchangeLine> lines;
    lines.reserve(reports.size());
    // Named even while paused: an answer after the pause still knows its request.
    for (const TracedReport &report : reports)
        lines.push_back(m_namer->describe(report));
    // Adds up two kinds of loss over the window's life: reports the tap dropped and reports that
    // came during a pause. With 3 dropped and 10 paused the label shows 13. Clearing the log does
    // not reset it.
    m_missed += dropped;
    if (ButtonPause->isChecked()) {
        m_missed += lines.size();
    } else if (!lines.empty()) {
        // The view follows the newest rows unless the engineer scrolled up.
        const QScrollBar *bar = LogView->verticalScrollBar();
        // Must be read before the append, which changes the rows and with them the scroll bar's
        // range. A bar at its maximum, which includes a list too short to scroll, counts as
        // following.
        const bool following = bar->value() == bar->maximum();
        m_model->append(lines);
        if (following)
            LogView->scrollToBottom();
    }
    if (m_missed > 0)
        LabelDropped->setText(tr("Не показано отчётов (пауза или переполнение): %1").arg(m_missed));
}

void ExchangeLogWindow::saveLog()
{
    const QString path = askFileName();
    if (path.isEmpty())
        return;
    QString error;
    // The text is taken after the path has been chosen, so it holds the rows shown at that moment.
    // Rows hidden by the filter are left out.
    if (!writeFileAtomically(path, m_model->text().toUtf8(), &error))
        showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"),
                               tr("Журнал не сохранён в %1: %2").arg(path, error));
}

void ExchangeLogWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. They are passed over here and in hideEvent, so the log goes on collecting while
    // the window is minimised.
    if (event->spontaneous())
        return;
    ReportTap::open();
    TimerTake->start();
}

void ExchangeLogWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    // The timer stops before the tap shuts, the reverse of the order in showEvent, so ticks are
    // scheduled only while the tap is open.
    TimerTake->stop();
    ReportTap::close();
}

} // namespace vepe
