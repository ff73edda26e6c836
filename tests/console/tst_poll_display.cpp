// The main window's displays while the poll hands them the same readings
// again: the text comes back whenever something else wrote over it, and
// follows everything else its format depends on (the locale's separator,
// the manual mode, the pump type), not only the reading.

#include "console/main_window/interface_form.h"
#include "console_fixture.h"
#include "widgets/seven_segment_display.h"

#include <QLocale>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

enum class Between { Nothing, WrittenOver, EnglishLocale, ManualMode, PumpPE };

} // namespace

Q_DECLARE_METATYPE(Between)

class PollDisplayTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    QString digits(const QString &name) { return fx.find<SevenSegmentDisplay>(qPrintable(name))->text(); }

    // Changes what the format of display depends on, other than the
    // reading; undo puts it back.
    void change(Between between, const QString &display, bool undo)
    {
        switch (between) {
        case Between::Nothing: break;
        case Between::WrittenOver:
            if (!undo)
                fx.find<SevenSegmentDisplay>(qPrintable(display))->setText(QStringLiteral("----"));
            break;
        case Between::EnglishLocale:
            QLocale::setDefault(QLocale(undo ? QLocale::Russian : QLocale::English));
            break;
        case Between::ManualMode: consoleState().ManualMode = !undo; break;
        case Between::PumpPE: {
            // The connection shown again with the other pump type.
            DeviceSnapshot device = fx.session().device();
            device.pumpType = undo ? 1 : 2;
            fx.main->display().ShowConnected(device);
            break;
        }
        }
    }

private slots:
    void cleanup()
    {
        fx.tearDown();
        QLocale::setDefault(QLocale(QLocale::Russian));
    }

    void sameReadingAfterAChange_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<Between>("between");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("shownAfter");

        QTest::newRow("measured, unchanged") << "JvgDigitsVar" << Between::Nothing << " 630" << " 630";
        QTest::newRow("measured, written over") << "JvgDigitsVar" << Between::WrittenOver << " 630" << " 630";
        QTest::newRow("setpoint, written over") << "JvgDigitsUst" << Between::WrittenOver << " 700" << " 700";
        QTest::newRow("setpoint, manual mode") << "JvgDigitsUst" << Between::ManualMode << " 700" << "----";
        QTest::newRow("current, English locale") << "JvgDigitsCur" << Between::EnglishLocale << " 0,05" << " 0.05";
        QTest::newRow("advance current, English locale")
            << "JvgDigitsOprCur" << Between::EnglishLocale << " 2,34" << " 2.34";
        QTest::newRow("advance, English locale") << "JvgDigitsOprUst" << Between::EnglishLocale << " 12,5" << " 12.5";
        QTest::newRow("advance, pump PE") << "JvgDigitsOprUst" << Between::PumpPE << " 12,5" << "----";
        QTest::newRow("temperature, pump PE") << "JvgDigitsTerm" << Between::PumpPE << " 20,3" << "----";
        QTest::newRow("temperature, written over") << "JvgDigitsTerm" << Between::WrittenOver << " 20,3" << " 20,3";
    }

    void sameReadingAfterAChange()
    {
        QFETCH(QString, display);
        QFETCH(Between, between);
        QFETCH(QString, shown);
        QFETCH(QString, shownAfter);
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &s) {
            s.pumpType = 1;
            s.podMeasured = 630;
            s.podSetpoint = 700;
            s.podCurrent = 5;
            s.operSetpoint = 125;
            s.operCurrent = 2345;
            s.temperature = 203;
        }));
        QCOMPARE(digits(display), shown);

        change(between, display, false);
        fx.main->pollOnce();
        QVERIFY(fx.settle());
        QCOMPARE(digits(display), shownAfter);

        // And back: the same reading as before the change shows as before.
        change(between, display, true);
        fx.main->pollOnce();
        QVERIFY(fx.settle());
        QCOMPARE(digits(display), shown);
    }
};

QTEST_MAIN(PollDisplayTest)
#include "tst_poll_display.moc"
