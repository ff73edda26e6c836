/*
 * Lists the session files of one folder in a table and lets the user export one as CSV or delete
 * it. m_sessions and the table rows run in parallel: row n shows element n, and selected() turns
 * the table's selection back into a pointer into that list. The list is read again on each show,
 * on request, after a deletion and when the recording file changes while the window is visible.
 * While a recording runs and the window is visible, a timer keeps that session's row current. The
 * widgets are built late, so whatever touches the table must come after ensureBuilt().
 */
#include "recorder/sessions_window/sessions_window.h"

#include "recorder/session_csv.h"
#include "widgets/export_dialogs.h"
#include "widgets/named.h"
#include "widgets/window_modal_message.h"
#include "widgets/window_placement.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vepe {

namespace {

// The order here is the order of the header labels in build(). ColumnCount must stay last, as it
// gives the table its width.
enum Column { StartColumn, ControllerColumn, DurationColumn, SizeColumn, ColumnCount };

constexpr int kRecordingRefreshMs = 1000;

// Whole seconds only, with hours left unpadded and not wrapped into days. For example, 3725900 ms
// is 3725 s, that is 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown as 1:02:05.
QString durationText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The flags leave out editing and checking. The table takes ownership of the item when setItem()
// receives it.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

SessionsWindow::SessionsWindow(QString folder, QWidget *parent)
    : BuiltOnFirstShow(parent, Qt::Window), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("FormSessions"));
    setWindowTitle(tr("Записанные сеансы"));
    resize(640, 400);
    // Made here rather than in build(), because setRecordingFile() may be called before the window
    // is first shown and followRecording() then already uses the timer.
    RefreshTimer = named(new QTimer(this), "RefreshTimer");
    RefreshTimer->setInterval(kRecordingRefreshMs);
    connect(RefreshTimer, &QTimer::timeout, this, &SessionsWindow::refreshRecording);
}

void SessionsWindow::build()
{
    // Built on the first show: the folder is read only then as well.
    SessionTable = named(new QTableWidget(0, ColumnCount), "SessionTable");
    SessionTable->setAccessibleName(tr("Записанные сеансы"));
    SessionTable->setHorizontalHeaderLabels({tr("Начало"), tr("Контроллер"), tr("Длительность"), tr("Размер")});
    SessionTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    SessionTable->setSelectionMode(QAbstractItemView::SingleSelection);
    SessionTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SessionTable->verticalHeader()->hide();
    // The controller column takes the room the others leave.
    QHeaderView *header = SessionTable->horizontalHeader();
    // The call without a column sets all sections, so it has to come before the one that makes the
    // controller column stretch.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ControllerColumn, QHeaderView::Stretch);
    // Tab then leaves the table for the next widget instead of walking through its cells.
    SessionTable->setTabKeyNavigation(false);

    ExportSessionCsv = named(new QPushButton(tr("Экспорт в CSV...")), "ExportSessionCsv");
    DeleteSession = named(new QPushButton(tr("Удалить")), "DeleteSession");
    DeleteSession->setShortcut(QKeySequence::Delete);
    DeleteSession->setToolTip(tr("Удалить файл записи (Delete)"));
    auto *refresh = named(new QPushButton(tr("Обновить")), "RefreshSessions");
    auto *close = named(new QPushButton(tr("Закрыть")), "CloseSessions");
    SessionFolder = named(new QLabel, "SessionFolder");
    SessionFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SessionFolder->setText(tr("Папка: %1").arg(QDir::toNativeSeparators(m_folder)));

    connect(ExportSessionCsv, &QPushButton::clicked, this, &SessionsWindow::exportSelected);
    connect(DeleteSession, &QPushButton::clicked, this, &SessionsWindow::deleteSelected);
    connect(refresh, &QPushButton::clicked, this, &SessionsWindow::refresh);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(SessionTable, &QTableWidget::itemSelectionChanged, this, &SessionsWindow::updateButtons);
    // A double click goes straight to the export without passing the button, so exportSelected()
    // checks the session itself.
    connect(SessionTable, &QTableWidget::cellDoubleClicked, this, &SessionsWindow::exportSelected);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ExportSessionCsv);
    buttons->addWidget(DeleteSession);
    buttons->addWidget(refresh);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SessionTable, 1);
    layout->addWidget(SessionFolder);
    layout->addLayout(buttons);
    // Nothing is selected yet, so both buttons start disabled.
    updateButtons();
}

void SessionsWindow::showOver(QWidget *owner)
{
    ensureBuilt();
    showOverOwner(*this, owner, !isVisible());
}

void SessionsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
    // The timer runs only while the window is visible, so a recording announced while it was
    // hidden begins to be followed here.
    followRecording();
}

void SessionsWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    followRecording();
}

void SessionsWindow::setRecordingFile(const QString &path)
{
    // Made absolute because isRecording() compares paths as plain text. An empty path means that
    // no recording is under way.
    m_recordingFile = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (isVisible())
        refresh();
    followRecording();
}

// The one place that starts or stops the timer. It is called whenever visibility or the recording
// file changes, and calling it again only restarts the interval.
void SessionsWindow::followRecording()
{
    if (isVisible() && !m_recordingFile.isEmpty())
        RefreshTimer->start();
    else
        RefreshTimer->stop();
}

bool SessionsWindow::isRecording(const SessionSummary &session) const
{
    return !m_recordingFile.isEmpty() && session.path == m_recordingFile;
}

void SessionsWindow::refresh()
{
    ensureBuilt();
    // The path is copied before m_sessions is replaced, since selected() points into the old list
    // and row numbers may shift when files come or go.
    const QString keep = selected() ? selected()->path : QString();
    m_sessions = listSessions(m_folder);
    SessionTable->setRowCount(static_cast<int>(m_sessions.size()));
    // The first row is the fallback when nothing was selected or the selected file has gone; -1
    // marks an empty list, where no row can be selected.
    int reselect = m_sessions.empty() ? -1 : 0;
    for (int row = 0; row < static_cast<int>(m_sessions.size()); ++row) {
        showRow(row);
        if (m_sessions[static_cast<std::size_t>(row)].path == keep)
            reselect = row;
    }
    if (reselect >= 0)
        SessionTable->selectRow(reselect);
    updateButtons();
}

void SessionsWindow::showRow(int row)
{
    const SessionSummary &s = m_sessions[static_cast<std::size_t>(row)];
    const QLocale locale;
    // The demo mark takes precedence over a serial number, so a demo session shows no number even
    // if it has one.
    QString controller = s.demo                       ? tr("демо")
                         : s.serialNumber.has_value() ? tr("№ %1").arg(*s.serialNumber)
                                                      : tr("нет данных");
    if (isRecording(s))
        controller += tr(" (идёт запись)");
    SessionTable->setItem(row, StartColumn, cell(locale.toString(s.started, QLocale::ShortFormat)));
    SessionTable->setItem(row, ControllerColumn, cell(controller));
    // For a file with a problem the duration cell says that it cannot be read, and the tooltip
    // below carries the reason.
    SessionTable->setItem(row, DurationColumn,
                          cell(s.problem.isEmpty() ? durationText(s.durationMs) : tr("файл не читается"),
                               Qt::AlignRight | Qt::AlignVCenter));
    SessionTable->setItem(row, SizeColumn,
                          cell(locale.formattedDataSize(s.sizeBytes, 1, QLocale::DataSizeTraditionalFormat),
                               Qt::AlignRight | Qt::AlignVCenter));
    const QString tip =
        QDir::toNativeSeparators(s.path) + (s.problem.isEmpty() ? QString() : QLatin1Char('\n') + s.problem);
    // Runs after all four cells are set, because item() returns null for a cell that has none. A
    // repeated call for the same row replaces the items, and the table deletes the old ones.
    for (int c = 0; c < ColumnCount; ++c)
        SessionTable->item(row, c)->setToolTip(tip);
}

// Once a second while a session is recorded: only its row is read again
// (the folder may hold hundreds of sessions), the whole list only until
// the writer has made its file.
void SessionsWindow::refreshRecording()
{
    for (std::size_t row = 0; row < m_sessions.size(); ++row) {
        if (isRecording(m_sessions[row])) {
            // Reads only this file again and replaces its entry in place, so the row numbers and
            // the selection stay as they were.
            m_sessions[row] = summarizeSession(m_sessions[row].path);
            showRow(static_cast<int>(row));
            return;
        }
    }
    refresh();
}

// Null when nothing is selected. The pointer is good only until m_sessions is replaced, so callers
// that open a dialog copy the path first.
const SessionSummary *SessionsWindow::selected() const
{
    const QList<QTableWidgetSelectionRange> ranges = SessionTable->selectedRanges();
    if (ranges.isEmpty())
        return nullptr;
    const auto row = static_cast<std::size_t>(ranges.constFirst().topRow());
    // The bounds check covers moments when the table and the list differ in length, as during
    // refresh(), where the list is replaced before the row count is changed.
    return row < m_sessions.size() ? &m_sessions[row] : nullptr;
}

void SessionsWindow::updateButtons()
{
    const SessionSummary *session = selected();
    // A session that cannot be read can still be deleted, but not exported.
    ExportSessionCsv->setEnabled(session && session->problem.isEmpty());
    DeleteSession->setEnabled(session != nullptr);
}

QString SessionsWindow::describe(const SessionSummary &session) const
{
    return tr("%1, %2").arg(QLocale().toString(session.started, QLocale::ShortFormat),
                            QFileInfo(session.path).fileName());
}

void SessionsWindow::exportSelected()
{
    const SessionSummary *session = selected();
    if (!session || !session->problem.isEmpty())
        return;
    // Copied because a refresh that runs while a dialog is open may replace the list that session
    // points into.
    const QString sessionPath = session->path;
    const QString path = askSavePath(this, "SessionExportDialog", tr("Экспорт сеанса в CSV"),
                                     QFileInfo(sessionPath).completeBaseName() + QStringLiteral(".csv"),
                                     {{tr("Текст CSV (*.csv)"), QStringLiteral("csv")}});
    if (path.isEmpty())
        return;

    QProgressDialog progress(tr("Экспорт сеанса..."), tr("Отмена"), 0, 1, this);
    prepareExportProgress(progress, "SessionExportProgress", windowTitle());
    QString error;
    // The callback returns false once Cancel has been pressed. The total is raised to at least 1,
    // because a progress dialog with the range 0 to 0 shows a busy indicator instead of a share
    // done.
    const bool written = exportSessionCsv(
        sessionPath, path,
        [&progress](qint64 done, qint64 total) {
            // The dialog counts in int; a session stays far below its range.
            progress.setMaximum(static_cast<int>(std::max<qint64>(total, 1)));
            progress.setValue(static_cast<int>(done));
            return !progress.wasCanceled();
        },
        &error);
    progress.reset();
    if (!written) {
        showWindowModalMessage(this, QMessageBox::Warning, tr("Ошибка"), error);
        return;
    }
    showWindowModalMessage(this, QMessageBox::Information, tr("Информация"),
                           tr("Сеанс выгружен:\n%1 (значения)\n%2 (события)")
                               .arg(QDir::toNativeSeparators(path),
                                    QDir::toNativeSeparators(eventsCsvPathFor(path))));
}

void SessionsWindow::deleteSelected()
{
    const SessionSummary *session = selected();
    if (!session)
        return;
    // The file being recorded is refused before any question is asked, since the writer still has
    // it in use.
    if (isRecording(*session)) {
        showWindowModalMessage(this, QMessageBox::Information, tr("Информация"),
                               tr("Этот сеанс сейчас записывается. Остановите запись, чтобы удалить его."));
        return;
    }
    // Both the path and the question's text are taken before the question opens; after it only the
    // copied path is used, as the list may have changed meanwhile.
    const QString path = session->path;
    // A file gone is gone: Enter keeps it.
    QMessageBox question(QMessageBox::Question, tr("Удаление записи"),
                         tr("Удалить запись сеанса %1?\nФайл будет удалён безвозвратно.").arg(describe(*session)),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    question.setWindowModality(Qt::WindowModal);
    // Whatever the answer, anything other than Yes leaves the file in place.
    if (question.exec() != QMessageBox::Yes)
        return;
    QString error;
    if (!deleteSessionFile(path, &error))
        showWindowModalMessage(this, QMessageBox::Warning, tr("Ошибка"), error);
    // Runs after a failed deletion as well, so the table shows what the folder now holds. If the
    // file is gone, the selection falls back to the first row.
    refresh();
}

} // namespace vepe
