/*
 * Exercises the sine, temperature and resistive pump pages of the service tools window against an
 * emulated controller. A test opens the window through openTools, which seeds the emulated state
 * and ends with an empty bus log, then works the controls by object name and compares the requests
 * sent, their data bytes, the emulator's state and the texts shown. Page timers are mostly fired
 * by hand, so that the number of ticks and the requests they cause are exact. Value fields open a
 * modal window, so its answer has to be prepared before the click. The fixture and the window
 * pointer are shared by all helpers and hold good from openTools until cleanup.
 */
#include "../../console/console_fixture.h"
#include "base/numeric.h"
#include "console/input/input_field.h"
#include "device/command_catalogue.h"
#include "device/commands.h"
#include "emulator/firmware_clock.h"
#include "message_box_answer.h"
#include "service/calibration/temperature_page.h"
#include "service/service_tools/service_tools_window.h"
#include "widgets/control_tag.h"

#include <qcustomplot.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace vepe;
using namespace vepe::test;

namespace {

using StateSetup = std::function<void(emu::ControllerState &)>;

// Answers the value input window that is about to open with the text typed
// into its field (whole numbers, or decimals with the locale's comma).
void answerValueInput(ValueInputDialog *input, const QString &text)
{
    // The answer is armed ahead of time because the click that opens the window does not return
    // until the window closes. The text is captured by value, as the lambda runs after this
    // function has returned.
    whenModal([input, text](QWidget *modal) {
        // Another modal window, such as an error message, is left alone rather than taken for the
        // value input.
        if (modal != input)
            return;
        input->edResult->setText(text);
        input->accept();
    });
}

// A temperature channel whose output stays at mV whatever the DAC.
void steadyChannel(emu::ControllerState &s, int mV)
{
    // With a slope of zero the offset alone makes the output, so DAC writes during a search cannot
    // move it, and without ripple repeated readings are equal.
    s.tempChannelOffsetMv = mV;
    s.tempChannelMvPerCount = 0.0;
    s.tempChannelRipple = false;
    // Sampled after the three settings, so that the next reading is made from them and not from
    // the channel's former line.
    emu::sampleTempSensor(s);
}

} // namespace

Q_DECLARE_METATYPE(StateSetup)

class CalibrationPagesTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;
    // Set by openTools and reset in cleanup; the lookup helpers below dereference it, so they may
    // be used only after openTools has succeeded.
    ServiceToolsWindow *tools = nullptr;

    // Connected with the settings pages open, the service tools shown on
    // the given page and the bus log cleared.
    bool openTools(int page, const StateSetup &setup = {})
    {
        // The setup goes in with the opening, so the pages load their fields from the seeded
        // state. Changing fx.state() later alters the controller but not what the fields already
        // show, which several tests rely on.
        tools = fx.openServiceTools(setup);
        if (!tools)
            return false;
        pages()->setCurrentIndex(page);
        // Cleared last, so that the requests of connecting and of entering the page do not count
        // as the test's own.
        fx.bus->clearLog();
        return true;
    }

    template <typename T>
    T *find(const char *name) const
    {
        // The search covers nested children and matches both the type and the object name, so a
        // control of another class with the right name is not found either. The warning tells
        // which name failed, since the callers mostly use the pointer without a check.
        T *child = tools->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qWarning("no control %s", name);
        return child;
    }

    QTabWidget *pages() const { return find<QTabWidget>("PageControlSetings"); }
    QTimer *timer(const char *name) const { return find<QTimer>(name); }
    QString text(const char *name) const { return find<QLabel>(name)->text(); }
    QString field(const char *name) const { return find<QLineEdit>(name)->text(); }

    // One tick of a page's timer, paced by the test (the timer itself is
    // stopped so that it does not tick on while the test waits), with its
    // exchange done.
    void fireTimer(const char *name)
    {
        // A failed check in this helper marks the test as failed but leaves only the helper; the
        // calling test runs on.
        QVERIFY(fx.settle());
        // Stopping comes before the tick, so a timer found active afterwards was restarted by its
        // own handler. Tests that want to see a page start its timer therefore look before they
        // call this.
        timer(name)->stop();
        // The signal is private to QTimer and cannot be emitted from here by a plain call;
        // invoking it by name runs the connected slots just as a real timeout does.
        QMetaObject::invokeMethod(timer(name), "timeout");
        QVERIFY(fx.settle());
    }

    void clickField(const char *name, const QString &answer)
    {
        // Must precede the click, because the click waits inside the modal window until this
        // answer accepts it.
        answerValueInput(fx.input, answer);
        QTest::mouseClick(find<QLineEdit>(name), Qt::LeftButton);
        QVERIFY(fx.settle());
    }

    // The requests of group 3 (and the groups without a code): what the
    // pages send, without the main window's poll reads in between.
    QStringList writes() const
    {
        QStringList names = fx.bus->requestNames();
        // Group 2 holds the read requests, so dropping that prefix leaves the writes in the order
        // they were sent. Tests that care about a page's own reads use requestNames or only
        // instead.
        names.removeIf([](const QString &n) { return n.startsWith(QLatin1String("2/")); });
        return names;
    }

    // The requests with one of the given names, in order: what a page sent
    // among the main window's poll, which runs while a dialog is open.
    QStringList only(const QStringList &wanted) const
    {
        QStringList names = fx.bus->requestNames();
        // Repeated names are kept, so the result shows how often a request went out as well as the
        // order.
        names.removeIf([&wanted](const QString &n) { return !wanted.contains(n); });
        return names;
    }

    // The data bytes d0 ... d(n-1) of every request with that name.
    QList<QByteArray> dataOf(const QString &name, int bytes) const
    {
        QList<QByteArray> list;
        for (const FeatureReport &r : fx.bus->setReports()) {
            // Bytes 2 and 3 of a report are the group and the code, which together make names such
            // as 3/12; the data starts at byte 4. Callers take entries with value(i), which gives
            // an empty array when the request was never sent, so the comparison fails instead of
            // running past the list.
            if (QStringLiteral("%1/%2").arg(r[2]).arg(r[3]) == name)
                list << QByteArray(reinterpret_cast<const char *>(r.data()) + 4, bytes).toHex();
        }
        return list;
    }

    // Readings of the page's filter until it stands on the given value: a
    // steady output 3 mV higher brings it there from below, and the output
    // at the value itself keeps it.
    bool settleFilterAt(int mV)
    {
        // The filter computes (3 x old + new) / 4 in whole numbers and so stops short when
        // climbing. For 1100 the input is 1103: at 1099 it gives 4400 / 4 = 1100, and at 1100 it
        // gives 4403 / 4, again 1100. The filter must start at or below the value; coming from
        // above it would rest at 1103 and this function would return false.
        steadyChannel(*fx.state(), mV + 3);
        // Each reading removes about a quarter of the distance, so 60 are ample even for a start
        // from zero.
        for (int i = 0; i < 60; ++i)
            fireTimer("TimerUpdateValue");
        // Feeding the value itself leaves the filter in place, as (3 x 1100 + 1100) / 4 = 1100,
        // and the channel then agrees with the filter for whatever the test does next.
        steadyChannel(*fx.state(), mV);
        fireTimer("TimerUpdateValue");
        return text("LabelOutVoltage")
               == QStringLiteral("Напряжение с выхода: %1.%2 В").arg(mV / 1000).arg(mV % 1000, 3, 10, QLatin1Char('0'));
    }

    // Fires the search's timer until the search ends; gives the ticks fired.
    int runSearch(int maxTicks)
    {
        auto *button = find<QPushButton>("ButtonAutoColibr");
        int ticks = 0;
        // The button's tag decides, not the timer's activity, since fireTimer stops the timer on
        // each tick. maxTicks keeps a search that never ends from hanging the test; a search that
        // is not running gives 0.
        while (tagOf<AutoColibrTag>(button) == AutoColibrTag::Running && ticks < maxTicks) {
            fireTimer("TimerAutoColibr");
            ++ticks;
        }
        return ticks;
    }

    // The four signs of an ended search belong together: tag, caption, a button that can be
    // pressed again and a stopped timer. Tests call it after each way of ending, whether target,
    // bound, lost controller, operator or closed window.
    void checkSearchIdle()
    {
        auto *button = find<QPushButton>("ButtonAutoColibr");
        QCOMPARE(tagOf<AutoColibrTag>(button), AutoColibrTag::Idle);
        QCOMPARE(button->text(), QString("Авто. калибр."));
        QVERIFY(button->isEnabled());
        QVERIFY(!timer("TimerAutoColibr")->isActive());
    }

private slots:
    // Qt Test calls this after each test function and each data row, failed ones included, so no
    // row inherits the window, the faults or the emulated state of the one before.
    void cleanup()
    {
        fx.tearDown();
        tools = nullptr;
    }

    void timersAsDocumented_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::newRow("output reading") << "TimerUpdateValue" << 150;
        QTest::newRow("automatic search") << "TimerAutoColibr" << 1;
        QTest::newRow("maximum setting") << "timResColibr" << 5000;
    }

    void timersAsDocumented()
    {
        QFETCH(QString, name);
        QFETCH(int, interval);
        // The sine page is chosen because none of the three timers may run there; the temperature
        // page would start the output reading.
        QVERIFY(openTools(ServiceToolsWindow::SinePage));
        QTimer *t = timer(name.toLatin1());
        QVERIFY(t);
        QCOMPARE(t->interval(), interval);
        QVERIFY(!t->isActive());
    }

    // ---- Sine page ----

    void sineUpload_data()
    {
        QTest::addColumn<QString>("amplitude");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("maximumAt");
        QTest::addColumn<quint32>("amplitudeE4");
        QTest::addColumn<quint32>("offsetE4");
        // One volt is 4096 / 3.3 = 1241.21 counts in the uploaded table: the offset gives 2048 and
        // the top 2048 + 1799.76 = 3847.76, rounded to 3848. The sine's top lies a quarter of the
        // way through the points, at 50 of 200.
        QTest::newRow("1.45 V about 1.65 V, 200 points")
            << "1,45" << "1,65" << 200 << 2048 << 3848 << 50 << quint32(14500) << quint32(16500);
        // The -1 values are placeholders: with no points there is no table to compare, and the
        // checks on it are skipped.
        QTest::newRow("no points") << "1,45" << "1,65" << 0 << -1 << -1 << -1 << quint32(14500) << quint32(16500);
        // 1.2 V about 0.5 V dips to -869 counts: sent as its low 16 bits.
        QTest::newRow("amplitude above offset")
            << "1,2" << "0,5" << 4 << 621 << 2110 << 1 << quint32(12000) << quint32(5000);
        // The offset gives 1650.8, rounded to 1651, and the amplitude adds 310.3, so the top is
        // 1961 at point 2 of 8.
        QTest::newRow("two decimals, the most the window takes for 1.65")
            << "0,25" << "1,33" << 8 << 1651 << 1961 << 2 << quint32(2500) << quint32(13300);
    }

    void sineUpload()
    {
        QFETCH(QString, amplitude);
        QFETCH(QString, offset);
        QFETCH(int, points);
        QFETCH(int, first);
        QFETCH(int, maximum);
        QFETCH(int, maximumAt);
        QFETCH(quint32, amplitudeE4);
        QFETCH(quint32, offsetE4);
        // The emulator starts with a size of 99, so the check for 0 points passes only if the
        // upload really replaced it.
        QVERIFY(openTools(ServiceToolsWindow::SinePage, [](emu::ControllerState &s) { s.sineSize = 99; }));
        clickField("LabeledEditAmplitude", amplitude);
        clickField("LabeledEditOffset", offset);
        clickField("LabeledEditSize", QString::number(points));
        QCOMPARE(field("LabeledEditSize"), QString::number(points));
        QVERIFY(writes().isEmpty()); // the fields send nothing
        const int storedBefore = fx.state()->settingsStored;

        // Watches the request to hold the main window's poll: one true before the transfer and one
        // false after it, with nothing in between.
        QSignalSpy pause(tools, &ServiceToolsWindow::pollPauseRequested);
        find<QPushButton>("ButtonSinTable")->click();
        QVERIFY(fx.settle());

        // The order is fixed: the start with the point count, one request per value, then the two
        // closing ones. 200 points make 203 requests, and 0 points still send the start and the
        // closing pair.
        QStringList expected{"3/11"};
        for (int i = 0; i < points; ++i)
            expected << "3/12";
        expected << "3/13" << "3/8";
        QCOMPARE(writes(), expected);
        QCOMPARE(dataOf("3/11", 2).value(0), le16Hex(points));
        QCOMPARE(pause.count(), 2);
        QCOMPARE(pause.at(0).at(0).toBool(), true);
        QCOMPARE(pause.at(1).at(0).toBool(), false);
        QVERIFY(!find<QProgressBar>("ProgressBarSinTable")->isVisible());

        // A copy, so the checks below look at one moment of the controller's state.
        const emu::ControllerState s = *fx.state();
        QCOMPARE(s.sineSize, points);
        QCOMPARE(int(s.sineTable.size()), points);
        // The table on the controller is the command unit's, low 16 bits each.
        const std::vector<std::int32_t> table =
            sineTable(static_cast<std::uint16_t>(points), sineValue(offset), sineValue(amplitude));
        for (int i = 0; i < points; ++i)
            QCOMPARE(s.sineTable[i], static_cast<std::uint16_t>(table[i] & 0xFFFF));
        // Literal numbers back up the comparison above, which takes its expected table from the
        // same function that serves the upload and would not notice a change in that function. The
        // guard is needed because front() on an empty vector is undefined.
        if (points > 0) {
            QCOMPARE(table.front(), first);
            const auto top = std::max_element(table.begin(), table.end());
            QCOMPARE(*top, maximum);
            QCOMPARE(int(top - table.begin()), maximumAt);
        }
        // The voltages are kept as whole ten-thousandths of a volt, so 1,45 arrives as 14500.
        QCOMPARE(s.sineAmplitude, amplitudeE4);
        QCOMPARE(s.sineOffset, offsetE4);
        // Exactly one store for the whole upload, not one per value.
        QCOMPARE(s.settingsStored, storedBefore + 1);
    }

    void negativeTableValuesTravelAsTheirLow16Bits()
    {
        QVERIFY(openTools(ServiceToolsWindow::SinePage));
        clickField("LabeledEditAmplitude", "1,2");
        clickField("LabeledEditOffset", "0,5");
        clickField("LabeledEditSize", "4");
        find<QPushButton>("ButtonSinTable")->click();
        QVERIFY(fx.settle());
        // round((sin(3 pi / 2) + 1) x 1489.45 - 868.85) = -869 = 0xFC9B
        QCOMPARE(fx.state()->sineTable.at(3), std::uint16_t(0xFC9B));
        // Low byte first on the bus, so 0xFC9B travels as 9b fc; value(3) is the fourth point, the
        // bottom of a four-point sine.
        QCOMPARE(dataOf("3/12", 2).value(3), QByteArray("9bfc"));
    }

    void failedStartSaysSoAndSendsNothingMore()
    {
        QVERIFY(openTools(ServiceToolsWindow::SinePage));
        clickField("LabeledEditSize", "10");
        // Only the start request is made to fail, so any later request in the log would show that
        // the page went on regardless.
        fx.faults()->failSetOf.insert(emu::commandKey(cmd::StartSineUpload));
        const int storedBefore = fx.state()->settingsStored;
        QSignalSpy pause(tools, &ServiceToolsWindow::pollPauseRequested);
        QString message;
        // Armed before the click, as the error box is modal and would otherwise wait for an
        // operator. The message arrives as title and text joined by a bar.
        answerNextQuestion(QMessageBox::Ok, &message);
        find<QPushButton>("ButtonSinTable")->click();
        QVERIFY(fx.settle());
        QCOMPARE(message, QString("Ошибка|Ошибка при передачи!"));
        QCOMPARE(writes(), QStringList{"3/11"}); // tried, failed; nothing after it
        QCOMPARE(fx.state()->settingsStored, storedBefore);
        // The poll has to be released on the failing path as well, or the main window would stay
        // paused after the error.
        QCOMPARE(pause.count(), 2);
        QVERIFY(!find<QProgressBar>("ProgressBarSinTable")->isVisible());
        QVERIFY(find<QPushButton>("ButtonSinTable")->isEnabled());
    }

    void fieldsAskWithTheirLimits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("limit");
        QTest::addColumn<bool>("decimals");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amplitude") << "LabeledEditAmplitude" << 1.65 << true << "1,45" << "1,45";
        QTest::newRow("offset") << "LabeledEditOffset" << 1.65 << true << "0,5" << "0,5";
        QTest::newRow("points") << "LabeledEditSize" << 200.0 << false << "150" << "150";
        // A number above the limit is not refused but cut down to it: 250 ends as 200.
        QTest::newRow("points above the limit") << "LabeledEditSize" << 200.0 << false << "250" << "200";
        QTest::newRow("DAC") << "EditDAC" << 4095.0 << false << "3000" << "3000";
        QTest::newRow("range minimum") << "edResMin" << 5000.0 << false << "707" << "707";
        QTest::newRow("range maximum") << "edResMax" << 5000.0 << false << "4697" << "4697";
    }

    void fieldsAskWithTheirLimits()
    {
        QFETCH(QString, name);
        QFETCH(double, limit);
        QFETCH(bool, decimals);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QVERIFY(openTools(ServiceToolsWindow::SinePage));
        auto *edit = find<QLineEdit>(name.toLatin1());
        // The fields live on different pages, and one can be clicked only while its page is shown,
        // so the page that contains it is brought to the front first.
        for (int i = 0; i < pages()->count(); ++i) {
            if (pages()->widget(i)->isAncestorOf(edit))
                pages()->setCurrentIndex(i);
        }
        // Both start with values that cannot match the expectation, so a click that opens no
        // window fails the comparisons below.
        double askedLimit = -1;
        bool askedDecimals = !decimals;
        // clickField is not used here because the limit and the separator must be read while the
        // window is open, before it is accepted. The lambda may refer to locals, as the click
        // stays inside the window until it has run.
        QTimer::singleShot(0, fx.input, [&] {
            askedLimit = fx.input->edResult->limit();
            // A null separator means that the field takes whole numbers only.
            askedDecimals = !fx.input->edResult->separator().isNull();
            fx.input->edResult->setText(answer);
            fx.input->accept();
        });
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(fx.settle());
        QCOMPARE(askedLimit, limit);
        QCOMPARE(askedDecimals, decimals);
        QCOMPARE(edit->text(), shown);
    }

    void previewFollowsThePointCount()
    {
        QVERIFY(openTools(ServiceToolsWindow::SinePage));
        auto *chart = find<QCustomPlot>("ChartSin");
        QCPGraph *series = chart->graph(0);
        QCOMPARE(series->name(), QString("CH 1"));
        clickField("LabeledEditAmplitude", "1,45");
        clickField("LabeledEditOffset", "1,65");
        clickField("LabeledEditSize", "200");
        QCOMPARE(series->dataCount(), 200);
        QCOMPARE(chart->xAxis->range().upper, 200.0);
        QCOMPARE(series->data()->at(0)->value, 2048.0); // 2047.5 to the even neighbour
        // The preview scales by 4095 / 3.3 and the upload by 4096 / 3.3, so the same settings peak
        // at 2047.5 + 1799.3 = 3847 here but at 3848 in the uploaded table. The two expectations
        // are not interchangeable.
        QCOMPARE(series->data()->at(50)->value, 3847.0);
        QCOMPARE(series->data()->at(150)->value, 248.0);

        // The amplitude alone does not redraw; the next point count does.
        clickField("LabeledEditAmplitude", "0,5");
        QCOMPARE(series->data()->at(50)->value, 3847.0);
        clickField("LabeledEditSize", "100");
        QCOMPARE(series->dataCount(), 100);
        // The top of 100 points is at 25: 2047.5 + 620.45 = 2667.95, rounded to 2668. The factor
        // 1.0 only makes the integer a double, since QCOMPARE wants equal types.
        QCOMPARE(series->data()->at(25)->value, qRound(2047.5 + 0.5 * 4095 / 3.3) * 1.0);

        // Zero points empty the graph instead of leaving the last curve standing.
        clickField("LabeledEditSize", "0");
        QCOMPARE(series->dataCount(), 0);
    }

    void readingTheControllerRedrawsWithItsValues()
    {
        QVERIFY(openTools(ServiceToolsWindow::SinePage, [](emu::ControllerState &s) {
            s.sineAmplitude = 14500;
            s.sineOffset = 16500;
            s.sineSize = 200;
        }));
        // Values read from the controller are shown with all four decimals of the stored
        // ten-thousandths, unlike typed ones, which stay as entered.
        QCOMPARE(field("LabeledEditAmplitude"), QString("1,4500"));
        QCOMPARE(field("LabeledEditOffset"), QString("1,6500"));
        QCOMPARE(find<QCustomPlot>("ChartSin")->graph(0)->data()->at(50)->value, 3847.0);
    }

    // ---- Temperature page ----

    void outputReadingOnlyOnItsPage()
    {
        QVERIFY(openTools(ServiceToolsWindow::SinePage));
        QTimer *update = timer("TimerUpdateValue");
        QVERIFY(!update->isActive());
        pages()->setCurrentIndex(ServiceToolsWindow::TemperaturePage);
        QVERIFY(update->isActive());
        pages()->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
        QVERIFY(!update->isActive());
        pages()->setCurrentIndex(ServiceToolsWindow::TemperaturePage);
        tools->close();
        QVERIFY(!update->isActive()); // closing stops it
        tools->showOver(fx.main);
        QVERIFY(!update->isActive()); // showing is not a page change
    }

    void outputReadingFiltersAndShows()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage));
        QCOMPARE(text("LabelOutVoltage"), QString("Напряжение с выхода:"));
        QCOMPARE(text("LabelRasbros"), QString("Отклонение: "));
        steadyChannel(*fx.state(), 1057);
        // The filter starts at 0, so the first reading of 1057 gives 1057 / 4 = 264 with the
        // fraction cut off, and the deviation is 1057 - 264 = 793.
        fireTimer("TimerUpdateValue");
        QCOMPARE(fx.bus->requestNames(), QStringList{"2/8"});
        QCOMPARE(text("LabelOutVoltage"), QString("Напряжение с выхода: 0.264 В"));
        QCOMPARE(text("LabelRasbros"), QString("Отклонение: 793"));
        fireTimer("TimerUpdateValue");
        QCOMPARE(text("LabelOutVoltage"), QString("Напряжение с выхода: 0.462 В")); // (3 x 264 + 1057) / 4

        // A failed reading keeps the value and still shows the deviation.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadTempSensorOutput));
        // Emptied on purpose: the text can come back only if the failed reading refreshes the
        // label. The deviation is 1057 - 462 = 595.
        find<QLabel>("LabelRasbros")->clear();
        fireTimer("TimerUpdateValue");
        QCOMPARE(text("LabelOutVoltage"), QString("Напряжение с выхода: 0.462 В"));
        QCOMPARE(text("LabelRasbros"), QString("Отклонение: 595"));

        fx.faults()->noAnswer.clear();
        // The filter stands at 462 here, below 1100, as the helper requires. The deviation counts
        // target minus output, hence 1057 - 1100 = -43.
        QVERIFY(settleFilterAt(1100));
        QCOMPARE(text("LabelRasbros"), QString("Отклонение: -43"));
    }

    void manualDac_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<int>("dac");
        // A typed value is written straight away, while the step buttons first read the DAC and
        // step from the controller's value, not from the field's. For this row the last column is
        // also the text typed.
        QTest::newRow("typed 3000") << "EditDAC" << 2048 << QStringList{"3/9"} << 3000;
        QTest::newRow("- on 100") << "sButton15" << 100 << QStringList{"2/10", "3/9"} << 99;
        QTest::newRow("+ on 100") << "sButton16" << 100 << QStringList{"2/10", "3/9"} << 101;
        // The manual steps work on the full 16 bits and roll over, in contrast to the search,
        // which stays between 0 and 4095.
        QTest::newRow("- on 0 wraps") << "sButton15" << 0 << QStringList{"2/10", "3/9"} << 65535;
        QTest::newRow("+ on 65535 wraps") << "sButton16" << 65535 << QStringList{"2/10", "3/9"} << 0;
    }

    void manualDac()
    {
        QFETCH(QString, control);
        QFETCH(int, start);
        QFETCH(QStringList, sent);
        QFETCH(int, dac);
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage,
                          [start](emu::ControllerState &s) { s.tempDac = static_cast<std::uint16_t>(start); }));
        fx.bus->clearLog();
        if (control == "EditDAC")
            clickField("EditDAC", QString::number(dac));
        else
            find<QPushButton>(control.toLatin1())->click();
        QVERIFY(fx.settle());
        // Filtered by name because the main window's poll runs while the value window is open and
        // adds its own requests to the log.
        QCOMPARE(only({"2/10", "3/9"}), sent);
        QCOMPARE(int(fx.state()->tempDac), dac);
        QCOMPARE(field("EditDAC"), QString::number(dac));
    }

    void enterSendsTheDac()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage, [](emu::ControllerState &s) { s.tempDac = 1234; }));
        // The field already holds 1234 from the opening; with the controller now at 0, finding
        // 1234 there again proves that Enter sent the field's content.
        fx.state()->tempDac = 0;
        find<QLineEdit>("EditDAC")->setFocus();
        QTest::keyClick(find<QLineEdit>("EditDAC"), Qt::Key_Return);
        QVERIFY(fx.settle());
        QCOMPARE(fx.bus->requestNames(), QStringList{"3/9"});
        QCOMPARE(fx.state()->tempDac, 1234);
    }

    void stepButtonsWithoutAnswerDoNothing()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage, [](emu::ControllerState &s) { s.tempDac = 100; }));
        // Without a fresh reading there is no value to step from, so the button must stop after
        // the read: no write, and the field stays as it was.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadTempDac));
        find<QPushButton>("sButton16")->click();
        QVERIFY(fx.settle());
        QCOMPARE(fx.bus->requestNames(), QStringList{"2/10"});
        QCOMPARE(field("EditDAC"), QString("100"));
        QCOMPARE(fx.state()->tempDac, 100);
    }

    void dacChangeEnablesOk()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage, [](emu::ControllerState &s) { s.tempDac = 2048; }));
        auto *ok = find<QPushButton>("ButtonSaveSetings");
        // This timer compares the settings with their earlier values; firing it by hand avoids
        // waiting for its next tick.
        fireTimer("TimerControlChenge");
        QVERIFY(!ok->isEnabled());
        find<QPushButton>("sButton16")->click();
        QVERIFY(fx.settle());
        fireTimer("TimerControlChenge");
        QVERIFY(ok->isEnabled());
        // Stepping back to 2048 disables the button again, so it follows an actual difference and
        // not the mere fact that something was pressed.
        find<QPushButton>("sButton15")->click();
        QVERIFY(fx.settle());
        fireTimer("TimerControlChenge");
        QVERIFY(!ok->isEnabled());
    }

    void searchSteps_data()
    {
        QTest::addColumn<int>("voltage");
        QTest::addColumn<int>("dac");
        QTest::addColumn<QList<int>>("sent");
        // The step depends on the distance to 1057 mV: 643 mV gives steps of 100, 143 mV steps of
        // 10 and 93 mV steps of 1. An output above the target lowers the DAC, one below raises it.
        QTest::newRow("1700 mV: down by 100") << 1700 << 2048 << QList<int>{1948, 1848, 1748, 1648, 1548, 1448};
        QTest::newRow("1200 mV: down by 10") << 1200 << 2048 << QList<int>{2038, 2028, 2018, 2008, 1998, 1988};
        QTest::newRow("1150 mV: down by 1") << 1150 << 2048 << QList<int>{2047, 2046, 2045, 2044, 2043, 2042};
        QTest::newRow("1050 mV: up by 1") << 1050 << 2048 << QList<int>{2049, 2050, 2051, 2052, 2053, 2054};
        // 4090 + 10 would be 4100 and is held at 4095. The rounds go on and write the same value
        // again, so six equal entries are expected.
        QTest::newRow("up by 10 stops at 4095") << 900 << 4090 << QList<int>{4095, 4095, 4095, 4095, 4095, 4095};
        QTest::newRow("down by 10 stops at 0") << 1200 << 5 << QList<int>{0, 0, 0, 0, 0, 0};
        QTest::newRow("up by 100 stops at 4095") << 100 << 4000 << QList<int>{4095, 4095, 4095, 4095, 4095, 4095};
    }

    void searchSteps()
    {
        QFETCH(int, voltage);
        QFETCH(int, dac);
        QFETCH(QList<int>, sent);
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage,
                          [dac](emu::ControllerState &s) { s.tempDac = static_cast<std::uint16_t>(dac); }));
        manualSearchTicks();
        // The search judges by the page's filtered value and does not restart the filter, so the
        // filter is brought to the row's voltage first. The steady channel then keeps it there
        // whatever the DAC, and the step size stays the same for all rounds.
        QVERIFY(settleFilterAt(voltage));
        fx.bus->clearLog();

        auto *button = find<QPushButton>("ButtonAutoColibr");
        button->click();
        QVERIFY(fx.settle());
        QCOMPARE(tagOf<AutoColibrTag>(button), AutoColibrTag::Running);
        QCOMPARE(button->text(), QString("Стоп"));
        QVERIFY(button->isEnabled());
        // Looked at before the first fireTimer, which stops the timer.
        QVERIFY(timer("TimerAutoColibr")->isActive());
        fireTimer("TimerAutoColibr"); // one tick: six rounds

        // A round reads the output once and the DAC twice, then writes the new DAC. One tick thus
        // makes 24 requests.
        QStringList round{"2/8", "2/10", "2/10", "3/9"};
        QStringList expected;
        for (int i = 0; i < 6; ++i)
            expected << round;
        QCOMPARE(fx.bus->requestNames(), expected);
        QList<int> dacs;
        for (const QByteArray &hex : dataOf("3/9", 2))
            dacs << int(readLE16(reinterpret_cast<const std::uint8_t *>(QByteArray::fromHex(hex).constData())));
        QCOMPARE(dacs, sent);
        QCOMPARE(int(fx.state()->tempDac), sent.last());
        // The field shows the DAC each round read, before its step.
        QCOMPARE(field("EditDAC"), QString::number(sent.at(4)));
        QCOMPARE(tagOf<AutoColibrTag>(button), AutoColibrTag::Running);
    }

    void searchReachesTheTarget_data()
    {
        QTest::addColumn<int>("dac");
        QTest::newRow("from the start value") << 2048;
        QTest::newRow("from 0") << 0;
        QTest::newRow("from 4095") << 4095;
        QTest::newRow("from 1000") << 1000;
    }

    void searchReachesTheTarget()
    {
        QFETCH(int, dac);
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage,
                          [dac](emu::ControllerState &s) { s.tempDac = static_cast<std::uint16_t>(dac); }));
        manualSearchTicks();
        fx.bus->clearLog();
        find<QPushButton>("ButtonAutoColibr")->click();
        QVERIFY(fx.settle());
        // A generous limit for the test alone; the number of rounds is checked separately below.
        const int ticks = runSearch(1000);
        checkSearchIdle();
        QCOMPARE(text("LabelOutVoltage"), QString("Напряжение с выхода: 1.057 В"));
        QCOMPARE(text("LabelRasbros"), QString("Отклонение: 0"));
        QVERIFY2(text("LabelAutoColibrState").startsWith("Автокалибровка завершена"),
                 qPrintable(text("LabelAutoColibrState")));
        // Near the DAC where the channel's line gives 1057 mV, well within
        // the bound.
        QVERIFY2(std::abs(int(fx.state()->tempDac) - 2016) <= 10, qPrintable(QString::number(fx.state()->tempDac)));
        // Each round reads the output exactly once, and the page's own reading is stopped, so the
        // number of these requests is the number of rounds.
        const int rounds = int(fx.bus->requestNames().count("2/8"));
        QVERIFY2(rounds < 400, qPrintable(QString::number(rounds)));
        // A tick runs at most six rounds, and the last tick may end early when the target is met.
        QVERIFY(ticks * 6 >= rounds);
        // Nothing more once it ended.
        fx.bus->clearLog();
        fireTimer("TimerAutoColibr");
        QVERIFY(fx.bus->requestNames().isEmpty());
    }

    void searchRunsOnItsOwnTimer()
    {
        // manualSearchTicks is left out deliberately: this is the run in which the real
        // one-millisecond timer carries the search from start to end.
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage));
        find<QPushButton>("ButtonAutoColibr")->click();
        QVERIFY(fx.settle());
        QTRY_VERIFY_WITH_TIMEOUT(!timer("TimerAutoColibr")->isActive(), 20000);
        checkSearchIdle();
        // The page's own reading goes on afterwards and may move the shown
        // value by the channel's ripple: the state line tells the outcome.
        QVERIFY2(text("LabelAutoColibrState").startsWith("Автокалибровка завершена"),
                 qPrintable(text("LabelAutoColibrState")));
    }

    void searchStopsAtItsBound()
    {
        // A channel that cannot reach 1057 mV: 819 mV at the DAC's top.
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage, [](emu::ControllerState &s) {
            s.tempChannelOffsetMv = 0;
            s.tempChannelMvPerCount = 0.2;
        }));
        manualSearchTicks();
        find<QPushButton>("ButtonAutoColibr")->click();
        QVERIFY(fx.settle());
        // Far more ticks than the bound needs at six rounds each, so it is the search that ends
        // and not this helper.
        runSearch(10000);
        checkSearchIdle();
        QCOMPARE(int(fx.bus->requestNames().count("2/8")), TemperatureSearch::kRoundBound);
        // The output stays below the target even at the top, so the DAC climbs to 4095 and is left
        // there when the search gives up.
        QCOMPARE(fx.state()->tempDac, 4095);
        QCOMPARE(text("LabelAutoColibrState"),
                 QString("Автокалибровка остановлена: 1,057 В не достигнуто за 1000 циклов."));
    }

    void searchStopsWhenTheControllerGoes()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage));
        manualSearchTicks();
        find<QPushButton>("ButtonAutoColibr")->click();
        QVERIFY(fx.settle());
        fireTimer("TimerAutoColibr");
        QCOMPARE(tagOf<AutoColibrTag>(find<QPushButton>("ButtonAutoColibr")), AutoColibrTag::Running);
        const QString shownVoltage = text("LabelOutVoltage");

        fx.bus->detach(fx.path);
        // The loss is noticed while events are processed, so the test waits for it before the next
        // tick; the log is cleared only then, to show that this tick sends nothing.
        QTRY_VERIFY(!fx.session().device().connected());
        fx.bus->clearLog();
        fireTimer("TimerAutoColibr");
        checkSearchIdle();
        QCOMPARE(text("LabelAutoColibrState"), QString("Автокалибровка остановлена: прибор отключён."));
        QVERIFY(fx.bus->requestNames().isEmpty());
        QCOMPARE(text("LabelOutVoltage"), shownVoltage); // the last values stay
    }

    void searchStopsWhenTheControllerStopsAnswering()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage));
        manualSearchTicks();
        // Only the output reading goes unanswered, while the controller stays connected. The
        // search then ends after its own, separate count of failed readings and not after the full
        // round bound.
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadTempSensorOutput));
        find<QPushButton>("ButtonAutoColibr")->click();
        QVERIFY(fx.settle());
        runSearch(100);
        checkSearchIdle();
        QCOMPARE(int(fx.bus->requestNames().count("2/8")), TemperatureSearch::kFailedReadingsBound);
        QCOMPARE(text("LabelAutoColibrState"), QString("Автокалибровка остановлена: прибор не отвечает."));
    }

    void secondPressStops()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage));
        manualSearchTicks();
        auto *button = find<QPushButton>("ButtonAutoColibr");
        button->click();
        QVERIFY(fx.settle());
        QCOMPARE(text("LabelAutoColibrState"), QString("Автокалибровка: ЦАП подбирается до 1,057 В на выходе..."));
        fireTimer("TimerAutoColibr");
        button->click();
        QVERIFY(fx.settle());
        checkSearchIdle();
        QCOMPARE(text("LabelAutoColibrState"), QString("Автокалибровка остановлена оператором."));
        fx.bus->clearLog();
        // A timeout that arrives late, after the operator's stop, must not start another round.
        fireTimer("TimerAutoColibr");
        QVERIFY(fx.bus->requestNames().isEmpty());

        // And it starts again with a fresh count of rounds.
        button->click();
        QVERIFY(fx.settle());
        QCOMPARE(tagOf<AutoColibrTag>(button), AutoColibrTag::Running);
        QVERIFY(timer("TimerAutoColibr")->isActive());
    }

    void closingTheWindowStopsTheSearch()
    {
        QVERIFY(openTools(ServiceToolsWindow::TemperaturePage));
        manualSearchTicks();
        find<QPushButton>("ButtonAutoColibr")->click();
        QVERIFY(fx.settle());
        fireTimer("TimerAutoColibr");
        tools->close();
        // Checked without waiting, so the search has to end within close() itself and not at a
        // later tick.
        checkSearchIdle();
        tools->showOver(fx.main);
        QCOMPARE(text("LabelAutoColibrState"), QString("Автокалибровка остановлена: окно было закрыто."));
    }

    // ---- Resistive pump page ----

    void enteringReadsTheRange()
    {
        QVERIFY(openTools(ServiceToolsWindow::SinePage, [](emu::ControllerState &s) {
            s.resCalibrationRange = {650, 4550};
        }));
        // The range is read once and directly on the page change, which is why the log can be
        // compared at once.
        pages()->setCurrentIndex(ServiceToolsWindow::ResistivePage);
        QCOMPARE(fx.bus->requestNames(), QStringList{"2/65"});
        QCOMPARE(field("edResMin"), QString("650"));
        QCOMPARE(field("edResMax"), QString("4550"));
        QVERIFY(text("LabelResState").isEmpty());
    }

    void aFailedRangeReadKeepsTheFields()
    {
        QVERIFY(openTools(ServiceToolsWindow::SinePage, [](emu::ControllerState &s) {
            s.resCalibrationRange = {650, 4550};
        }));
        pages()->setCurrentIndex(ServiceToolsWindow::ResistivePage);
        // The page has to be left before it can be entered again, as setting the current index to
        // the same page raises no change and so no read.
        pages()->setCurrentIndex(ServiceToolsWindow::SinePage);
        fx.faults()->noAnswer.insert(emu::commandKey(cmd::ReadResCalibrationRange));
        // The controller now holds other numbers than the fields, so fields that still show 650
        // and 4550 were truly left untouched.
        fx.state()->resCalibrationRange = {1, 2};
        pages()->setCurrentIndex(ServiceToolsWindow::ResistivePage);
        QVERIFY(fx.settle());
        QCOMPARE(field("edResMin"), QString("650"));
        QCOMPARE(field("edResMax"), QString("4550"));
        QVERIFY(text("LabelResState").contains("не прочитан"));

        // The next good read clears the line.
        fx.faults()->noAnswer.clear();
        pages()->setCurrentIndex(ServiceToolsWindow::SinePage);
        pages()->setCurrentIndex(ServiceToolsWindow::ResistivePage);
        QVERIFY(fx.settle());
        QCOMPARE(field("edResMin"), QString("1"));
        QVERIFY(text("LabelResState").isEmpty());
    }

    void calibrateSendsTheRangeThenTheStep()
    {
        QVERIFY(openTools(ServiceToolsWindow::ResistivePage));
        clickField("edResMin", "707");
        clickField("edResMax", "4697");
        QVERIFY(writes().isEmpty()); // the fields send nothing
        find<QPushButton>("ButtonResColibr")->click();
        QVERIFY(fx.settle());
        // The range has to reach the controller before the step that works with it, so the order
        // of the two matters and not just their presence.
        QCOMPARE(writes(), (QStringList{"3/68", "3/67"}));
        QCOMPARE(dataOf("3/68", 4).value(0), QByteArray("c3025912")); // 4697 x 65536 + 707, LE
        const TResCalibrationRange range = fx.state()->resCalibrationRange;
        QCOMPARE(range.Max * 65536u + range.Min, 4697u * 65536u + 707u);
        QCOMPARE(fx.state()->resCalibrationSteps, std::vector<std::uint32_t>{4});
    }

    void minimumSendsTheFirstStep()
    {
        QVERIFY(openTools(ServiceToolsWindow::ResistivePage));
        find<QPushButton>("ButtonResMin")->click();
        QVERIFY(fx.settle());
        // The full log is compared here, not just the writes: this button sends its step alone,
        // without the range.
        QCOMPARE(fx.bus->requestNames(), QStringList{"3/67"});
        QCOMPARE(dataOf("3/67", 4).value(0), QByteArray("01000000"));
        QCOMPARE(fx.state()->resCalibrationSteps, std::vector<std::uint32_t>{1});
    }

    void maximumSequenceInOrderWithoutFreezing()
    {
        // The setpoint starts at 1000, so the 0 found later must come from the sequence.
        QVERIFY(openTools(ServiceToolsWindow::ResistivePage, [](emu::ControllerState &s) { s.podSetpoint = 1000; }));
        auto *button = find<QPushButton>("ButtonResMax");
        button->click();
        QVERIFY(fx.settle());
        QCOMPARE(writes(), (QStringList{"3/20", "3/0"}));
        // 18900 is 0x49D4 and goes low byte first as d4 49, followed by the flag byte 01.
        QCOMPARE(dataOf("3/0", 3).value(0), QByteArray("d44901")); // 18900, flag 1
        QCOMPARE(fx.state()->controlMode, 1);
        QVERIFY(!button->isEnabled());
        QVERIFY(timer("timResColibr")->isActive());

        // Only step 2 and the request after it belong to this tick; the mode is given back by a
        // later request, 3/19, and the button stays locked until then to keep a second sequence
        // from starting in the middle.
        fireTimer("timResColibr"); // the 5 s are up
        QCOMPARE(writes(), (QStringList{"3/20", "3/0", "3/67", "3/30"}));
        QCOMPARE(fx.state()->resCalibrationSteps, std::vector<std::uint32_t>{2});
        QCOMPARE(fx.state()->podSetpoint, 0);
        QVERIFY(!timer("timResColibr")->isActive());
        QVERIFY(!button->isEnabled());
        QCOMPARE(fx.state()->controlMode, 1); // not yet: the rack comes back first

        // The window keeps working during the second: the main window polls.
        fx.session().holdPeriodic(false);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 3000);
        // The clock starts only after the page has begun its one-second wait, so slightly less
        // than 1000 ms may be measured.
        QVERIFY(clock.elapsed() >= 900);
        QCOMPARE(writes(), (QStringList{"3/20", "3/0", "3/67", "3/30", "3/19"}));
        QCOMPARE(fx.state()->controlMode, 0);
        // writes() leaves out group 2, so a longer full log means that reads were made while the
        // page waited.
        QVERIFY(fx.bus->requestNames().size() > writes().size()); // polled meanwhile
        QVERIFY(!timer("timResColibr")->isActive());

        // A stray timeout afterwards sends nothing.
        fx.bus->clearLog();
        fireTimer("timResColibr");
        QVERIFY(writes().isEmpty());
    }

private:
    static QByteArray le16Hex(int value)
    {
        // Low byte first, as on the bus: 200 gives c800. The length is passed explicitly below
        // because a zero byte would otherwise end the array early.
        const char bytes[2] = {char(value & 0xFF), char((value >> 8) & 0xFF)};
        return QByteArray(bytes, 2).toHex();
    }

    // Lets only the test fire the search's ticks: the timer stays active
    // but would not fire on its own for an hour.
    // The test paces the search and the output readings itself.
    void manualSearchTicks()
    {
        // Has to be called before the search is started, so that the one-millisecond interval
        // never gets to run.
        timer("TimerAutoColibr")->setInterval(3600 * 1000);
        // Otherwise the page's own readings would add output requests to the log, spoil the round
        // counts and feed the filter between ticks.
        timer("TimerUpdateValue")->stop();
    }

    // The Russian locale is named outright, so that the comma is read as the decimal sign whatever
    // the locale of the machine running the tests.
    static double sineValue(const QString &text) { return QLocale(QLocale::Russian).toDouble(text); }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CalibrationPagesTest)
#include "tst_calibration_pages.moc"
