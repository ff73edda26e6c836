// The sensor base window, driven by its controls' names on an SQLite base
// in a temporary folder: the two views and the tool bar, adding with Enter,
// refusals, deleting with its question, renaming, the export, the import
// and the connection dialog.

#include "base/console_settings.h"
#include "modal_answers.h"
#include "sensorbase/base_location.h"
#include "sensorbase/connection_dialog.h"
#include "sensorbase/sensor_base_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace vepe;
using namespace vepe::test;

namespace {

// Times count from 10:00 on 5 March 2024, so record("A", 2) is dated 10:02. Giving each record its
// own minute fixes their order by time.
Measurement record(const QString &comment, int minutes, double var = 1.0, const QString &mark = {})
{
    Measurement m;
    m.var = var;
    m.constant = 2.0;
    m.comment = comment;
    m.at = QDateTime(QDate(2024, 3, 5), QTime(10, 0)).addSecs(60 * minutes);
    m.tempStr3 = mark;
    return m;
}

// Catches what the window asks the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // It has to be a slot, since QDesktopServices calls its handler by method name through the
    // meta-object.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// Each test gets a new temporary folder, an empty settings group and a new window from init(), and
// cleanup() takes them down. Tests call showWindow() first, because showing is what opens the
// base, then seed() it and work the controls by object name.
class SensorBaseWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Declared after the folder, so that even without cleanup() the window would be destroyed
    // before the folder its base lies in.
    std::unique_ptr<SensorBaseWindow> window;
    OpenedUrls opened;
    // PATH as it was at the start; the import tests change it and cleanup() puts it back.
    QByteArray path;

    // Callers use the result at once without a null test, so the warning is what names a control
    // that was renamed or has another type.
    template <typename T>
    T *child(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    QString status() const { return child<QLabel>("StBarPanel")->text(); }

    // Reads the comment column of whichever view is shown: one entry per group in the group list,
    // one per record in the records view, where the same comment can therefore repeat.
    QStringList commentsShown() const
    {
        QStringList comments;
        const BaseTable &table = window->shownTable();
        for (int row = 0; row < table.rows.size(); ++row)
            comments << table.value(row, column::kComment).toString();
        return comments;
    }

    // Enabled tool buttons, by name.
    QStringList enabledButtons() const
    {
        // The result follows the order of this list, not that of the tool bar, so expected lists
        // must be written in the same order.
        QStringList names;
        for (const char *name : {"BList", "BFilter", "BEdit", "BDeleteGroop", "BAdd", "BDelete", "BExcrll"}) {
            if (child<QToolButton>(name)->isEnabled())
                names << QString::fromLatin1(name);
        }
        return names;
    }

    // Item views take mouse events on their viewport, and the cell's rectangle is in viewport
    // coordinates. The window must be shown and the row in sight, or the click lands elsewhere.
    void clickRow(int row)
    {
        auto *grid = child<QTableView>("DBGrid");
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Writes straight to the base behind the window's back, so the window must already be shown
    // for the base to be open. The reload afterwards makes the grid pick up the new rows.
    void seed(const QList<Measurement> &records)
    {
        for (const Measurement &m : records)
            QVERIFY2(window->base().add(m), qPrintable(window->base().errorText()));
        window->BaseReload();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The tests type and expect decimal commas, such as "20,5" and "12,05"; fixing the locale
        // keeps the machine's own settings from deciding that.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Takes over the opening of local files, so that the export test records the URL instead
        // of starting a spreadsheet program.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        path = qgetenv("PATH");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        // Both the folder and the settings are reset before the window is built, so that no
        // connection stored by an earlier test picks the base.
        setSensorBaseFolderForTests(folder->filePath(QStringLiteral("BASE")));
        std::unique_ptr<QSettings> settings = openConsoleSettings();
        settings->remove(QStringLiteral("SensorBase"));
        window = std::make_unique<SensorBaseWindow>();
        // The URL list belongs to the test object, not to the window, so it would otherwise carry
        // over between tests.
        opened.urls.clear();
    }

    void cleanup()
    {
        // The window goes first, while the folder with its open base file still exists; the folder
        // is removed last.
        window.reset();
        setSensorBaseFolderForTests(QString());
        qputenv("PATH", path);
        folder.reset();
    }

    void controlsAsDocumented()
    {
        showWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("База обмеров"));
        QCOMPARE(child<QGroupBox>("GroupBox1")->title(), QStringLiteral("Ввод данных"));
        // The number fields start with "0" rather than empty, because an empty one is refused when
        // a record is added.
        QCOMPARE(child<QLineEdit>("LETempInt1")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>("LETempInt2")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>("LETempStr3")->placeholderText(), QStringLiteral("Пометка"));
        QCOMPARE(child<QLineEdit>("EComment")->placeholderText(), QStringLiteral("Комментарий"));
        // Captions an engineer reads; the base keeps TempInt1, TempInt2, TempStr3.
        QCOMPARE(child<QLabel>("LETempInt1Label")->text(), QStringLiteral("Число 1"));
        QCOMPARE(child<QLabel>("LETempInt2Label")->text(), QStringLiteral("Число 2"));
        QCOMPARE(child<QLabel>("LETempStr3Label")->text(), QStringLiteral("Пометка"));
        QCOMPARE(child<QLabel>("ECommentLabel")->text(), QStringLiteral("Комментарий"));
        QCOMPARE(child<QLabel>("LVar")->text(), QStringLiteral("Значение VAR"));
        QCOMPARE(child<QLabel>("LConst")->text(), QStringLiteral("Значение CONST"));
        QCOMPARE(child<QLabel>("LVarConst")->text(), QStringLiteral("Значение VAR || CONST"));
        QCOMPARE(child<QLabel>("LVVar")->text(), QStringLiteral("0,00"));
        QCOMPARE(child<QLabel>("LVConst")->text(), QStringLiteral("0,00"));
        QCOMPARE(child<QLabel>("LVVarConst")->text(), QStringLiteral("0,0000"));
        auto *grid = child<QTableView>("DBGrid");
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(child<QWidget>("JvToolBar1"));
    }

    void showingConnectsAndListsTheGroups()
    {
        showWindow();
        QCOMPARE(status(), QStringLiteral("База данных: подключена"));
        // Showing the window on an empty folder creates both the BASE folder and the SQLite file
        // in it.
        QVERIFY(QFile::exists(folder->filePath(QStringLiteral("BASE/ControlValue.sqlite"))));
        QVERIFY(child<QLabel>("StBarLocation")->text().endsWith(QStringLiteral("ControlValue.sqlite")));
        // Three records make two groups. B was written first and has the earliest time, yet A is
        // listed first: the groups are sorted by comment.
        seed({record(QStringLiteral("B"), 0), record(QStringLiteral("A"), 1), record(QStringLiteral("A"), 2)});
        QCOMPARE(commentsShown(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(!window->recordsShown());
        // Hiding disconnects; showing again connects and lists anew.
        window->hide();
        // The base is open only while the window is shown, so code that uses window->base() has to
        // run between show and hide.
        QVERIFY(!window->base().isOpen());
        QCOMPARE(status(), QStringLiteral("База данных:"));
        showWindow();
        QVERIFY(window->base().isOpen());
        QCOMPARE(commentsShown(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }

    void theToolBarFollowsTheView()
    {
        showWindow();
        seed({record(QStringLiteral("A"), 0), record(QStringLiteral("B"), 1)});
        // The group view allows everything but deleting a single record; the records view below
        // drops filtering, renaming and deleting a group.
        const QStringList groupView{QStringLiteral("BList"),        QStringLiteral("BFilter"), QStringLiteral("BEdit"),
                                    QStringLiteral("BDeleteGroop"), QStringLiteral("BAdd"),    QStringLiteral("BExcrll")};
        const QStringList recordView{QStringLiteral("BList"), QStringLiteral("BAdd"), QStringLiteral("BDelete"),
                                     QStringLiteral("BExcrll")};
        QCOMPARE(enabledButtons(), groupView);
        // Row 1 is group B. The click puts its comment into EComment, and BFilter then opens that
        // group's records.
        clickRow(1);
        QTest::mouseClick(child<QToolButton>("BFilter"), Qt::LeftButton);
        QVERIFY(window->recordsShown());
        QCOMPARE(commentsShown(), QStringList({QStringLiteral("B")}));
        QCOMPARE(child<QLineEdit>("EComment")->text(), QStringLiteral("B"));
        QCOMPARE(enabledButtons(), recordView);
        QTest::mouseClick(child<QToolButton>("BList"), Qt::LeftButton);
        QVERIFY(!window->recordsShown());
        // Going back to the groups clears the comment, so the name of the group just left is not
        // carried into the next action.
        QCOMPARE(child<QLineEdit>("EComment")->text(), QString());
        QCOMPARE(enabledButtons(), groupView);
    }

    void aDoubleClickOpensTheGroup()
    {
        showWindow();
        seed({record(QStringLiteral("A"), 0), record(QStringLiteral("B"), 1), record(QStringLiteral("B"), 2)});
        auto *grid = child<QTableView>("DBGrid");
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        // A double click starts with a press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(window->recordsShown());
        QCOMPARE(commentsShown(), QStringList({QStringLiteral("B"), QStringLiteral("B")}));
    }

    void aClickInTheRecordsTakesCommentAndMark()
    {
        showWindow();
        // The two records differ in their marks, so the mark that appears in LETempStr3 tells
        // which row was taken.
        seed({record(QStringLiteral("A"), 0, 1.0, QStringLiteral("first")),
              record(QStringLiteral("A"), 1, 2.0, QStringLiteral("second"))});
        clickRow(0);
        QCOMPARE(child<QLineEdit>("EComment")->text(), QStringLiteral("A"));
        QCOMPARE(child<QLineEdit>("LETempStr3")->text(), QString()); // the group list has no marks
        QTest::mouseClick(child<QToolButton>("BFilter"), Qt::LeftButton);
        // Records are listed by time, so row 1 is the later one, marked "second".
        clickRow(1);
        QCOMPARE(child<QLineEdit>("LETempStr3")->text(), QStringLiteral("second"));
        QCOMPARE(child<QLineEdit>("EComment")->text(), QStringLiteral("A"));
    }

    // One row per edit field; the test body is the same and only the field that receives Enter
    // changes.
    void enterInAnyEditAdds_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("LETempInt1") << "LETempInt1";
        QTest::newRow("LETempInt2") << "LETempInt2";
        QTest::newRow("LETempStr3") << "LETempStr3";
        QTest::newRow("EComment") << "EComment";
    }
    void enterInAnyEditAdds()
    {
        QFETCH(QString, edit);
        showWindow();
        // Amplitudes are given in hundredths: 1205 is shown as "12,05" and stored as 12.05.
        window->setShownAmplitudes(1205, 1050);
        // The ratio is rounded to three decimals but shown with four: 1.147619 becomes 1.148,
        // shown as "1,1480". The record below must hold the rounded 1.148, the value the operator
        // saw.
        window->setVarConstRatio(1.147619);
        QCOMPARE(child<QLabel>("LVVar")->text(), QStringLiteral("12,05"));
        QCOMPARE(child<QLabel>("LVConst")->text(), QStringLiteral("10,50"));
        QCOMPARE(child<QLabel>("LVVarConst")->text(), QStringLiteral("1,1480"));
        child<QLineEdit>("EComment")->setText(QStringLiteral("Датчик 7"));
        child<QLineEdit>("LETempInt1")->setText(QStringLiteral("20,5"));
        child<QLineEdit>("LETempInt2")->setText(QStringLiteral("3"));
        child<QLineEdit>("LETempStr3")->setText(QStringLiteral("годен"));
        // The name comes from the data row as a QString, so findChild() is called directly instead
        // of child(), which takes a character literal.
        auto *target = window->findChild<QLineEdit *>(edit);
        target->setFocus();
        // A second of slack on either side lets the check hold even if the base keeps the time
        // without fractions of a second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QTest::keyClick(target, Qt::Key_Return);

        // Adding switches from the group list to the records of the comment just used, so the
        // single row shown is the new one.
        QVERIFY(window->recordsShown());
        const BaseTable &shown = window->shownTable();
        QCOMPARE(shown.rows.size(), 1);
        QCOMPARE(shown.value(0, column::kVar), QVariant(12.05));
        QCOMPARE(shown.value(0, column::kConst), QVariant(10.5));
        QCOMPARE(shown.value(0, column::kVarConst), QVariant(1.148));
        QCOMPARE(shown.value(0, column::kComment).toString(), QStringLiteral("Датчик 7"));
        QCOMPARE(shown.value(0, column::kTempInt1), QVariant(20.5));
        QCOMPARE(shown.value(0, column::kTempInt2), QVariant(3.0));
        QCOMPARE(shown.value(0, column::kTempStr3).toString(), QStringLiteral("годен"));
        const QDateTime at = shown.value(0, column::kDate).toDateTime();
        QVERIFY(at >= before && at <= QDateTime::currentDateTime().addSecs(1));
        // Ready for the next measurement.
        QCOMPARE(child<QLineEdit>("LETempInt1")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>("LETempInt2")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>("EComment")->text(), QStringLiteral("Датчик 7"));
        QCOMPARE(window->focusWidget(), child<QLineEdit>("LETempInt1"));
        QCOMPARE(enabledButtons(), QStringList({QStringLiteral("BList"), QStringLiteral("BAdd"),
                                                QStringLiteral("BDelete"), QStringLiteral("BExcrll")}));

        // Right after start (nothing shown yet) and with an empty comment.
        window->setShownAmplitudes(0, 0);
        window->setVarConstRatio(0.0);
        child<QLineEdit>("EComment")->clear();
        QTest::mouseClick(child<QToolButton>("BAdd"), Qt::LeftButton);
        // One row, not two: the empty comment is a group of its own and does not mix with "Датчик
        // 7". In the group list below it sorts first.
        QCOMPARE(window->shownTable().rows.size(), 1);
        QCOMPARE(window->shownTable().value(0, column::kVar), QVariant(0.0));
        QTest::mouseClick(child<QToolButton>("BList"), Qt::LeftButton);
        QCOMPARE(commentsShown(), QStringList({QString(), QStringLiteral("Датчик 7")}));
    }

    void aBadNumberAddsNothing_data()
    {
        QTest::addColumn<QString>("tempInt1");
        QTest::addColumn<QString>("tempInt2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // ModalAnswers records a message box as "title|text", so the expected strings hold both
        // parts around the bar.
        QTest::newRow("letters in TempInt1")
            << "abc" << "0"
            << "Ошибка|В поле TempInt1 не число: «abc».\nВведите число, например 0 или 12,5. Запись не добавлена."
            << "LETempInt1";
        QTest::newRow("empty TempInt2") << "1" << ""
                                        << "Ошибка|Поле TempInt2 пусто.\nВведите число, например 0 или 12,5. Запись "
                                           "не добавлена."
                                        << "LETempInt2";
    }
    void aBadNumberAddsNothing()
    {
        QFETCH(QString, tempInt1);
        QFETCH(QString, tempInt2);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        showWindow();
        // Group A starts with one record, so a count of one after the refused entry shows that
        // nothing was written.
        seed({record(QStringLiteral("A"), 0)});
        child<QLineEdit>("EComment")->setText(QStringLiteral("A"));
        child<QLineEdit>("LETempInt1")->setText(tempInt1);
        child<QLineEdit>("LETempInt2")->setText(tempInt2);
        // Queued before the key press, since the message is modal and has to be answered before
        // keyClick() returns.
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        // Enter is pressed in the comment field, not in the faulty one, so the focus check at the
        // end shows that the window itself moved the focus to the bad number.
        QTest::keyClick(child<QLineEdit>("EComment"), Qt::Key_Return);
        QVERIFY(answers.done());
        QCOMPARE(answers.seen, QStringList{message});
        QCOMPARE(window->base().records(QStringLiteral("A"))->rows.size(), 1);
        QVERIFY(!window->recordsShown());
        // The refused text stays in the field for the operator to correct.
        QCOMPARE(child<QLineEdit>("LETempInt1")->text(), tempInt1);
        QCOMPARE(window->focusWidget(), window->findChild<QLineEdit *>(focused));
    }

    void deletingARecordAsksFirst_data()
    {
        // The button travels as an int, which QTest can store without registering the enum; the
        // test casts it back.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<double>>("left");
        QTest::newRow("No keeps it") << int(QMessageBox::No) << QList<double>{1.0, 2.0, 3.0};
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << QList<double>{1.0, 3.0};
    }
    void deletingARecordAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QList<double>, left);
        showWindow();
        // The VAR values 1, 2 and 3 identify the records of group A. The record in group B is
        // there to show that a deletion does not reach other groups.
        seed({record(QStringLiteral("A"), 0, 1.0), record(QStringLiteral("A"), 1, 2.0), record(QStringLiteral("A"), 2, 3.0),
              record(QStringLiteral("B"), 3, 4.0)});
        clickRow(0);
        QTest::mouseClick(child<QToolButton>("BFilter"), Qt::LeftButton);
        // Row 1 holds VAR 2.0, so answering Yes must leave 1.0 and 3.0 in that order, and No all
        // three.
        clickRow(1);
        ModalAnswers answers;
        answers.press(QMessageBox::StandardButton(answer));
        QTest::mouseClick(child<QToolButton>("BDelete"), Qt::LeftButton);
        QVERIFY(answers.done());
        QCOMPARE(answers.seen, QStringList{QStringLiteral("Предупреждение|Удалить поле?")});
        QVERIFY(window->recordsShown());
        QList<double> vars;
        for (int row = 0; row < window->shownTable().rows.size(); ++row)
            vars << window->shownTable().value(row, column::kVar).toDouble();
        QCOMPARE(vars, left);
        QCOMPARE(window->base().records(QStringLiteral("B"))->rows.size(), 1);
    }

    void deletingTheLastRecordLeavesAnEmptyGrid()
    {
        showWindow();
        seed({record(QStringLiteral("A"), 0), record(QStringLiteral("B"), 1)});
        clickRow(0);
        QTest::mouseClick(child<QToolButton>("BFilter"), Qt::LeftButton);
        ModalAnswers answers;
        answers.press(QMessageBox::Yes);
        // No row is clicked after BFilter: the only record of the group must be taken as the
        // current one without it.
        QTest::mouseClick(child<QToolButton>("BDelete"), Qt::LeftButton);
        QVERIFY(window->recordsShown());
        // The view stays on the emptied group rather than jumping back to the list; only BList
        // shows that group A is gone.
        QCOMPARE(window->shownTable().rows.size(), 0);
        QTest::mouseClick(child<QToolButton>("BList"), Qt::LeftButton);
        QCOMPARE(commentsShown(), QStringList({QStringLiteral("B")}));
    }

    void deletingAGroupAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("No keeps it") << int(QMessageBox::No) << QStringList{"A", "B"};
        QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << QStringList{"A"};
    }
    void deletingAGroupAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        showWindow();
        // Group B has two records, so deleting it must remove more than the row the group list
        // shows for it.
        seed({record(QStringLiteral("A"), 0), record(QStringLiteral("B"), 1), record(QStringLiteral("B"), 2)});
        clickRow(1);
        ModalAnswers answers;
        answers.press(QMessageBox::StandardButton(answer));
        QTest::mouseClick(child<QToolButton>("BDeleteGroop"), Qt::LeftButton);
        QCOMPARE(answers.seen, QStringList{QStringLiteral("Предупреждение|Удалить группу?")});
        QCOMPARE(commentsShown(), left);
        QVERIFY(!window->recordsShown());
    }

    void renamingToAnExistingGroupMerges()
    {
        showWindow();
        seed({record(QStringLiteral("A"), 0), record(QStringLiteral("B"), 1), record(QStringLiteral("B"), 2)});
        // The click marks B as the group to rename. Changing EComment afterwards gives the new
        // name without changing which group is meant.
        clickRow(1);
        QCOMPARE(child<QLineEdit>("EComment")->text(), QStringLiteral("B"));
        child<QLineEdit>("EComment")->setText(QStringLiteral("A"));
        child<QLineEdit>("LETempStr3")->setText(QStringLiteral("объединено"));
        QTest::mouseClick(child<QToolButton>("BEdit"), Qt::LeftButton);
        QCOMPARE(commentsShown(), QStringList({QStringLiteral("A")}));
        // One record of A and two of B give three: a rename to a name in use joins the groups and
        // loses no record.
        QCOMPARE(window->base().records(QStringLiteral("A"))->rows.size(), 3);
    }

    void exportWritesTheShownRowsAndOpensTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        // An .xlsx file is a ZIP package, whose first bytes are "PK". The CSV is checked further:
        // the group list has just the columns Coment and Data, and group A comes first.
        QTest::newRow("xlsx") << "Export.xlsx" << QByteArray("PK");
        QTest::newRow("csv") << "Export.csv" << QByteArray("Coment,Data\nA,");
    }
    void exportWritesTheShownRowsAndOpensTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        showWindow();
        seed({record(QStringLiteral("A"), 0), record(QStringLiteral("B"), 1)});
        const QString target = folder->filePath(name);
        ModalAnswers answers;
        // Gives the path to the file dialog that BExcrll opens; the extension of the chosen name
        // decides the format that is written.
        answers.choose(target);
        QTest::mouseClick(child<QToolButton>("BExcrll"), Qt::LeftButton);
        QVERIFY(answers.done());
        QCOMPARE(answers.names, QStringList{QStringLiteral("ExportDialog")});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));
        // Exactly one URL: the file written is opened once, and nothing else is.
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(target)});
    }

    void importWithoutTheToolSaysWhatToInstall()
    {
        // PATH names a folder that is never created, so mdb-export is not found even on a machine
        // that has mdbtools.
        qputenv("PATH", QFile::encodeName(folder->filePath(QStringLiteral("no-bin"))));
        showWindow();
        auto *menu = window->menuBar()->findChild<QMenu *>(QStringLiteral("BaseMenu"));
        QVERIFY(menu);
        // The menu is not popped up here, so its signal is sent by hand before the caption is
        // read.
        emit menu->aboutToShow();
        auto *action = window->findChild<QAction *>(QStringLiteral("ImportAccessAction"));
        QCOMPARE(action->text(), QStringLiteral("Импорт базы Access (нужен пакет mdbtools)..."));
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        action->trigger();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("Информация|Для импорта базы Access нужна программа "
                                                          "mdb-export из пакета mdbtools.\nУстановите пакет "
                                                          "командой:\nsudo apt install mdbtools")});
    }

    void importTakesTheOldRecords()
    {
        // A stand-in for mdb-export on the PATH, printing an old table.
        const QString bin = folder->filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QFile script(bin + QStringLiteral("/mdb-export"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script ignores its arguments and prints two rows with the same comment. The quoted
        // 'END' stops the shell from expanding the text. In CSV a doubled quote stands for one, so
        // the comment reads: Старый; "датчик", with a semicolon and quotes to test the parser.
        script.write("#!/bin/sh\ncat <<'END'\n"
                     "Код,Var,Const,VarConst,Coment,Data,TempInt1,TempInt2,TempStr3\n"
                     "1,12.05,10.5,0,\"Старый; \"\"датчик\"\"\",\"2019-05-06 07:08:09\",0,0,\"\"\n"
                     "2,12.10,10.5,0,\"Старый; \"\"датчик\"\"\",\"2019-05-06 07:09:09\",0,0,\"\"\n"
                     "END\n");
        // Closing writes out the buffered text; the file must also not be open for writing when it
        // is run, or Linux refuses to start it.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script's folder goes in front so that it wins over an installed mdb-export; the old
        // PATH stays behind it because the script needs cat.
        qputenv("PATH", QFile::encodeName(bin) + ':' + path);
        const QString mdb = folder->filePath(QStringLiteral("ControlValue.mdb"));
        // An empty file is enough, because the script prints its rows without reading it.
        QFile(mdb).open(QIODevice::WriteOnly);

        showWindow();
        seed({record(QStringLiteral("A"), 0)});
        ModalAnswers answers;
        // The answers are used in order: the file, Yes to the question with the record count, Ok
        // to the result. The file dialog appears in names but adds no text to seen, so two
        // messages are expected.
        answers.choose(mdb).press(QMessageBox::Yes).press(QMessageBox::Ok);
        window->findChild<QAction *>(QStringLiteral("ImportAccessAction"))->trigger();
        QVERIFY(answers.done());
        QCOMPARE(answers.names.first(), QStringLiteral("ImportDialog"));
        QCOMPARE(answers.seen,
                 QStringList({QStringLiteral("Предупреждение|Добавить в базу обмеров записи из файла\n%1?\nЗаписей в "
                                             "файле: 2.")
                                  .arg(QDir::toNativeSeparators(mdb)),
                              QStringLiteral("Информация|Добавлено записей: 2.")}));
        // The imported rows form a group beside A, whose record is kept: importing adds to the
        // base and does not replace it.
        QCOMPARE(commentsShown(), QStringList({QStringLiteral("A"), QStringLiteral("Старый; \"датчик\"")}));
        QCOMPARE(window->base().records(QStringLiteral("Старый; \"датчик\""))->rows.size(), 2);
    }

    void aMissingBaseIsShownAndTheWindowStays()
    {
        // A file where the base's folder should be.
        QFile blocker(folder->filePath(QStringLiteral("BASE")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // A folder cannot be made beneath a regular file, so creating the base fails whatever the
        // user's rights.
        setSensorBaseFolderForTests(blocker.fileName() + QStringLiteral("/inner"));
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        showWindow();
        // Waits instead of checking at once, since the message may come only after showWindow()
        // has returned.
        QTRY_VERIFY(answers.done());
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen[0].startsWith(QStringLiteral("Ошибка|Не удалось создать папку базы обмеров\n")),
                 qPrintable(answers.seen[0]));
        QVERIFY(window->isVisible());
        QCOMPARE(status(), QStringLiteral("База данных: нет подключения"));
        // BList stays enabled without a base because it is also the way to try the connection
        // again, as the end of this test does.
        QCOMPARE(enabledButtons(), QStringList{QStringLiteral("BList")});
        QCOMPARE(window->shownTable().rows.size(), 0);

        // Once the folder can be made, "Группы" connects.
        setSensorBaseFolderForTests(folder->filePath(QStringLiteral("BASE2")));
        QTest::mouseClick(child<QToolButton>("BList"), Qt::LeftButton);
        QCOMPARE(status(), QStringLiteral("База данных: подключена"));
        QVERIFY(child<QToolButton>("BAdd")->isEnabled());
    }

    // A server without a database or a user is refused in the dialog with
    // a message, the empty field gets the focus, and the dialog stays open.
    void aServerWithoutDatabaseOrUserIsRefused_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("focused");
        QTest::newRow("no database") << "" << "operator" << "DatabaseEdit";
        QTest::newRow("no user") << "bench" << "" << "UserEdit";
        // Two spaces count as an empty field, so the database name is judged without its
        // surrounding blanks.
        QTest::newRow("blanks only") << "  " << "operator" << "DatabaseEdit";
    }
    void aServerWithoutDatabaseOrUserIsRefused()
    {
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, focused);
        BaseConnectionDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The server fields can be used only with this choice, and a disabled field could not take
        // the focus checked at the end.
        dialog.findChild<QRadioButton *>(QStringLiteral("PostgreSqlChoice"))->setChecked(true);
        dialog.findChild<QLineEdit *>(QStringLiteral("HostEdit"))->setText(QStringLiteral("localhost"));
        dialog.findChild<QLineEdit *>(QStringLiteral("DatabaseEdit"))->setText(database);
        dialog.findChild<QLineEdit *>(QStringLiteral("UserEdit"))->setText(user);
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        // Presses the real Ok button, so that the dialog's own check runs as it does for the
        // operator.
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(answers.done());
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen[0].endsWith(QStringLiteral("Укажите базу данных и пользователя сервера.")),
                 qPrintable(answers.seen[0]));
        QVERIFY(dialog.isVisible());
        // Rejected is zero, the result a dialog has before it finishes; together with the visible
        // window it shows that Ok was not carried through.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The focus can settle a little after the message has closed, hence the retries.
        QTRY_COMPARE(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), focused);
    }

    // A server that does not answer does not become the base: the one
    // before stays open and stored, and the message says so. Nowhere is a
    // password typed or kept.
    void anUnreachableServerLeavesTheBaseAsItWas()
    {
        showWindow();
        auto *action = window->findChild<QAction *>(QStringLiteral("BaseConnectionAction"));
        QVERIFY(action);
        const QString openBefore = status();
        ModalAnswers answers;
        // Two modal windows follow from one trigger: first the connection dialog, which the lambda
        // fills in and accepts, then the message about the failure, closed with Ok.
        answers
            .then([](QWidget *modal) {
                QCOMPARE(modal->objectName(), QStringLiteral("BaseConnectionDialog"));
                QVERIFY(modal->findChild<QRadioButton *>(QStringLiteral("SqliteChoice"))->isChecked());
                QVERIFY(!modal->findChild<QLineEdit *>(QStringLiteral("HostEdit"))->isEnabled());
                modal->findChild<QRadioButton *>(QStringLiteral("PostgreSqlChoice"))->setChecked(true);
                QVERIFY(modal->findChild<QLineEdit *>(QStringLiteral("HostEdit"))->isEnabled());
                // PostgreSQL's client library takes a host that begins with a slash as a socket
                // directory. With no such directory the attempt fails at once, without a network
                // or a timeout.
                modal->findChild<QLineEdit *>(QStringLiteral("HostEdit"))->setText(QStringLiteral("/nonexistent-socket-dir"));
                modal->findChild<QSpinBox *>(QStringLiteral("PortEdit"))->setValue(6543);
                modal->findChild<QLineEdit *>(QStringLiteral("DatabaseEdit"))->setText(QStringLiteral("bench"));
                modal->findChild<QLineEdit *>(QStringLiteral("UserEdit"))->setText(QStringLiteral("operator"));
                // There is nowhere to type a password.
                for (const QLineEdit *edit : modal->findChildren<QLineEdit *>())
                    QVERIFY(edit->echoMode() == QLineEdit::Normal);
                static_cast<QDialog *>(modal)->accept();
            })
            .press(QMessageBox::Ok);
        action->trigger();
        QVERIFY(answers.done());
        QCOMPARE(answers.seen.size(), 1);
        QVERIFY2(answers.seen[0].startsWith(QStringLiteral("Ошибка|Не удалось подключиться к серверу базы обмеров\n"
                                                           "PostgreSQL operator@/nonexistent-socket-dir:6543/bench")),
                 qPrintable(answers.seen[0]));
        QVERIFY2(answers.seen[0].contains(QStringLiteral("Прежняя база оставлена")), qPrintable(answers.seen[0]));
        // The status must read as before the attempt, so the SQLite base is still connected after
        // the failed one.
        QCOMPARE(status(), openBefore);

        std::unique_ptr<QSettings> settings = openConsoleSettings();
        // The stored kind is checked apart from the open base: had the failed server been saved,
        // the next start would try it.
        QCOMPARE(loadBaseLocation(*settings).kind, BaseLocation::Kind::SQLite);
        settings->beginGroup(QStringLiteral("SensorBase"));
        // Searching for "ass" without regard to case finds pass, password and the like in any
        // spelling of the key.
        for (const QString &key : settings->allKeys())
            QVERIFY2(!key.contains(QStringLiteral("ass"), Qt::CaseInsensitive), qPrintable(key));
        settings->endGroup();

        // Back to the file; Cancel changes nothing.
        ModalAnswers back;
        // No message is queued here: choosing the file base again has to succeed without one.
        back.then([](QWidget *modal) {
            modal->findChild<QRadioButton *>(QStringLiteral("SqliteChoice"))->setChecked(true);
            static_cast<QDialog *>(modal)->accept();
        });
        action->trigger();
        QVERIFY(back.done());
        QCOMPARE(status(), QStringLiteral("База данных: подключена"));
        ModalAnswers cancel;
        // The choice is changed before the dialog is rejected, so that an edit written too early
        // would show up in the checks below.
        cancel.then([](QWidget *modal) {
            modal->findChild<QRadioButton *>(QStringLiteral("PostgreSqlChoice"))->setChecked(true);
            static_cast<QDialog *>(modal)->reject();
        });
        action->trigger();
        QVERIFY(cancel.done());
        // The settings object opened earlier can be read again, since QSettings objects on the
        // same file in one process see each other's changes.
        QCOMPARE(loadBaseLocation(*settings).kind, BaseLocation::Kind::SQLite);
        QCOMPARE(status(), QStringLiteral("База данных: подключена"));
    }
};

QTEST_MAIN(SensorBaseWindowTest)
#include "tst_sensor_base_window.moc"
