/*
 * Runs the ProtectionAlarm window against an emulated controller on an emulated HID bus and checks
 * both what the window shows and which requests reach the bus. A test sets protection flags on the
 * controller, lets the window poll them, waits for the session to settle, then reads the labels,
 * the blink phase and the request log. The window sees a changed flag only through a poll, so
 * setting one has no visible effect until readProtectionFlags() or a session tick has run and
 * settled. init() builds the window anew on a freshly set up session and empties the log, so
 * expected request lists start from nothing.
 */
#include "widgets/control_tag.h"
#include "../widgets/painted_pixels.h"
#include "console/protection_alarm.h"
#include "session_fixture.h"
#include "device/command_catalogue.h"
#include "widgets/dark_theme.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace vepe;
using namespace vepe::test;

namespace {

// The requests on the wire, each as hex without its trailing zero bytes:
// "00 55 02 16" is the flags read, "00 55 03 11 01" the acknowledgement.
QStringList wire(const EmulatedHidBus &bus)
{
    QStringList list;
    for (const FeatureReport &report : bus.setReports()) {
        QByteArray bytes(reinterpret_cast<const char *>(report.data()), static_cast<int>(report.size()));
        // Works on a copy, so the bus log keeps the full reports. A request whose last meaningful
        // byte is zero loses that byte as well, and a report of nothing but zeros becomes an empty
        // string.
        while (bytes.endsWith('\0'))
            bytes.chop(1);
        list << QString::fromLatin1(bytes.toHex(' '));
    }
    return list;
}

const QString kPoll = QStringLiteral("00 55 02 16");
const QString kAcknowledge = QStringLiteral("00 55 03 11 01");

// The alarm text colour, allowing for the edges of antialiased glyphs
// only where the ink is full.
bool isAlarmInk(const QColor &c)
{
    // Six steps either way per channel: red 0xBA to 0xC6, green 0xF9 to 0xFF, blue 0xC8 to 0xD4.
    // Blended edge pixels fall outside this and are not counted.
    return std::abs(c.red() - 0xC0) <= 6 && std::abs(c.green() - 0xFF) <= 6 && std::abs(c.blue() - 0xCE) <= 6;
}

QRectF bandOf(const QWidget &widget)
{
    // geometry() is in the parent's coordinates, so the band matches a grab of the window as long
    // as the widget sits directly in that window.
    return QRectF(widget.geometry());
}

// Left and right edge of the alarm ink in a band, or (-1, -1) without ink.
std::pair<int, int> inkColumns(const QImage &image, const QRectF &band)
{
    int left = -1;
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
        const QRectF column(x, band.top(), 0, band.height());
        if (countPixels(image, column, isAlarmInk) > 0) {
            // left is set once, at the first inked column, while right moves on with each further
            // one. Gaps between letters therefore do not matter: ink in columns 10 to 20 and 35 to
            // 40 gives (10, 40).
            if (left < 0)
                left = x;
            right = x;
        }
    }
    return {left, right};
}

} // namespace

class ProtectWindowTest : public QObject
{
    Q_OBJECT

    SessionFixture fx;
    // Refers to the session inside fx, so it is declared after fx and destroyed before it.
    std::unique_ptr<ProtectionAlarm> form;

    // Trips the protections, polls once and forgets the requests so far.
    void openWith(std::initializer_list<int> tripped)
    {
        for (int index : tripped)
            fx.controller->setProtection(index, true);
        // One poll is also one blink step: after openWith() the window is open with its message
        // hidden, and the phase says the next step shows it.
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        fx.bus->clearLog();
    }

    // The phase is kept as a tag on the heading label and names what the next poll does to the
    // message, not what is seen now. Hidden means the message is about to be hidden.
    BlinkPhase blinkPhase() const { return tagOf<BlinkPhase>(form->LabelHandler); }

    // What went out, once everything asked so far has.
    QStringList sent()
    {
        fx.settle();
        return wire(*fx.bus);
    }

private slots:
    void initTestCase()
    {
        // The console's own look, so the rendered window is what the operator sees.
        applyDarkTheme(*qApp);
    }

    void init()
    {
        QVERIFY(fx.setUp());
        form = std::make_unique<ProtectionAlarm>(*fx.session);
        // Drops whatever the setup put on the bus, so a test sees its own requests alone.
        fx.bus->clearLog();
    }

    void cleanup()
    {
        // Runs after each test, so no window still holds the session when init() sets the fixture
        // up again.
        form.reset();
    }

    void winningProtection_data()
    {
        QTest::addColumn<QList<int>>("tripped");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected"); // -1: none

        QTest::newRow("none") << QList<int>{} << 1 << -1;
        for (int i = 0; i < 7; ++i)
            QTest::addRow("only %d", i) << QList<int>{i} << 1 << i;
        QTest::newRow("0 and 3: the higher") << QList<int>{0, 3} << 1 << 3;
        QTest::newRow("6 and 1: the higher") << QList<int>{6, 1} << 1 << 6;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6} << 1 << 6;
        // 0x80 and 0xFF are negative when read as signed bytes, so these two rows fail if the flag
        // is tested with a signed "greater than zero" instead of "not zero".
        QTest::newRow("any non-zero byte trips") << QList<int>{2} << 0x80 << 2;
        QTest::newRow("255 trips") << QList<int>{5} << 0xFF << 5;
    }

    void winningProtection()
    {
        QFETCH(QList<int>, tripped);
        QFETCH(int, value);
        QFETCH(int, expected);

        // The braces zero all flags, so a row trips exactly the indexes it lists.
        ProtectionFlags flags{};
        for (int index : tripped)
            flags.at(static_cast<std::size_t>(index)) = static_cast<std::uint8_t>(value);
        const std::optional<int> winner = trippedProtection(flags);
        QCOMPARE(winner.value_or(-1), expected);
    }

    void messageOfTrippedProtection_data()
    {
        QTest::addColumn<QList<int>>("tripped");
        QTest::addColumn<QString>("message");

        QTest::newRow("0") << QList<int>{0} << QStringLiteral("ЗАЩИТА ПО ТОКУ КАТУШКИ ПОДАЧИ");
        QTest::newRow("1") << QList<int>{1} << QStringLiteral("ЗАЩИТА ПО ТОКУ КАТУШКИ ОПЕРЕЖЕНИЯ");
        QTest::newRow("2") << QList<int>{2} << QStringLiteral("ЗАМЫКАНИЕ КАТУШКИ VAR");
        QTest::newRow("3") << QList<int>{3} << QStringLiteral("ОБРЫВ КАТУШКИ VAR");
        QTest::newRow("4") << QList<int>{4} << QStringLiteral("ЗАМЫКАНИЕ КАТУШКИ CONST");
        QTest::newRow("5") << QList<int>{5} << QStringLiteral("ОБРЫВ КАТУШКИ CONST");
        QTest::newRow("6") << QList<int>{6} << QStringLiteral("ЗАМЫКАНИЕ КАТУШКИ CONST и VAR");
        // The same text as for 3 alone: the highest tripped index picks the message and lower ones
        // are not mentioned.
        QTest::newRow("0 and 3") << QList<int>{0, 3} << QStringLiteral("ОБРЫВ КАТУШКИ VAR");
    }

    void messageOfTrippedProtection()
    {
        QFETCH(QList<int>, tripped);
        QFETCH(QString, message);

        // openWith() is not used here because it empties the log, and this test wants to find its
        // own poll there.
        for (int index : tripped)
            fx.controller->setProtection(index, true);
        form->readProtectionFlags();
        QVERIFY(fx.settle());

        QVERIFY(form->isVisible());
        // After this first poll the message is in the hidden half of its blink, so the test
        // compares its text and not its visibility.
        QCOMPARE(form->LabelMessage->text(), message);
        QCOMPARE(sent(), QStringList{kPoll}); // opening acknowledges nothing
        // The whole message fits the window, nothing is cut off.
        QVERIFY2(form->LabelMessage->fontMetrics().horizontalAdvance(message) < form->LabelMessage->width(),
                 qPrintable(message));
    }

    void nothingTrippedKeepsTheWindowHidden()
    {
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        form->readProtectionFlags();
        QVERIFY(fx.settle());

        QVERIFY(!form->isVisible());
        // Two polls, two reads and no acknowledgement: clear flags acknowledge only when they
        // close an open alarm.
        QCOMPARE(sent(), (QStringList{kPoll, kPoll}));
        QCOMPARE(fx.state()->protectionAcknowledged, 0);
    }

    void aTripOpensTheAlarm()
    {
        QCOMPARE(form->objectName(), QStringLiteral("FormProtect"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Авария"));
        QCOMPARE(form->LabelHandler->text(), QStringLiteral("ВНИМАНИЕ!"));
        // The text the label starts with. The first poll that finds a trip replaces it with the
        // message of that protection.
        QCOMPARE(form->LabelMessage->text(), QStringLiteral("ЗАЩИТА ПО ТОКУ"));
        QCOMPARE(form->AdvGlowButton5->text(), QStringLiteral("СБРОС"));
        QVERIFY(!form->isVisible());

        openWith({2});

        QVERIFY(form->isVisible());
        QVERIFY(!form->isModal());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form->size(), QSize(843, 162));
        // Equal minimum and maximum sizes mean that the operator cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // 215/255 is about 0.843. Half a step of 1/255 is 0.00196, so the tolerance accepts 215
        // and rejects 214 or 216.
        QVERIFY(qAbs(form->windowOpacity() - 215.0 / 255.0) < 0.002);
        QVERIFY(!form->testAttribute(Qt::WA_QuitOnClose));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The available geometry leaves out panels and task bars, so the centre can differ from
        // that of the whole screen.
        QCOMPARE(form->geometry().center(), available.center());
    }

    void theMessageBlinks()
    {
        fx.controller->setProtection(4, true);
        QCOMPARE(blinkPhase(), BlinkPhase::Hidden);

        // The first poll hides the message, since a new window starts in the Hidden phase. The
        // window and its heading stay visible throughout; the message alone blinks, one half
        // period per poll.
        const bool expected[] = {false, true, false, true};
        for (bool shown : expected) {
            form->readProtectionFlags();
            QVERIFY(fx.settle());
            QVERIFY(form->isVisible());
            QCOMPARE(form->LabelMessage->isVisible(), shown);
            QVERIFY(form->LabelHandler->isVisible());
            QCOMPARE(blinkPhase(), shown ? BlinkPhase::Hidden : BlinkPhase::Shown);
        }
    }

    void theBlinkPhaseCarriesOverToTheNextAlarm()
    {
        openWith({0}); // message hidden, the next step shows it
        fx.controller->setProtection(0, false);
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        QVERIFY(!form->isVisible());
        // The poll that closes the window takes no blink step: openWith() left the phase at Shown
        // and it is still Shown.
        QCOMPARE(blinkPhase(), BlinkPhase::Shown);

        fx.controller->setProtection(5, true);
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        QVERIFY(form->isVisible());
        // Thanks to the kept phase this alarm opens with its message readable at once, unlike the
        // first one, which opens with it hidden.
        QVERIFY(form->LabelMessage->isVisible());
        QCOMPARE(blinkPhase(), BlinkPhase::Hidden);
    }

    void clearedFlagsCloseTheAlarmAndAcknowledge()
    {
        openWith({1, 3});
        fx.controller->setProtection(1, false);
        fx.controller->setProtection(3, false);

        form->readProtectionFlags();

        QVERIFY(fx.settle());

        QVERIFY(!form->isVisible());
        // The order matters: the window closes, and so acknowledges, only after the answer to the
        // read has shown both flags clear.
        QCOMPARE(sent(), (QStringList{kPoll, kAcknowledge}));
        QCOMPARE(fx.state()->protectionAcknowledged, 1);

        // Later polls with clear flags leave the closed window alone.
        fx.bus->clearLog();
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        QCOMPARE(sent(), QStringList{kPoll});
        QCOMPARE(fx.state()->protectionAcknowledged, 1);
    }

    void onlyTheResetAcknowledges_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("acknowledged");
        QTest::newRow("reset button") << 0 << true;
        // Here the click goes to the window at the button's position, so it also proves that the
        // button can be reached there. The row above hands the click straight to the button.
        QTest::newRow("reset button, clicked on screen") << 3 << true;
        // The application closes every window when it quits.
        QTest::newRow("close()") << 1 << false;
        QTest::newRow("window manager close (Alt+F4)") << 2 << false;
    }

    void onlyTheResetAcknowledges()
    {
        QFETCH(int, way);
        QFETCH(bool, acknowledged);
        // Keeps the emulated trip in place after an acknowledgement, so the last part of the test
        // can see the alarm return in the acknowledged rows too.
        fx.state()->protectionFaultPersists = true;
        openWith({6});

        switch (way) {
        case 0: QTest::mouseClick(form->AdvGlowButton5, Qt::LeftButton); break;
        case 1: form->close(); break;
        case 2: {
            // A close request from the window manager arrives as a close event on the QWindow, a
            // different route from calling close() on the widget.
            QCloseEvent event;
            QCoreApplication::sendEvent(form->windowHandle(), &event);
            break;
        }
        case 3:
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              form->AdvGlowButton5->geometry().center());
            break;
        }

        const QStringList expected = acknowledged ? QStringList{kAcknowledge} : QStringList{};
        QVERIFY(!form->isVisible());
        QCOMPARE(sent(), expected);
        QCOMPARE(fx.state()->protectionAcknowledged, acknowledged ? 1 : 0);

        // Closing the closed window again acknowledges nothing more.
        form->close();
        // Called directly on the closed window, this must send nothing either; the expected list
        // is the same as before both calls.
        form->editPodSetpoint();
        QCOMPARE(sent(), expected);

        // The trip persists: the next poll opens the alarm again.
        fx.bus->clearLog();
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        QVERIFY(form->isVisible());
        QCOMPARE(form->LabelMessage->text(), QStringLiteral("ЗАМЫКАНИЕ КАТУШКИ CONST и VAR"));
        QCOMPARE(sent(), QStringList{kPoll});
    }

    void closingAHiddenWindowSendsNothing_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("never shown") << false;
        QTest::newRow("shown, then hidden") << true;
    }

    void closingAHiddenWindowSendsNothing()
    {
        QFETCH(bool, shownBefore);
        if (shownBefore) {
            openWith({0});
            // hide() takes the window off the screen without closing it, so the close() below
            // meets a window that was shown once but is not visible now.
            form->hide();
        }

        form->close();
        form->editPodSetpoint();

        QVERIFY(sent().isEmpty());
        QCOMPARE(fx.state()->protectionAcknowledged, 0);
    }

    void noControllerNoRequest()
    {
        fx.controller->setProtection(0, true);
        fx.bus->detach(fx.path);
        QTRY_VERIFY(!fx.session->device().connected());
        fx.bus->clearLog();
        // Taken once the session has noticed the loss, so requests made before that do not blur
        // the comparison.
        const int before = fx.controller->requestCount();

        form->readProtectionFlags();
        QVERIFY(fx.settle());

        QVERIFY(!form->isVisible());
        // Looks at the whole log, not just the set reports that sent() lists.
        QVERIFY(fx.bus->entries().isEmpty());
        QCOMPARE(fx.controller->requestCount(), before);
    }

    void aFailedExchangeLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("sendFails");
        QTest::addColumn<int>("reads");

        // A request that gets no answer is sent and followed by one attempt to read. A refused
        // request fails while being sent, so no read follows.
        QTest::newRow("no answer, alarm closed") << false << false << 1;
        QTest::newRow("no answer, alarm open") << true << false << 1;
        QTest::newRow("request refused, alarm closed") << false << true << 0;
        QTest::newRow("request refused, alarm open") << true << true << 0;
    }

    void aFailedExchangeLeavesTheWindowAsItWas()
    {
        QFETCH(bool, open);
        QFETCH(bool, sendFails);
        QFETCH(int, reads);

        if (open)
            openWith({1});
        // Taken before the fault is set, so the checks below compare against the state the last
        // good poll left.
        const QString message = form->LabelMessage->text();
        const bool messageShown = form->LabelMessage->isVisible();
        const BlinkPhase phase = blinkPhase();

        // Whatever the flags now say, the failed poll must not act on them.
        fx.controller->setProtection(1, !open);
        // The fault is tied to this one command, so other requests would still be answered.
        const std::uint16_t key = emu::commandKey(cmd::ReadProtectionFlags);
        (sendFails ? fx.faults()->failSetOf : fx.faults()->noAnswer).insert(key);

        form->readProtectionFlags();

        QVERIFY(fx.settle());

        // With the alarm open flag 1 is now clear, and acting on it would close the window and
        // acknowledge. With the alarm closed it is now set, and acting on it would open the
        // window.
        QCOMPARE(form->isVisible(), open);
        QCOMPARE(form->LabelMessage->text(), message);
        QCOMPARE(form->LabelMessage->isVisible(), messageShown);
        QCOMPARE(blinkPhase(), phase);
        // An exact count also shows that the window does not repeat a failed exchange.
        QCOMPARE(fx.bus->countGets(), reads);
        QCOMPARE(fx.state()->protectionAcknowledged, 0);
    }

    void theSessionDrivesThePoll()
    {
        QVERIFY(!form->isWatching());
        // Lets the session's periodic work run. The test never calls readProtectionFlags() itself,
        // so an alarm that opens here was found by a tick.
        fx.session->holdPeriodic(false);

        fx.controller->setProtection(4, true);
        form->setWatching(true);
        QVERIFY(form->isWatching());
        QTRY_VERIFY(form->isVisible());
        QCOMPARE(form->LabelMessage->text(), QStringLiteral("ЗАМЫКАНИЕ КАТУШКИ CONST"));
        // Needs at least one more tick than the line above, because the tick that opens the alarm
        // hides the message.
        QTRY_VERIFY(form->LabelMessage->isVisible());

        fx.controller->setProtection(4, false);
        QTRY_VERIFY(!form->isVisible());
        // The window can be closed before the acknowledgement has reached the controller, so the
        // counter is read only after settling.
        QVERIFY(fx.settle());
        QCOMPARE(fx.state()->protectionAcknowledged, 1);

        // Not watching: once the session has taken that in, no tick comes.
        form->setWatching(false);
        QVERIFY(fx.settle());
        fx.bus->clearLog();
        fx.controller->setProtection(4, true);
        QVERIFY(fx.settle());
        QVERIFY(!form->isVisible());
        QVERIFY(fx.bus->entries().isEmpty());
    }

    void theOperatorCanReadTheAlarm()
    {
        openWith({1}); // the longest message
        // The poll in openWith() hid the message; this second one shows it, so that it is in the
        // grabbed image.
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        QVERIFY(form->LabelMessage->isVisible());

        const QImage image = grabbed(*form);
        // The picture is written only when the environment variable names a folder; an ordinary
        // run leaves no file.
        if (const QString folder = qEnvironmentVariable("VEPE_SCREENSHOT_DIR"); !folder.isEmpty())
            QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("protection_alarm.png"))));

        QCOMPARE(pixelAt(image, QPointF(2, 2)), QColor(0x27, 0x27, 0x27));
        for (QLabel *label : {form->LabelHandler, form->LabelMessage}) {
            const QRectF band = bandOf(*label);
            QVERIFY2(countPixels(image, band, isAlarmInk) > 500, qPrintable(label->objectName()));
            // Centred and clear of the window's edges.
            const auto [left, right] = inkColumns(image, band);
            // This also fails when there is no ink at all, because left is then -1.
            QVERIFY2(left > 8 && right < image.width() - 8, qPrintable(label->objectName()));
            // Compares the empty columns on both sides. In an image 843 wide, ink from 100 to 742
            // leaves 100 on the left and 842 - 742 = 100 on the right.
            QVERIFY2(std::abs(left - (image.width() - 1 - right)) <= 6, qPrintable(label->objectName()));
        }

        // The dark half of the blink really leaves the message band empty.
        form->readProtectionFlags();
        QVERIFY(fx.settle());
        QCOMPARE(countPixels(grabbed(*form), bandOf(*form->LabelMessage), isAlarmInk), 0);
    }
};

// Widgets need a QApplication, which this macro creates. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ProtectWindowTest)
#include "tst_protection_alarm.moc"
