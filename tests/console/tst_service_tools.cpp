/*
 * Each test opens the service tools window over an emulated controller, works its widgets by
 * object name, and judges the result by the widget text, the emulator's state and the requests
 * logged on the bus. openTools() prepares the controller and the window, the other helpers reach
 * the widgets, and cleanup() drops both afterwards. Answers to modal windows are armed before the
 * click or key that opens them. The bus log is cleared just before the action whose requests are
 * compared, and fx.settle() lets the traffic finish before the checks read anything.
 */
#include "charts/internal_values/internal_values_chart.h"
#include "console/input/input_field.h"
#include "console/main_window/interface_form.h"
#include "console_fixture.h"
#include "device/command_catalogue.h"
#include "message_box_answer.h"
#include "service/service_tools/service_tools_window.h"
#include "service/service_tools/system_page.h"
#include "widgets/jog_wheel.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

using StateSetup = std::function<void(emu::ControllerState &)>;

// Answers the value input window that is about to open with value.
void answerValueInput(ValueInputDialog *input, int value)
{
    // Must be armed before the click that opens the window, because a modal window holds up the
    // code that opened it. The pointer and the number are captured by value, since this function
    // has returned by the time the callback runs.
    whenModal([input, value](QWidget *modal) {
        // Another modal window, such as a message box, is left alone rather than answered with a
        // number meant for this one.
        if (modal != input)
            return;
        // The text goes in before accept(), so the caller reads the new number when the window
        // closes.
        input->edResult->setText(QString::number(value));
        input->accept();
    });
}

} // namespace

Q_DECLARE_METATYPE(StateSetup)

class ServiceToolsTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;
    // Null outside a test body. The class does not delete it: cleanup() tears the fixture down and
    // then just clears the pointer.
    ServiceToolsWindow *tools = nullptr;

    // Connected, with the engineering start flag (so the settings pages are
    // open), the service tools window shown and the bus log cleared.
    bool openTools(const StateSetup &setup = {})
    {
        // A null result becomes false, so QVERIFY(openTools()) ends the test before any helper
        // dereferences tools.
        tools = fx.openServiceTools(setup);
        return tools != nullptr;
    }

    // Searches all descendants of the window, whatever page they sit on. Both the object name and
    // the type must match, otherwise the result is null, so a widget renamed in the window has to
    // be renamed here too.
    template <typename T>
    T *find(const char *name) const
    {
        return tools->findChild<T *>(QString::fromLatin1(name));
    }

    QTabWidget *pages() const { return find<QTabWidget>("PageControlSetings"); }

    // True when the tab widget and all its pages are enabled. One disabled page is enough for
    // false, so "not open" in the tests does not mean that every page is locked.
    bool pagesOpen() const
    {
        for (int i = 0; i < pages()->count(); ++i) {
            if (!pages()->widget(i)->isEnabled())
                return false;
        }
        return pages()->isEnabled();
    }

    // The controller's settings saved into a file of dir: the set the
    // system page sends from then on.
    bool saveDocument(const QTemporaryDir &dir, const QString &name = QStringLiteral("bench.cfg"))
    {
        // Leaves the window on the system page; tests that call this rely on no other page being
        // current afterwards.
        pages()->setCurrentIndex(ServiceToolsWindow::SystemParametersPage);
        auto *page = tools->findChild<SystemPage *>();
        const QString file = dir.filePath(name);
        // Takes the place of the file dialog for both opening and saving, as the bool is ignored.
        // The name is captured by value because the page keeps the function after this helper
        // returns.
        page->askFileName = [file](bool) { return file; };
        find<QPushButton>("ToolButton6")->click();
        // The file name is compared only after the bus has settled, since saving first reads the
        // settings from the controller. A save that fails leaves documentFile() different, so the
        // caller's QVERIFY stops there.
        return fx.settle() && page->documentFile() == file;
    }

    // Runs one tick of a named timer by hand, with the bus settled before and after it, so that
    // ticks can be counted exactly. A failed QVERIFY in here returns from this helper only, not
    // from the calling test.
    void fireTimer(const char *name)
    {
        auto *timer = tools->findChild<QTimer *>(QString::fromLatin1(name));
        QVERIFY(timer);
        // Paced by the test: the timer itself stops ticking meanwhile.
        QVERIFY(fx.settle());
        timer->stop();
        // QTimer::timeout is a private signal that outside code cannot emit directly, but it can
        // be invoked by name. Slots connected to it run as on a real tick.
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(fx.settle());
    }

private slots:
    // Qt Test calls this after every test function and after every data row, also when one has
    // failed, so each row starts with a fresh connection.
    void cleanup()
    {
        fx.tearDown();
        tools = nullptr;
    }

    void readsTheLiveParametersAfterConnecting()
    {
        QVERIFY(openTools([](emu::ControllerState &s) {
            s.regP = 280;
            s.regD = 1000;
            s.regI = 1;
            s.regNeutralZone = 78;
            s.tempDac = 3394;
            s.sineAmplitude = 10500;
            s.sineOffset = 16500;
            s.sineSize = 200;
        }));
        QCOMPARE(tools->windowTitle(), QString("Внутренние настройки"));
        QCOMPARE(find<QLineEdit>("EditP")->text(), QString("280"));
        QCOMPARE(find<QLineEdit>("EditD")->text(), QString("1000"));
        QCOMPARE(find<QLineEdit>("EditI")->text(), QString("1"));
        QCOMPARE(find<QLineEdit>("EditNeitral")->text(), QString("78"));
        QCOMPARE(find<QLineEdit>("EditDAC")->text(), QString("3394"));
        // The amplitude and the offset are shown divided by 10000, with a decimal comma and four
        // places: 10500 becomes 1,0500 and 16500 becomes 1,6500. The size on the next lines stays
        // a plain count.
        QCOMPARE(find<QLineEdit>("LabeledEditAmplitude")->text(), QString("1,0500"));
        QCOMPARE(find<QLineEdit>("LabeledEditOffset")->text(), QString("1,6500"));
        QCOMPARE(find<QLineEdit>("LabeledEditSize")->text(), QString("200"));
        QCOMPARE(find<QLineEdit>("LabelEditSN")->text(), QString::number(fx.state()->serialNumber));
        QVERIFY(pagesOpen());
        QCOMPARE(pages()->currentIndex(), 0);
    }

    // P is an unsigned 16-bit value that wraps at both ends. The expected request holds the
    // command and three data bytes, low byte first: 281 is 25 + 1 * 256, hence "25 1 0", and 0 - 1
    // gives 65535, hence "255 255 0".
    void minusAndPlusWrapAndSend_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("- on P = 0") << "sButton1" << 0 << "3/5 255 255 0" << "65535";
        QTest::newRow("+ on P = 65535") << "sButton2" << 65535 << "3/5 0 0 0" << "0";
        QTest::newRow("+ on P = 280") << "sButton2" << 280 << "3/5 25 1 0" << "281";
    }

    void minusAndPlusWrapAndSend()
    {
        QFETCH(QString, button);
        QFETCH(int, start);
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QVERIFY(openTools([start](emu::ControllerState &s) { s.regP = static_cast<std::uint16_t>(start); }));
        pages()->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
        // Selecting the regulator page starts this timer, so it is stopped after the page change
        // and before the log is cleared. The other way round, feed requests would mix with those
        // of the click.
        tools->findChild<QTimer *>("TMUPD")->stop(); // the test counts its own requests
        fx.bus->clearLog();
        find<QPushButton>(button.toLatin1())->click();
        QVERIFY(fx.settle());
        // The click has to issue 2/4 before its 3/5 write. The write itself is only searched for
        // in the list, so further requests around it do not fail the test.
        QCOMPARE(fx.bus->requestNames().first(), QString("2/4"));
        QVERIFY2(requestsWithData().contains(sent), qPrintable(requestsWithData().join(", ")));
        QCOMPARE(find<QLineEdit>("EditP")->text(), shown);
    }

    void editClickAsksAndSends()
    {
        QVERIFY(openTools());
        pages()->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
        tools->findChild<QTimer *>("TMUPD")->stop(); // the test counts its own requests
        fx.bus->clearLog();
        answerValueInput(fx.input, 4660);
        QTest::mouseClick(find<QLineEdit>("EditMaxUst"), Qt::LeftButton);
        QVERIFY(fx.settle());
        QCOMPARE(find<QLineEdit>("EditMaxUst")->text(), QString("4660"));
        QCOMPARE(fx.state()->regSetpointMax, 4660);
        // The whole log is compared: typing a value sends a single 3/42, without the 2/4 that
        // comes first when P is stepped by its buttons.
        QCOMPARE(fx.bus->requestNames(), QStringList{"3/42"});
    }

    // OK follows the difference from a reference, not the fact that something was edited: P goes
    // 100, 101, 100 and the button goes off, on, off. fireTimer() leaves the watch stopped, so the
    // button is judged at ticks the test chooses.
    void changeWatchEnablesOk()
    {
        QVERIFY(openTools([](emu::ControllerState &s) { s.regP = 100; }));
        pages()->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
        tools->findChild<QTimer *>("TMUPD")->stop(); // the test counts its own requests
        auto *ok = find<QPushButton>("ButtonSaveSetings");
        fireTimer("TimerControlChenge");
        QVERIFY(!ok->isEnabled());
        find<QPushButton>("sButton2")->click(); // P + 1
        fireTimer("TimerControlChenge");
        QVERIFY(ok->isEnabled());
        find<QPushButton>("sButton1")->click(); // back to the reference
        fireTimer("TimerControlChenge");
        QVERIFY(!ok->isEnabled());
    }

    void okStoresAndCloses()
    {
        QVERIFY(openTools());
        // Nothing has been changed here, so the button is enabled by hand; click() on a disabled
        // button does nothing.
        find<QPushButton>("ButtonSaveSetings")->setEnabled(true);
        find<QPushButton>("ButtonSaveSetings")->click();
        QVERIFY(fx.settle());
        QCOMPARE(fx.state()->settingsStored, 1);
        QVERIFY(!tools->isVisible());
        // The watch has to end with the window, otherwise it would go on comparing values behind a
        // closed one.
        QVERIFY(!tools->findChild<QTimer *>("TimerControlChenge")->isActive());
    }

    // Page Up adds 10. Page Down from 6 stops at 0 and does not wrap to a large unsigned number,
    // unlike the P buttons. From 100, Home gives 1700 and End gives 700.
    void pageKeysMoveTheDeliverySetpoint_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("sent");
        QTest::newRow("Page Down on 6") << int(Qt::Key_PageDown) << 6 << 0;
        QTest::newRow("Page Up on 100") << int(Qt::Key_PageUp) << 100 << 110;
        QTest::newRow("Home") << int(Qt::Key_Home) << 100 << 1700;
        QTest::newRow("End") << int(Qt::Key_End) << 100 << 700;
    }

    void pageKeysMoveTheDeliverySetpoint()
    {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(int, sent);
        QVERIFY(openTools([start](emu::ControllerState &s) { s.podSetpoint = static_cast<std::uint16_t>(start); }));
        QTest::keyClick(tools, Qt::Key(key));
        QVERIFY(fx.settle());
        QCOMPARE(fx.state()->podSetpoint, sent);
        // The wheel is expected to stop at 5000. The rows reach 1700 at most, so here it equals
        // the sent value; the cap matters for a row added above 5000.
        QCOMPARE(fx.state()->lastSetpointFlag, 0);
        // The main window shows it on its setpoint wheel.
        QCOMPARE(qRound(fx.find<JogWheel>("JvTrackerPod")->value()), std::min(sent, 5000));
    }

    // K, the first letter, locks the pages at once, even if it starts the full sequence. In the
    // third row the 5 throws away "KVE", and the "DORMASIP" left after it is not the sequence, so
    // the pages stay locked without a message.
    void unlockSequence_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("startOpen");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("messages");
        QTest::newRow("first letter alone locks") << "K" << true << false << 0;
        QTest::newRow("whole sequence opens once") << "KVEDORMASIP" << false << true << 1;
        QTest::newRow("a digit empties the buffer, lock unchanged") << "KVE5DORMASIP" << false << false << 0;
        QTest::newRow("a digit alone changes nothing") << "5" << true << true << 0;
    }

    void unlockSequence()
    {
        QFETCH(QString, typed);
        QFETCH(bool, startOpen);
        QFETCH(bool, open);
        QFETCH(int, messages);
        QVERIFY(openTools());
        // openTools() leaves the pages open, so they are locked first and opened again only for
        // rows that ask for it. The check below proves the starting state before a key is typed.
        fx.main->display().LockDeviceSettings();
        if (startOpen)
            fx.main->display().UnlockDeviceSettings();
        QCOMPARE(pagesOpen(), startOpen);

        int shown = 0;
        QString text;
        // A zero timeout fires on every pass of the event loop, including the nested loop of a
        // message box, so the box is closed while keyClick() is still waiting on it. It also
        // counts boxes, which lets rows expecting none be checked. The variables it captures by
        // reference are declared before it and outlive it.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++shown;
                text = box->windowTitle() + '|' + box->text();
                box->accept();
            }
        });
        watcher.start(0);
        // The Qt key codes of capital letters and digits equal their character codes, so the typed
        // text converts directly. Lower case letters would not map this way.
        for (QChar c : typed)
            QTest::keyClick(tools, Qt::Key(c.unicode()));
        watcher.stop();
        QCOMPARE(pagesOpen(), open);
        QCOMPARE(shown, messages);
        if (messages)
            QCOMPARE(text, QString("Информация|Разблокированы поля настройки прибора."));
    }

    void pageTimersFollowThePage()
    {
        // The feed is off on page 0, runs on the regulator page and stops on the system page. The
        // last part of the test is the exception: after reopening, page 0 is current and the feed
        // still runs.
        QVERIFY(openTools());
        auto *feed = tools->findChild<QTimer *>("TMUPD");
        QVERIFY(!feed->isActive());
        pages()->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
        QVERIFY(feed->isActive());
        pages()->setCurrentIndex(ServiceToolsWindow::SystemParametersPage);
        QVERIFY(!feed->isActive());
        pages()->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
        // Closing keeps the feed as it was; showing selects page 0 without
        // counting as the operator's page change.
        tools->close();
        QVERIFY(feed->isActive());
        tools->showOver(fx.main);
        QCOMPARE(pages()->currentIndex(), 0);
        QVERIFY(feed->isActive());
    }

    // The page buttons by mouse, by keyboard and through the accessibility
    // layer alike: the page follows, exactly one button is checked, and
    // Tab goes from one page button to the next.
    void pageButtonsChooseThePageEveryWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("click") << "click";
        QTest::newRow("space bar") << "space";
        QTest::newRow("accessible toggle") << "toggle";
    }
    void pageButtonsChooseThePageEveryWay()
    {
        QFETCH(QString, way);
        QVERIFY(openTools());
        // A widget gets the keyboard focus only in the active window, so the space bar and Tab
        // checks need this first.
        tools->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tools));
        const auto button = [this](int i) { return tools->findChild<QPushButton *>(QStringLiteral("PageButton%1").arg(i)); };
        // Page 1 is chosen twice in a row on purpose: pressing the button of the current page must
        // leave it checked, not switch it off.
        for (int page : {3, 1, 1, 5}) {
            QPushButton *b = button(page);
            QVERIFY(b->isEnabled());
            if (way == QLatin1String("click")) {
                b->click();
            } else if (way == QLatin1String("space")) {
                b->setFocus();
                QTRY_VERIFY(b->hasFocus());
                QTest::keyClick(b, Qt::Key_Space);
            } else {
                // The toggle action is what assistive software triggers, and it need not pass
                // through a mouse click or a key press. The interface can be null, so it is
                // checked before use.
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(b);
                QVERIFY(accessible && accessible->actionInterface());
                accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            }
            // There is no wait here: the page must have changed by the time the press returns.
            QCOMPARE(pages()->currentIndex(), page);
            for (int i = 0; i < pages()->count(); ++i)
                QCOMPARE(button(i)->isChecked(), i == page);
        }
        // Tab reaches every page button in turn, the unchecked ones too.
        button(0)->setFocus();
        QTRY_VERIFY(button(0)->hasFocus());
        // Page 5 is still the checked one at this point, so the walk crosses unchecked buttons.
        // Each Tab goes to the widget that has the focus now, which makes every step start where
        // the last one ended.
        for (int i = 1; i < pages()->count(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button(i)));
        }
    }

    // Points are held back and handed to the chart in batches of 11: after 10 ticks it has none,
    // after the 11th it has all 11. The labels do not wait for the batch and already show the
    // values.
    void regulatorFeedFillsTheChartInBatches()
    {
        QVERIFY(openTools([](emu::ControllerState &s) { s.regInternals = {1000, 500, -20, 7, 3}; }));
        InternalValuesChart &chart = fx.console->internalValuesChart();
        chart.CB_P->setCurrentText("1:100");
        pages()->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
        for (int i = 0; i < 10; ++i)
            fireTimer("TMUPD");
        QCOMPARE(chart.IntSumm->dataCount(), 0);
        QCOMPARE(tools->findChild<QLabel *>("ISumm")->text(), QString("1000"));
        QCOMPARE(chart.LB_P->text(), QString("Значение P: 500"));
        fireTimer("TMUPD");
        QCOMPARE(chart.IntSumm->dataCount(), 11);
        // The curve is scaled and the label is not: with "1:100" chosen, a P of 500 is plotted as
        // 5.0 while LB_P still says 500. The sum keeps its full 1000.
        QCOMPARE(chart.PID_P->data()->at(0)->value, 5.0);
        QCOMPARE(chart.IntSumm->data()->at(0)->value, 1000.0);

        // A tick without an answer stores nothing.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadRegInternals));
        // Eleven ticks would fill another whole batch if unanswered ones were counted, so an
        // unchanged 11 proves that they are skipped.
        for (int i = 0; i < 11; ++i)
            fireTimer("TMUPD");
        QCOMPARE(chart.IntSumm->dataCount(), 11);
    }

    void protectionLevelsRoundTrip()
    {
        QVERIFY(openTools([](emu::ControllerState &s) {
            s.protectionLevels = {372, 124, 20, 745, 300, 200, 2000, 8000, 4000, 13000};
        }));
        pages()->setCurrentIndex(ServiceToolsWindow::ProtectionLevelsPage);
        // Checked without settle(): opening the page makes one read, and it must be complete when
        // setCurrentIndex() returns. openTools() has cleared the log, so nothing earlier shows up
        // in it.
        QCOMPARE(fx.bus->requestNames(), QStringList{"2/32"});
        QCOMPARE(find<QLineEdit>("GBC_Cur")->text(), QString("30"));
        QCOMPARE(find<QLineEdit>("GBV_Cur")->text(), QString("10"));
        QCOMPARE(find<QLineEdit>("GBVC_Cur")->text(), QString("60"));
        QCOMPARE(find<QLineEdit>("GBPBR_Cur")->text(), QString("200"));
        QCOMPARE(find<QLineEdit>("GBCURPOD_PE")->text(), QString("13000"));
        QCOMPARE(find<QLineEdit>("GBCBR_Cur")->text(), QString("0"));

        answerValueInput(fx.input, 40);
        QTest::mouseClick(find<QLineEdit>("GBC_Cur"), Qt::LeftButton);
        QVERIFY(fx.settle());
        QCOMPARE(find<QLineEdit>("GBC_Cur")->text(), QString("40"));
        QCOMPARE(fx.state()->protectionLevels[0], 372); // nothing sent yet

        QString message;
        answerNextQuestion(QMessageBox::Ok, &message);
        find<QPushButton>("Button1")->click();
        QVERIFY(fx.settle());
        // The controller holds the current in steps of 12.4 per mA: 30 mA is 372, and the 40 typed
        // above goes out as 496. The PE level below is passed on unscaled.
        QCOMPARE(fx.state()->protectionLevels[0], 496); // 40 mA
        QCOMPARE(fx.state()->protectionLevels[9], 13000);
        const QStringList lines = message.section('|', 1).split("\r\n");
        QCOMPARE(message.section('|', 0, 0), QString("Информация"));
        QCOMPARE(lines.value(0), QString("Данные сохранены!"));
        QCOMPARE(lines.value(1), QString(36, '-'));
        QCOMPARE(lines.value(2), QString("Ток Const: 40"));
        QCOMPARE(lines.value(11), QString("Ток ограничения катушки подачи PE: 13000"));
    }

    void protectionPageWithoutAnswerShowsZeros()
    {
        QVERIFY(openTools());
        // The fault is set after connecting and before the page opens, so it hits the page's own
        // read and not the start of the session.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadProtectionLevels));
        pages()->setCurrentIndex(ServiceToolsWindow::ProtectionLevelsPage);
        QCOMPARE(find<QLineEdit>("GBCURPOD_PE")->text(), QString("0"));
    }

    // Each row begins with 3/28 and ends with 8, with the requests of the chosen group between
    // them. An empty tool name means that the test ticks the last list entry itself instead of
    // clicking a group button.
    void transferSends_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("only ZEX checked") << "" << QStringList{"3/28", "8"};
        QTest::newRow("protection") << "ToolButtonProtection" << QStringList{"3/28", "3/31", "8"};
        QTest::newRow("regulators") << "ToolButtonPid" << QStringList{"3/28", "3/33", "3/34", "8"};
    }

    void transferSends()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, sent);
        QVERIFY(openTools());
        QTemporaryDir dir;
        // A set must be saved first, because the send button stays disabled without one. The log
        // is cleared after this and after the group is chosen, so it holds the transfer alone.
        QVERIFY(saveDocument(dir));
        auto *list = find<QListWidget>("CBListParamSelect");
        QCOMPARE(list->count(), 8);
        if (tool.isEmpty())
            list->item(7)->setCheckState(Qt::Checked);
        else
            find<QPushButton>(tool.toLatin1())->click();
        QVERIFY(fx.settle());
        fx.bus->clearLog();
        QString question;
        answerNextQuestion(QMessageBox::Yes, &question);
        find<QPushButton>("ButtonSendParam")->click();
        QVERIFY(fx.settle());
        QCOMPARE(fx.bus->requestNames(), sent);
        QVERIFY2(question.contains(QDir::toNativeSeparators(dir.filePath("bench.cfg"))), qPrintable(question));
    }

    // With no set opened or saved in this session there is nothing to send:
    // the button is off and says why, F9 says so and sends nothing.
    void nothingToSendWithoutADocument()
    {
        QVERIFY(openTools());
        pages()->setCurrentIndex(ServiceToolsWindow::SystemParametersPage);
        auto *send = find<QPushButton>("ButtonSendParam");
        QVERIFY(!send->isEnabled());
        QVERIFY(send->toolTip().contains("F11"));
        QVERIFY(!find<QPushButton>("ButtonCompareParam")->isEnabled());
        // All groups are ticked so that the missing document is the only reason left for sending
        // nothing.
        find<QPushButton>("ToolButtonCheckAll")->click();
        fx.bus->clearLog();
        QString told;
        answerNextQuestion(QMessageBox::Ok, &told);
        QTest::keyClick(tools, Qt::Key_F9);
        QVERIFY(fx.settle());
        QVERIFY(told.startsWith("Информация|"));
        QCOMPARE(fx.bus->requestNames(), QStringList());
        // The emulator still has the level of a newly made state, so nothing was written by a
        // route the log might not show.
        QCOMPARE(fx.state()->protectionLevels[0], emu::ControllerState().protectionLevels[0]);

        // A file that does not open leaves nothing to send either.
        QTemporaryDir dir;
        const QString bad = dir.filePath("bad.cfg");
        {
            // The inner braces close the file, and so flush its text to disk, before the page
            // opens it.
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a settings file");
        }
        tools->findChild<SystemPage *>()->askFileName = [bad](bool) { return bad; };
        answerNextQuestion(QMessageBox::Ok, &told);
        QTest::keyClick(tools, Qt::Key_F11);
        QVERIFY(fx.settle());
        QVERIFY(told.startsWith("Ошибка|"));
        QVERIFY(!send->isEnabled());
    }

    // A file that fails to open keeps the set opened before; declining the
    // question sends nothing.
    void aFailedOpenKeepsTheSetAndNoMeansNo()
    {
        QVERIFY(openTools());
        QTemporaryDir dir;
        QVERIFY(saveDocument(dir));
        auto *page = tools->findChild<SystemPage *>();
        const QString good = page->documentFile();
        const QString bad = dir.filePath("bad.cfg");
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<Zarvo>");
        }
        page->askFileName = [bad](bool) { return bad; };
        QString told;
        answerNextQuestion(QMessageBox::Ok, &told);
        QTest::keyClick(tools, Qt::Key_F11);
        QVERIFY(fx.settle());
        // The bad file must be rejected before it replaces anything: the name of the good set
        // stays and the send button stays on.
        QCOMPARE(page->documentFile(), good);
        QVERIFY(find<QPushButton>("ButtonSendParam")->isEnabled());

        fx.bus->clearLog();
        answerNextQuestion(QMessageBox::No, &told);
        QTest::keyClick(tools, Qt::Key_F9);
        QVERIFY(fx.settle());
        // The title shows that the question was really asked, so the empty log below comes from
        // the answer No and not from a key that did nothing.
        QVERIFY(told.startsWith("Прошить параметры|"));
        QCOMPARE(fx.bus->requestNames(), QStringList());
    }

    void f9TransfersEverythingInOrder()
    {
        QVERIFY(openTools([](emu::ControllerState &s) { s.sineSize = 0; }));
        QTemporaryDir dir;
        QVERIFY(saveDocument(dir));
        find<QPushButton>("ToolButtonCheckAll")->click();
        QVERIFY(fx.settle());
        fx.bus->clearLog();
        QString question;
        answerNextQuestion(QMessageBox::Yes, &question);
        QTest::keyClick(tools, Qt::Key_F9);
        QVERIFY(fx.settle());
        QVERIFY2(question.contains("Значения уровней защит"), qPrintable(question));
        QVERIFY(find<QPlainTextEdit>("MemoReportParam")->toPlainText().startsWith("Записано в прибор из файла"));
        // The full list is compared, so order and repeats both count. Its tail joins the rows of
        // transferSends(): 3/28, then 3/31 for protection, 3/33 and 3/34 for the regulators, and 8
        // at the end.
        QStringList names = fx.bus->requestNames();
        // The saved sine table has no points: 3/11 with 0.
        const QStringList expected{"3/14", "3/14", "3/24", "3/29", "3/24", "3/29", "3/14", "3/11",
                                   "3/28", "3/31", "3/33", "3/34", "8"};
        QCOMPARE(names, expected);
    }

    void saveThenOpenAndCompare()
    {
        QVERIFY(openTools([](emu::ControllerState &s) {
            // 34464 does not fit a signed 16-bit number, where it would read as -31072, so the
            // value also checks that the file keeps it unsigned.
            s.regTableVE[4] = 34464;
            s.protectionLevels[0] = 372;
        }));
        pages()->setCurrentIndex(ServiceToolsWindow::SystemParametersPage);
        auto *page = tools->findChild<SystemPage *>();
        QTemporaryDir dir;
        const QString file = dir.filePath("bench.cfg");
        // One name serves both the save and the F11 open that follows, which makes this a round
        // trip through the same file.
        page->askFileName = [&file](bool) { return file; };
        find<QPushButton>("ToolButton6")->click();
        QVERIFY(fx.settle());
        auto *memo = find<QPlainTextEdit>("MemoReportParam");
        QCOMPARE(memo->toPlainText(), QString("Параметры  сохранены в файл...\n") + QDir::toNativeSeparators(file));

        QTest::keyClick(tools, Qt::Key_F11);
        QVERIFY(fx.settle());
        QCOMPARE(memo->toPlainText(), QString("Параметры открыты...\n") + QDir::toNativeSeparators(file));
        QCOMPARE(page->deviceParams().PID_VE[4], 34464);

        // The controller changes; the comparison names every value that
        // differs as its page shows it, says what F9 would not write, and
        // sends nothing.
        fx.state()->regTableVE[4] = 30000;
        fx.state()->regP = 102;
        fx.state()->protectionLevels[0] = 496;
        // Ticks the regulator group only. The three changes then cover three cases: a value that
        // would be written, one that is never part of the transfer, and one whose group is not
        // ticked (372 against 496, shown as 30 and 40 mA).
        find<QPushButton>("ToolButtonPid")->click();
        QVERIFY(fx.settle());
        fx.bus->clearLog();
        find<QPushButton>("ButtonCompareParam")->click();
        QVERIFY(fx.settle());
        const QStringList lines = memo->toPlainText().split('\n');
        for (const char *line :
             {"ПИД VE, индуктивный датчик: Ограничение суммы: в файле 34464, в приборе 30000",
              "Регулятор, индуктивный датчик: \"П\" часть: в файле 100, в приборе 102 (не записывается при прошивке)",
              "Замыкание CONST: ток: в файле 30 мА, в приборе 40 мА (группа не отмечена)"})
            QVERIFY2(lines.contains(QString::fromUtf8(line)), qPrintable(memo->toPlainText()));
        // Three differences and one other line: a value reported as different by mistake would
        // make the list longer.
        QCOMPARE(lines.size(), 4);
        for (const QString &name : fx.bus->requestNames())
            QVERIFY2(name.startsWith("2/"), qPrintable(name));
    }

    void aFailedSaveKeepsTheOldFileAndSaysWhy()
    {
        QVERIFY(openTools());
        pages()->setCurrentIndex(ServiceToolsWindow::SystemParametersPage);
        auto *page = tools->findChild<SystemPage *>();
        QTemporaryDir dir;
        const QString file = dir.filePath("old.cfg");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        page->askFileName = [&file](bool) { return file; };
        // One group of settings goes unanswered, so the set cannot be complete. The old contents
        // survive only if the target is left untouched until everything has been read.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadProtectionLevels));
        QString message;
        answerNextQuestion(QMessageBox::Ok, &message);
        find<QPushButton>("ToolButton6")->click();
        QVERIFY(fx.settle());
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old contents"));
        QVERIFY(message.startsWith("Ошибка|"));
        QVERIFY2(find<QPlainTextEdit>("MemoReportParam")->toPlainText().contains("ProtectValue"),
                 qPrintable(find<QPlainTextEdit>("MemoReportParam")->toPlainText()));
    }

private:
    // Renders each logged report as "command/subcommand" and its first three data bytes, taken
    // from bytes 2 to 6, for example "3/5 25 1 0". Bytes after these are left out, so longer
    // requests cannot be told apart by this text. It is not a slot, so Qt Test does not run it as
    // a test.
    QStringList requestsWithData() const
    {
        QStringList list;
        for (const FeatureReport &r : fx.bus->setReports())
            list << QStringLiteral("%1/%2 %3 %4 %5").arg(r[2]).arg(r[3]).arg(r[4]).arg(r[5]).arg(r[6]);
        return list;
    }
};

// Builds the application object and runs the private slots as tests. The include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ServiceToolsTest)
#include "tst_service_tools.moc"
