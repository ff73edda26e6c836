/*
 * Shows the measurement base in a grid, either as the list of groups or as the records of one
 * group, and carries out the operator's additions, deletions, renames, exports and imports.
 * Showing the window opens the base and hiding it closes it. m_recordsShown tells which listing
 * the grid holds: BaseReload() and showRecords() set it, and the toolbar and the handlers go by
 * it. A handler that has changed the base calls one of those two, so the grid is read anew and not
 * patched.
 */
#include "sensorbase/sensor_base_window.h"

#include "base/console_settings.h"
#include "sensorbase/base_table_model.h"
#include "sensorbase/column_captions.h"
#include "sensorbase/connection_dialog.h"
#include "sensorbase/grid_export.h"
#include "sensorbase/mdb_import.h"
#include "sensorbase/measurement_entry.h"
#include "sensorbase/toolbar_icons.h"
#include "widgets/named.h"
#include "widgets/export_dialogs.h"
#include "widgets/window_modal_message.h"
#include "widgets/window_placement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QSettings>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vepe {

namespace {

constexpr int kWidth = 820;
constexpr int kHeight = 560;
constexpr int kNumberEditWidth = 110;
constexpr int kMarkEditWidth = 160;
// A long comment does not push the other columns out of sight; its whole
// text is in the cell's tool tip.
constexpr int kMaxColumnWidth = 260;

// Tells the progress dialog how far a long export is.
class ProgressDialogFeed : public ExportProgress
{
public:
    explicit ProgressDialogFeed(QProgressDialog &dialog) : m_dialog(dialog) {}
    void exportStarted(int rows) override
    {
        // A range of 0 to 0 would turn the bar into a busy indicator, so an export without rows
        // gets 0 to 1.
        m_dialog.setRange(0, std::max(rows, 1));
        m_dialog.setValue(0);
    }
    bool exportAdvanced(int rowsDone) override
    {
        // A modal QProgressDialog processes events inside setValue(), which lets a click on the
        // cancel button arrive before wasCanceled() is asked. The value must therefore be set
        // first.
        m_dialog.setValue(rowsDone);
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog &m_dialog;
};

// Shows the wait cursor while something blocks the window.
class WaitCursor
{
public:
    // Override cursors form a stack, so each set needs exactly one restore; that is why copying is
    // deleted. Callers keep the object in a block of its own, so the normal cursor is back before
    // a message box opens.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

SensorBaseWindow::SensorBaseWindow(QWidget *parent) : BuiltOnFirstShow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FIndSense"));
    setWindowTitle(tr("База обмеров"));
    // The model exists from construction on, unlike the grid, so shownTable() can be called before
    // the window is built.
    m_model = new BaseTableModel(this);
    resize(kWidth, kHeight);
}

SensorBaseWindow::~SensorBaseWindow() = default;

void SensorBaseWindow::build()
{
    // Built on the first show: the base opens only then as well.
    buildMenu();
    buildToolBar();

    DBGrid = named(new QTableView, "DBGrid");
    DBGrid->setAccessibleName(tr("Записи базы обмеров"));
    DBGrid->setModel(m_model);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setAlternatingRowColors(true);
    DBGrid->setWordWrap(false);
    DBGrid->verticalHeader()->hide();
    DBGrid->verticalHeader()->setDefaultSectionSize(DBGrid->fontMetrics().height() + 8);
    DBGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(DBGrid, &QTableView::clicked, this, &SensorBaseWindow::gridCellClicked);
    // A double click first copies the row into the edits and then opens its group. While records
    // are shown it reads the group of that row again.
    connect(DBGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        gridCellClicked(index);
        showSelectedGroup();
    });

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(buildInput());
    layout->addWidget(buildValues());
    layout->addWidget(DBGrid, 1);
    setCentralWidget(central);

    StBar = named(new QStatusBar, "StBar");
    StBar->setAccessibleName(tr("Состояние базы"));
    m_statusPanel = named(new QLabel, "StBarPanel");
    m_locationPanel = named(new QLabel, "StBarLocation");
    m_locationPanel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_statusPanel->setContentsMargins(6, 0, 6, 0);
    m_locationPanel->setContentsMargins(6, 0, 6, 0);
    StBar->addWidget(m_statusPanel, 1);
    StBar->addPermanentWidget(m_locationPanel);
    setStatusBar(StBar);

    updateValues();
    updateStatus();
    updateToolBar();
}

void SensorBaseWindow::buildMenu()
{
    menuBar()->setAccessibleName(tr("Меню базы обмеров"));
    QMenu *menu = menuBar()->addMenu(tr("База"));
    menu->setObjectName(QStringLiteral("BaseMenu"));
    m_connectionAction = menu->addAction(tr("Подключение..."));
    m_connectionAction->setObjectName(QStringLiteral("BaseConnectionAction"));
    connect(m_connectionAction, &QAction::triggered, this, &SensorBaseWindow::openConnectionDialog);
    // Created without a text: updateImportAction() supplies it, at the end of this method and each
    // time the menu is about to open. Installing mdbtools while the window is up therefore shows
    // at the next opening of the menu.
    m_importAction = menu->addAction(QString());
    m_importAction->setObjectName(QStringLiteral("ImportAccessAction"));
    connect(m_importAction, &QAction::triggered, this, &SensorBaseWindow::importAccessBase);
    connect(menu, &QMenu::aboutToShow, this, &SensorBaseWindow::updateImportAction);
    updateImportAction();
}

void SensorBaseWindow::buildToolBar()
{
    JvToolBar1 = named(new QToolBar, "JvToolBar1");
    JvToolBar1->setAccessibleName(tr("Действия с базой"));
    JvToolBar1->setMovable(false);
    JvToolBar1->setFloatable(false);
    JvToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    JvToolBar1->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, JvToolBar1);
    const QColor ink = palette().color(QPalette::ButtonText);

    // Builds one tool button, connects it and appends it to the bar, so the order of the calls
    // below is the order on screen. The handler is a member function without arguments; the
    // checked flag of clicked() is dropped.
    auto button = [this](const char *name, const QIcon &icon, const QString &text, const QString &tip,
                         void (SensorBaseWindow::*handler)()) {
        auto *b = named(new QToolButton, name);
        b->setIcon(icon);
        b->setText(text);
        b->setToolTip(tip);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, handler);
        JvToolBar1->addWidget(b);
        return b;
    };
    BList = button("BList", sensor_icons::groupList(ink), tr("Группы"), tr("Показать список групп"),
                   &SensorBaseWindow::showGroupList);
    BFilter = button("BFilter", sensor_icons::openGroup(ink), tr("Открыть"), tr("Показать записи выбранной группы"),
                     &SensorBaseWindow::showSelectedGroup);
    BEdit = button("BEdit", sensor_icons::rename(ink), tr("Переименовать"),
                   tr("Дать выбранной группе комментарий и пометку из полей ввода"), &SensorBaseWindow::renameSelectedGroup);
    BDeleteGroop = button("BDeleteGroop", sensor_icons::deleteGroup(ink), tr("Удалить группу"),
                          tr("Удалить все записи выбранной группы"), &SensorBaseWindow::deleteSelectedGroup);
    JvToolBar1->addSeparator();
    BAdd = button("BAdd", sensor_icons::add(ink), tr("Добавить"),
                  tr("Добавить обмер с текущими значениями VAR и CONST (Enter)"), &SensorBaseWindow::addMeasurement);
    BDelete = button("BDelete", sensor_icons::deleteRecord(ink), tr("Удалить"), tr("Удалить выбранную запись"),
                     &SensorBaseWindow::deleteMeasurement);
    JvToolBar1->addSeparator();
    BExcrll = button("BExcrll", sensor_icons::exportTable(ink), tr("Экспорт"),
                     tr("Сохранить строки таблицы в файл .xlsx или .csv"), &SensorBaseWindow::exportListing);
}

QGroupBox *SensorBaseWindow::buildInput()
{
    GroupBox1 = named(new QGroupBox(tr("Ввод данных")), "GroupBox1");
    LETempInt1 = named(new QLineEdit(QStringLiteral("0")), "LETempInt1");
    LETempInt2 = named(new QLineEdit(QStringLiteral("0")), "LETempInt2");
    LETempStr3 = named(new QLineEdit, "LETempStr3");
    EComment = named(new QLineEdit, "EComment");
    LETempStr3->setPlaceholderText(tr("Пометка"));
    LETempStr3->setToolTip(tr("Пометка"));
    EComment->setPlaceholderText(tr("Комментарий"));
    EComment->setToolTip(tr("Комментарий"));
    LETempInt1->setFixedWidth(kNumberEditWidth);
    LETempInt2->setFixedWidth(kNumberEditWidth);
    LETempStr3->setFixedWidth(kMarkEditWidth);

    auto *grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    // One entry per column of the form: the label stands in row 0 and its edit in row 1. The
    // captions come from ColumnCaptions under the names the base uses for its columns.
    const struct
    {
        QLineEdit *edit;
        const char *labelName;
        QString caption;
    } fields[] = {{LETempInt1, "LETempInt1Label", ColumnCaptions::caption(QLatin1String(column::kTempInt1))},
                  {LETempInt2, "LETempInt2Label", ColumnCaptions::caption(QLatin1String(column::kTempInt2))},
                  {LETempStr3, "LETempStr3Label", ColumnCaptions::caption(QLatin1String(column::kTempStr3))},
                  {EComment, "ECommentLabel", ColumnCaptions::caption(QLatin1String(column::kComment))}};
    int column = 0;
    for (const auto &field : fields) {
        auto *label = named(new QLabel(field.caption), field.labelName);
        label->setBuddy(field.edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(field.edit, 1, column);
        // Enter in any of the four edits adds the measurement.
        connect(field.edit, &QLineEdit::returnPressed, this, &SensorBaseWindow::addMeasurement);
        ++column;
    }
    // Column 3 is the comment, the one edit without a fixed width, so it takes the space that is
    // left.
    grid->setColumnStretch(3, 1);
    return GroupBox1;
}

QWidget *SensorBaseWindow::buildValues()
{
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(8);
    LVar = named(new QLabel(tr("Значение VAR")), "LVar");
    LConst = named(new QLabel(tr("Значение CONST")), "LConst");
    LVarConst = named(new QLabel(tr("Значение VAR || CONST")), "LVarConst");
    LVVar = named(new QLabel(QStringLiteral("0")), "LVVar");
    LVConst = named(new QLabel(QStringLiteral("0")), "LVConst");
    LVVarConst = named(new QLabel(QStringLiteral("0")), "LVVarConst");
    const std::pair<QLabel *, QLabel *> pairs[] = {{LVar, LVVar}, {LConst, LVConst}, {LVarConst, LVVarConst}};
    bool first = true;
    for (const auto &[caption, value] : pairs) {
        if (!first)
            row->addSpacing(24);
        first = false;
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        // Measured after the bold font is set, since bold digits can be wider. The reserve of
        // eight characters keeps the captions to the right from shifting as the values change; a
        // longer value still widens its label.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")));
        row->addWidget(caption);
        row->addWidget(value);
    }
    row->addStretch();
    return panel;
}

// The values are stored before anything is drawn, so they may arrive before the window is built.
// addMeasurement() takes them from these members and not from the labels.
void SensorBaseWindow::setShownAmplitudes(std::int32_t varHundredths, std::int32_t constHundredths)
{
    m_varHundredths = varHundredths;
    m_constHundredths = constHundredths;
    updateValues();
}

void SensorBaseWindow::setVarConstRatio(double ratio)
{
    // The rounded ratio is what is kept, so a new record holds the same number the operator sees:
    // 1.23456 is shown as 1.2350 and added as 1.235.
    m_ratio = shownRatio(ratio);
    updateValues();
}

void SensorBaseWindow::updateValues()
{
    if (!built())
        return; // shown once built
    LVVar->setText(amplitudeText(m_varHundredths, locale()));
    LVConst->setText(amplitudeText(m_constHundredths, locale()));
    LVVarConst->setText(ratioText(m_ratio, locale()));
}

// m_placed is set only when there is an owner, because the && stops before the exchange otherwise.
// A first showing without an owner thus does not use up the centring.
void SensorBaseWindow::showOver(QWidget *owner)
{
    ensureBuilt();
    // Centred the first time only: later it opens where it was left.
    showOverOwner(*this, owner, owner && !std::exchange(m_placed, true));
}

const BaseTable &SensorBaseWindow::shownTable() const
{
    return m_model->table();
}

void SensorBaseWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Only a show made by the program opens the base; hideEvent() makes the same
    // distinction before closing it.
    if (!event->spontaneous())
        openBase();
}

void SensorBaseWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous())
        closeBase();
}

// Checks the server whenever the window becomes active, so a lost connection is noticed before the
// operator's next action. A failure here shows in the status bar and the toolbar, without a
// message box.
void SensorBaseWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // SQLite needs no such check. A PostgreSQL base that is neither open nor away is not retried
    // here either; the group list button connects it.
    if (m_base.location().kind != BaseLocation::Kind::PostgreSQL || (!m_base.isOpen() && !m_base.isServerAway()))
        return;
    // Read before ensureOpen(), which can change it. The listing is read again only on the step
    // from away to open, not at every activation.
    const bool wasAway = m_base.isServerAway();
    {
        WaitCursor wait;
        m_base.ensureOpen();
    }
    updateStatus();
    updateToolBar();
    // Back again: what the grid shows may have changed meanwhile.
    if (wasAway && m_base.isOpen()) {
        // EComment names the group to read again; showSelectedGroup() put the comment there when
        // it opened the records.
        if (m_recordsShown)
            showRecords(EComment->text());
        else
            BaseReload();
    }
}

void SensorBaseWindow::openBase()
{
    connectBase();
    if (!m_base.isOpen()) {
        // After the window is up, so that the message stands over it.
        const QString error = m_base.errorText();
        // The text is copied into the lambda because errorText() may hold something else by the
        // time it runs. The window may also have been hidden meanwhile, hence the visibility
        // check; with this as context, the call is dropped if the window is destroyed.
        QTimer::singleShot(0, this, [this, error] {
            if (isVisible())
                reportError(error);
        });
    }
}

void SensorBaseWindow::closeBase()
{
    m_base.close();
    showTable({});
    updateStatus();
    updateToolBar();
}

void SensorBaseWindow::connectBase()
{
    // The location is loaded from the settings at every connection, so a stored change takes
    // effect without a new window.
    connectTo(loadBaseLocation(*openConsoleSettings()));
}

// Opens location and fills the grid with its groups, or empties the grid when that fails. It does
// not report the failure: the caller decides whether a message is due, and errorText() still holds
// the reason.
bool SensorBaseWindow::connectTo(const BaseLocation &location)
{
    {
        WaitCursor wait;
        m_base.open(location);
    }
    updateStatus();
    // BaseReload() itself connects when the base is closed and so comes back here. Calling it only
    // for an open base keeps the two from calling each other without end.
    if (m_base.isOpen())
        BaseReload();
    else
        showTable({});
    updateToolBar();
    return m_base.isOpen();
}

void SensorBaseWindow::updateStatus()
{
    m_statusPanel->setText(m_base.statusText());
    m_statusPanel->setToolTip(m_base.isOpen() ? QString() : m_base.errorText());
    // With no folder, host or database set there is no location to describe, and the panel stays
    // blank.
    m_locationPanel->setText(m_base.location().folder.isEmpty() && m_base.location().host.isEmpty()
                                     && m_base.location().database.isEmpty()
                                 ? QString()
                                 : describeLocation(m_base.location()));
}

void SensorBaseWindow::updateToolBar()
{
    // A server that went away is tried again by the next action.
    const bool connected = m_base.isOpen() || m_base.isServerAway();
    // Stays enabled even without a connection, because BaseReload() behind it connects a closed
    // base: this is the way to try again by hand.
    BList->setEnabled(true);
    // Opening, renaming and deleting a group need the group list in the grid, deleting a record
    // needs the records. The handlers that delete or rename check m_recordsShown themselves as
    // well.
    BFilter->setEnabled(connected && !m_recordsShown);
    BEdit->setEnabled(connected && !m_recordsShown);
    BDeleteGroop->setEnabled(connected && !m_recordsShown);
    BDelete->setEnabled(connected && m_recordsShown);
    BAdd->setEnabled(connected);
    BExcrll->setEnabled(connected);
}

void SensorBaseWindow::reportError(const QString &text)
{
    // A failure may have been the server's going away: the status says so.
    updateStatus();
    updateToolBar();
    showWindowModalMessage(this, QMessageBox::Critical, tr("Ошибка"), text);
}

void SensorBaseWindow::showTable(const BaseTable &table)
{
    updateStatus();
    m_model->setTable(table);
    DBGrid->resizeColumnsToContents();
    QHeaderView *header = DBGrid->horizontalHeader();
    // The last column stretches to the edge; the others keep to the limit.
    for (int column = 0; column + 1 < header->count(); ++column)
        header->resizeSection(column, std::min(header->sectionSize(column), kMaxColumnWidth));
    // Makes the first row current, so the toolbar has a row to act on without a click. This does
    // not emit clicked(), so gridCellClicked() does not run and the edits keep their texts.
    if (m_model->rowCount() > 0)
        DBGrid->setCurrentIndex(m_model->index(0, 0));
}

int SensorBaseWindow::currentRow() const
{
    const QModelIndex index = DBGrid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

// Fills the grid with the group list. A closed base is connected first, and connectTo() then calls
// this method again once the base is open; a failure to connect shows in the status bar only.
void SensorBaseWindow::BaseReload()
{
    if (!m_base.isOpen()) {
        connectBase();
        return;
    }
    const std::optional<BaseTable> groups = m_base.groups();
    m_recordsShown = false;
    if (groups)
        showTable(*groups);
    else
        reportError(m_base.errorText());
    updateToolBar();
}

void SensorBaseWindow::showRecords(const QString &comment)
{
    const std::optional<BaseTable> records = m_base.records(comment);
    m_recordsShown = true;
    if (records)
        showTable(*records);
    else
        reportError(m_base.errorText());
    updateToolBar();
}

void SensorBaseWindow::showGroupList()
{
    // The comment is cleared afterwards because no group is open any more; the mark and the two
    // numbers stay for the next entry.
    BaseReload();
    EComment->clear();
}

void SensorBaseWindow::showSelectedGroup()
{
    const int row = currentRow();
    if (row < 0 || !m_base.isOpen())
        return;
    // Taken as a copy, because showRecords() replaces the table the row belongs to. The edit
    // receives it as well, since later reloads take the group's name from there.
    const QString comment = shownTable().value(row, column::kComment).toString();
    EComment->setText(comment);
    showRecords(comment);
}

void SensorBaseWindow::gridCellClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    EComment->setText(shownTable().value(index.row(), column::kComment).toString());
    // The group list has no mark column, so value() would give a null there and a click would wipe
    // the mark typed for renameSelectedGroup().
    if (m_recordsShown)
        LETempStr3->setText(shownTable().value(index.row(), column::kTempStr3).toString());
}

void SensorBaseWindow::addMeasurement()
{
    // Needed although the button is disabled without a connection: Enter in the edits comes here
    // too. A server that is away is let through, as the base connects again on its next operation.
    if (!m_base.isOpen() && !m_base.isServerAway()) {
        reportError(m_base.errorText().isEmpty() ? tr("База обмеров не подключена.") : m_base.errorText());
        return;
    }
    MeasurementEntry entry;
    entry.varHundredths = m_varHundredths;
    entry.constHundredths = m_constHundredths;
    entry.varConst = m_ratio;
    entry.comment = EComment->text();
    entry.tempInt1 = LETempInt1->text();
    entry.tempInt2 = LETempInt2->text();
    entry.tempStr3 = LETempStr3->text();
    QString error;
    QString field;
    const std::optional<Measurement> measurement =
        MeasurementCheck::measurement(entry, QDateTime::currentDateTime(), locale(), &error, &field);
    if (!measurement) {
        reportError(error);
        // field names the column that was refused; TempInt1 is the remaining case. The focus moves
        // once the message is closed, with the text selected so that typing replaces it.
        QLineEdit *wrong = field == QLatin1String("TempInt2") ? LETempInt2
                           : field == QLatin1String("Coment")  ? EComment
                           : field == QLatin1String("TempStr3") ? LETempStr3
                                                                : LETempInt1;
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    // On any failure the form keeps what the operator typed.
    if (!m_base.add(*measurement)) {
        reportError(m_base.errorText());
        return;
    }
    // Shows the group the record went into, whichever listing was in the grid before. The two
    // numbers then return to 0, while comment and mark stay for a series of measurements in the
    // same group.
    showRecords(entry.comment);
    LETempInt1->setText(QStringLiteral("0"));
    LETempInt2->setText(QStringLiteral("0"));
    LETempInt1->setFocus();
    LETempInt1->selectAll();
}

void SensorBaseWindow::deleteMeasurement()
{
    const int row = currentRow();
    if (row < 0 || !m_recordsShown)
        return;
    // Read before the question is asked, so the answer applies to the record that was current at
    // that moment. Without an id there is nothing to delete by, and the method ends silently.
    const QVariant id = shownTable().value(row, column::kId);
    if (!id.isValid())
        return;
    if (showWindowModalMessage(this, QMessageBox::Warning, tr("Предупреждение"), tr("Удалить поле?"),
                               QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!m_base.deleteRecord(id.toLongLong())) {
        reportError(m_base.errorText());
        return;
    }
    showRecords(EComment->text());
}

void SensorBaseWindow::deleteSelectedGroup()
{
    const int row = currentRow();
    // The current row stands for a group only in the group list; with records in the grid it would
    // be a single measurement.
    if (row < 0 || m_recordsShown)
        return;
    if (showWindowModalMessage(this, QMessageBox::Warning, tr("Предупреждение"), tr("Удалить группу?"),
                               QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const QString comment = shownTable().value(row, column::kComment).toString();
    if (!m_base.deleteGroup(comment)) {
        reportError(m_base.errorText());
        return;
    }
    BaseReload();
}

void SensorBaseWindow::renameSelectedGroup()
{
    const int row = currentRow();
    if (row < 0 || m_recordsShown)
        return;
    // The old comment comes from the grid row, the new one from the edit. A click on a group
    // copies its comment into the edit, ready to be changed. There is no question first, and a
    // comment that exists already merges the two groups.
    const QString oldComment = shownTable().value(row, column::kComment).toString();
    if (!m_base.renameGroup(oldComment, EComment->text(), LETempStr3->text())) {
        reportError(m_base.errorText());
        return;
    }
    BaseReload();
}

void SensorBaseWindow::exportListing()
{
    // Exports the rows the grid holds, without asking the base again. The ending of the chosen
    // path decides the format: "a.csv" gives CSV, another ending a spreadsheet.
    const QString path = askSavePath(this, "ExportDialog", tr("Экспорт таблицы"), QStringLiteral("Export.xlsx"),
                                     {{tr("Таблица (*.xlsx)"), QStringLiteral("xlsx")},
                                      {tr("Текст CSV (*.csv)"), QStringLiteral("csv")}});
    if (path.isEmpty())
        return;

    QProgressDialog progress(tr("Экспорт таблицы..."), tr("Отмена"), 0, 1, this);
    prepareExportProgress(progress, "ExportProgress", tr("База обмеров"));
    ProgressDialogFeed feed(progress);
    QString error;
    const bool written = GridExport::write(shownTable(), path, GridExport::formatFor(path), &feed, &error);
    // Closes the progress dialog before a message can open. A cancelled export also makes write()
    // return false, so it is reported through the same branch as a failure.
    progress.reset();
    if (!written) {
        reportError(error);
        return;
    }
    // The file is already written at this point, so a missing program to open it is only
    // information, not an error.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        showWindowModalMessage(this, QMessageBox::Information, tr("Информация"),
                               tr("Таблица сохранена в файл\n%1\nОткрыть его не удалось: в системе не задана "
                                  "программа для таких файлов.")
                                   .arg(QDir::toNativeSeparators(path)));
}

void SensorBaseWindow::openConnectionDialog()
{
    std::unique_ptr<QSettings> settings = openConsoleSettings();
    const BaseLocation previous = loadBaseLocation(*settings);
    BaseConnectionDialog dialog(this);
    dialog.setLocation(previous);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new base becomes the base only once it answered; until then the
    // one before stays, stored and open.
    const BaseLocation chosen = dialog.location();
    // connectTo() replaces the open base at once, so a failure leaves none open and the previous
    // one has to be connected again below. The settings are written only after success.
    if (connectTo(chosen)) {
        storeBaseLocation(*settings, chosen);
        return;
    }
    // Saved first, because connecting to the previous base changes errorText(), and the operator
    // needs the reason the new one failed.
    const QString error = m_base.errorText();
    settings.reset();
    connectTo(previous);
    reportError(error + QLatin1Char('\n') + tr("Прежняя база оставлена: %1").arg(describeLocation(previous)));
}

void SensorBaseWindow::updateImportAction()
{
    m_importAction->setText(MdbImport::findProgram().isEmpty()
                                ? tr("Импорт базы Access (нужен пакет mdbtools)...")
                                : tr("Импорт базы Access (ControlValue.mdb)..."));
}

// Works in stages: find the program, check the base, choose the file, read it whole, ask, and only
// then add. Until the operator agrees, nothing has been written to the base.
void SensorBaseWindow::importAccessBase()
{
    const QString program = MdbImport::findProgram();
    if (program.isEmpty()) {
        showWindowModalMessage(this, QMessageBox::Information, tr("Информация"), MdbImport::installHint());
        return;
    }
    if (!m_base.isOpen() && !m_base.isServerAway()) {
        reportError(m_base.errorText().isEmpty() ? tr("База обмеров не подключена.") : m_base.errorText());
        return;
    }
    QFileDialog dialog(this, tr("Импорт базы Access"), QDir::homePath());
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("База Access (*.mdb *.accdb)"), tr("Все файлы (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();

    QString error;
    std::optional<QList<ForeignRecord>> records;
    {
        WaitCursor wait;
        // The whole file is read before the question, so the question can give the number of
        // records and an unreadable file ends here.
        records = MdbImport::read(program, path, &error);
    }
    if (!records) {
        reportError(error);
        return;
    }
    if (showWindowModalMessage(this, QMessageBox::Question, tr("Предупреждение"),
                               tr("Добавить в базу обмеров записи из файла\n%1?\nЗаписей в файле: %2.")
                                   .arg(QDir::toNativeSeparators(path))
                                   .arg(records->size()),
                               QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    std::optional<int> added;
    QStringList skipped;
    {
        WaitCursor wait;
        // A failure of the base adds none of the records, so the import can be repeated without
        // duplicates. Records whose texts the base cannot take do not count as a failure; they are
        // collected in skipped.
        added = m_base.addForeign(*records, &skipped);
    }
    if (!added) {
        reportError(m_base.errorText());
        return;
    }
    BaseReload();
    QString report = tr("Добавлено записей: %1.").arg(*added);
    if (!skipped.isEmpty()) {
        // The first of them by name; the count says how many there are.
        constexpr qsizetype kNamed = 20;
        // Keeps the message box to a bounded height: of 25 skipped records, 20 are listed,
        // followed by "…", while the count above them still says 25.
        QStringList named = skipped.mid(0, kNamed);
        if (skipped.size() > kNamed)
            named << QStringLiteral("…");
        report += QLatin1Char('\n') + tr("Не добавлено записей: %1.").arg(skipped.size()) + QLatin1Char('\n')
                  + named.join(QLatin1Char('\n'));
    }
    showWindowModalMessage(this, skipped.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                           skipped.isEmpty() ? tr("Информация") : tr("Предупреждение"), report);
}

} // namespace vepe
