#pragma once

// Every window and dialog of the console shown in turn, in the states worth
// looking at (with and without a controller, in the engineering mode, the
// service tools page by page, the diagnostic windows with content, the
// user settings during and after a measurement), each handed to visit
// while it is shown. The text and accessibility walks share it.

#include "auxiliary/about_box.h"
#include "charts/internal_values/internal_values_chart.h"
#include "console/console.h"
#include "console/main_window/console_state.h"
#include "console/input/input_dialog.h"
#include "console/protection_alarm.h"
#include "console_fixture.h"
#include "diagnostics/button_test/button_test_window.h"
#include "diagnostics/control_values/control_values_window.h"
#include "diagnostics/exchange_log/exchange_log_window.h"
#include "recorder/session_catalogue.h"
#include "recorder/session_recorder.h"
#include "recorder/sessions_window/sessions_window.h"
#include "sensorbase/sensor_base_window.h"
#include "service/service_tools/service_tools_window.h"
#include "service/user_settings/ratio_sampler.h"
#include "service/user_settings/user_settings_window.h"
#include "session_file_fixture.h"
#include "update/app_update/update_offer_window.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>

namespace vepe::test {

inline void tourEveryWindow(ConsoleFixture &fx, bool attach, bool engineering,
                            const std::function<void(const QWidget &)> &visit)
{
    QVERIFY(fx.setUp(attach, [](emu::ControllerState &s) { s.serialNumber = 4321; }));
    consoleState().EngineeringStartFlag = engineering;
    fx.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(fx.main));
    QVERIFY(fx.waitShown());
    fx.main->pollOnce();
    QVERIFY(fx.settle());
    visit(*fx.main);
    for (const QMenu *menu : fx.main->findChildren<QMenu *>())
        visit(*menu);

    fx.frUpdate->show();
    QVERIFY(fx.report().size() > 0);
    visit(*fx.frUpdate);
    fx.frUpdate->hide();

    // As the delivery "ИЗМЕНИТЬ" button opens it, with its presets.
    fx.input->UstavkaRange = 5000;
    fx.input->UstPanelVisible = true;
    fx.input->SetingsTitl = QStringLiteral("itemp");
    fx.input->show();
    visit(*fx.input);
    fx.input->hide();

    for (int protection = 0; protection < 7; ++protection) {
        fx.protect->LabelMessage->setText(ProtectionAlarm::protectionMessage(protection));
        visit(*fx.protect);
    }

    // Every page of the service tools, and the chart its feed draws.
    ServiceToolsWindow &tools = fx.console->serviceTools();
    tools.showOver(fx.main);
    auto *pages = tools.findChild<QTabWidget *>(QStringLiteral("PageControlSetings"));
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        visit(tools);
    }
    for (const QMenu *menu : tools.findChildren<QMenu *>())
        visit(*menu);
    tools.hide();
    InternalValuesChart &chart = fx.console->internalValuesChart();
    chart.setUnscaledValues(1, -2, 3, 4);
    chart.show();
    visit(chart);
    chart.hide();

    // The diagnostic windows: the control values after a refresh, the
    // button test, the exchange log with a few rows.
    ControlValuesWindow &values = fx.console->controlValues();
    values.show();
    values.refreshValues();
    visit(values);
    for (const QMenu *menu : values.findChildren<QMenu *>())
        visit(*menu);
    values.hide();
    ButtonTestWindow &buttons = fx.console->buttonTest();
    buttons.show();
    visit(buttons);
    buttons.hide();
    ExchangeLogWindow &log = fx.console->exchangeLog();
    log.show();
    fx.main->pollOnce();
    QVERIFY(fx.settle());
    log.takeReports();
    visit(log);
    log.hide();

    AppUpdateOfferWindow &offer = fx.console->applicationUpdate();
    offer.showOver(fx.main);
    visit(offer);
    offer.hide();
    AboutBox &about = fx.console->aboutBox();
    about.showCentred();
    visit(about);
    about.hide();

    SensorBaseWindow &base = fx.console->sensorBase();
    base.show();
    visit(base);
    base.hide();

    // The recorded sessions, with one session in the list.
    SessionsWindow &sessions = fx.console->sessions();
    const QString recorded =
        QDir(fx.console->recorder().folder()).filePath(QStringLiteral("session-4321-20251206-100000.sqlite"));
    QVERIFY(QDir().mkpath(fx.console->recorder().folder()));
    QString error;
    QVERIFY2(writeFixtureSession(recorded, 10, 4321, &error), qPrintable(error));
    sessions.showOver(fx.main);
    visit(sessions);
    sessions.hide();
    QVERIFY(deleteSessionFile(recorded, &error));

    // The user settings window as it opens (without a controller its
    // report says which ranges it could not read), with the hint of a
    // running measurement and the report of a finished one.
    UserSettingsWindow &settings = fx.console->userSettings();
    settings.showOver(fx.main);
    visit(settings);
    settings.findChild<QPushButton *>(QStringLiteral("ReikaSetMin"))->click();
    settings.findChild<QPushButton *>(QStringLiteral("ChVE"))->click();
    QTest::mouseClick(settings.findChild<QWidget *>(QStringLiteral("SEditMin")), Qt::LeftButton);
    QVERIFY(settings.findChild<QLabel *>(QStringLiteral("HintBusy"))->isVisible());
    // Tick by tick, each read back before the next (without a controller
    // the measurement ends once its reads have failed long enough).
    RatioSampler &sampler = settings.sampler();
    sampler.timer()->stop();
    for (int i = 0; sampler.isRunning() && i < 2 * RatioSampler::kSamples; ++i) {
        QMetaObject::invokeMethod(sampler.timer(), "timeout");
        QVERIFY(QTest::qWaitFor([&sampler] { return !sampler.readUnderWay(); }));
    }
    QVERIFY(!sampler.isRunning());
    QVERIFY(fx.settle());
    QVERIFY(settings.findChild<QListWidget *>(QStringLiteral("ListBoxReport"))->count() >= 3);
    visit(settings);
    settings.hide();
    }

} // namespace vepe::test
