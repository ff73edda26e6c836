#include "console_fixture.h"
#include "console/main_window/console_state.h"
#include "diagnostics/button_test/button_test_window.h"
#include "diagnostics/control_values/control_values_window.h"
#include "diagnostics/exchange_log/exchange_log_window.h"
#include "recorder/sessions_window/sessions_window.h"
#include "sensorbase/sensor_base_window.h"
#include "service/service_tools/service_tools_window.h"
#include "service/user_settings/user_settings_window.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

// The console creates every window at start, but the windows most
// sessions never open build their controls on their first show. What they
// were told before that, they show once built.
class FirstShowTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    // The console's window called name.
    QWidget *window(const QString &name) const
    {
        Console &c = *fx.console;
        const std::pair<const char *, QWidget *> windows[] = {
            {"serviceTools", &c.serviceTools()}, {"userSettings", &c.userSettings()},
            {"sensorBase", &c.sensorBase()},     {"controlValues", &c.controlValues()},
            {"buttonTest", &c.buttonTest()},     {"exchangeLog", &c.exchangeLog()},
            {"sessions", &c.sessions()},         {"valueInput", &c.valueInput()},
        };
        for (const auto &[key, widget] : windows) {
            if (name == QLatin1String(key))
                return widget;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { fx.tearDown(); }

    void controlsWaitForTheFirstShow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::newRow("service tools") << "serviceTools" << "PageControlSetings";
        QTest::newRow("user settings") << "userSettings" << "ButtonOK";
        QTest::newRow("sensor base") << "sensorBase" << "DBGrid";
        QTest::newRow("control values") << "controlValues" << "TablReport";
        QTest::newRow("button test") << "buttonTest" << "sGroupBox1";
        QTest::newRow("exchange log") << "exchangeLog" << "LogView";
        QTest::newRow("recorded sessions") << "sessions" << "SessionTable";
        QTest::newRow("value input") << "valueInput" << "edResult";
    }

    void controlsWaitForTheFirstShow()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        // Connected in engineering mode: every window was fed what a
        // connection gives it.
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &) { consoleState().EngineeringStartFlag = true; }));
        QWidget *shown = this->window(window);
        QVERIFY(shown);
        QVERIFY(!shown->findChild<QWidget *>(control));
        shown->show();
        QVERIFY(shown->findChild<QWidget *>(control));
        shown->hide();
    }

    // The connection unlocks the settings and reads the parameters while
    // the window is not built: the reads go to the controller all the same
    // and the pages open unlocked.
    void serviceToolsReadAndUnlockBeforeTheFirstShow()
    {
        QVERIFY(fx.setUp());
        consoleState().EngineeringStartFlag = true;
        fx.main->show();
        QVERIFY(fx.waitShown());
        QVERIFY(fx.session().device().connected());
        const QStringList sent = fx.bus->requestNames();
        // The sine generator's three values come last, in this order.
        const qsizetype amplitude = sent.lastIndexOf(QStringLiteral("2/13"));
        QVERIFY2(amplitude >= 0, qPrintable(sent.join(QLatin1Char(' '))));
        QCOMPARE(sent.mid(amplitude, 3), (QStringList{"2/13", "2/14", "2/15"}));
        QVERIFY(sent.contains(QStringLiteral("2/10"))); // the temperature DAC

        ServiceToolsWindow &tools = fx.console->serviceTools();
        tools.showOver(fx.main);
        auto *pages = tools.findChild<QTabWidget *>(QStringLiteral("PageControlSetings"));
        QVERIFY(pages);
        QVERIFY(pages->isEnabled());
        // The edits show what the controller holds: nothing to save.
        QTRY_VERIFY(!tools.findChild<QPushButton *>(QStringLiteral("ButtonSaveSetings"))->isEnabled());
    }

    void userSettingsShowTheEngineeringButton()
    {
        QVERIFY(fx.connectAndPoll([](emu::ControllerState &) { consoleState().EngineeringStartFlag = true; }));
        UserSettingsWindow &settings = fx.console->userSettings();
        settings.showOver(fx.main);
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QVERIFY(settings.findChild<QPushButton *>(QStringLiteral("ButtonSaveBack"))->isVisible());
        settings.hide();
    }

    void sensorBaseShowsTheValuesGivenBefore()
    {
        QVERIFY(fx.setUp(false));
        SensorBaseWindow &base = fx.console->sensorBase();
        base.setShownAmplitudes(1205, 300);
        base.setVarConstRatio(2.5);
        base.show();
        QCOMPARE(base.findChild<QLabel *>(QStringLiteral("LVVar"))->text(), QStringLiteral("12,05"));
        QCOMPARE(base.findChild<QLabel *>(QStringLiteral("LVConst"))->text(), QStringLiteral("3,00"));
        QCOMPARE(base.findChild<QLabel *>(QStringLiteral("LVVarConst"))->text(), QStringLiteral("2,5000"));
        base.hide();
    }
};

QTEST_MAIN(FirstShowTest)
#include "tst_first_show.moc"
