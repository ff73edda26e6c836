#include "screenshots.h"

#include "charts/internal_values/internal_values_chart.h"
#include "console/console.h"
#include "diagnostics/button_test/button_test_window.h"
#include "diagnostics/control_values/control_values_window.h"
#include "diagnostics/exchange_log/exchange_log_window.h"
#include "console/input/input_dialog.h"
#include "console/input/input_field.h"
#include "console/main_window/main_window.h"
#include "console/protection_alarm.h"
#include "console/command_line.h"
#include "base/version_text.h"
#include "console/main_window/display_rules.h"
#include "device/controller.h"
#include "recorder/session_recorder.h"
#include "recorder/sessions_window/sessions_window.h"
#include "service/service_tools/service_tools_window.h"
#include "service/user_settings/ratio_sampler.h"
#include "service/user_settings/user_settings_window.h"
#include "update/firmware_update_window.h"
#include "widgets/header_bar.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"
#include "widgets/value_edit.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace vepe {

namespace {

// Long enough for several poll cycles and for the demo rack to move.
constexpr int kSettleMs = 1500;
// Most of one automatic movement of the demo rack, recorded by the chart.
constexpr int kMovementMs = 8000;
// About half of a ratio measurement (1000 samples, 10 ms apart).
constexpr int kHalfMeasurementMs = 5000;

// The tool drives the windows as an operator does, by their controls' names.
template <typename T>
T *control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

bool save(QWidget *window, const QDir &folder, const QString &name)
{
    if (!window)
        return false;
    window->ensurePolished();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool ok = window->grab().save(path);
    std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

// The chart with the control panel out of the way, recording the demo
// rack's automatic movement, with the setpoint line following it.
void scheduleLiveChart(Console &console, const QDir &dir, bool ok)
{
    MainWindow *main = &console.main();
    if (!console.controller().device().demo) {
        QApplication::exit(ok ? 0 : 1);
        return;
    }
    control<QToolButton>(main, "butContr1")->click();
    control<QPushButton>(main, "btAuto")->click();
    // The switch takes the movement once the controller's positions are in.
    auto *slider = control<OnOffSlider>(main, "slider_Auto");
    auto *ready = new QTimer(qApp);
    ready->setInterval(10);
    QObject::connect(ready, &QTimer::timeout, qApp, [ready, slider, dir, ok, main] {
        if (!slider->isEnabled())
            return;
        ready->stop();
        ready->deleteLater();
        slider->setOn(true);
        QTimer::singleShot(kMovementMs, qApp, [dir, ok, main, slider] {
            const bool saved = save(main, dir, QStringLiteral("live-chart"));
            if (!saved)
                std::fprintf(stderr, "live-chart.png was not made\n");
            slider->setOn(false);
            QApplication::exit(ok && saved ? 0 : 1);
        });
    });
    ready->start();
}

// Every page of the service tools (opened as the engineering start flag
// opens them), and the internal values chart after a few seconds of its
// regulator feed.
void scheduleServiceTools(Console &console, const QDir &dir, const std::function<void(bool)> &then)
{
    ServiceToolsWindow &tools = console.serviceTools();
    tools.setSettingsUnlocked(true);
    tools.showOver(&console.main());
    auto *pages = control<QTabWidget>(&tools, "PageControlSetings");
    bool ok = true;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        if (page == ServiceToolsWindow::SystemParametersPage)
            control<QPushButton>(&tools, "ToolButtonPid")->click();
        ok = save(&tools, dir, QStringLiteral("service-tools-%1").arg(page)) && ok;
    }
    pages->setCurrentIndex(ServiceToolsWindow::RegulatorPage);
    InternalValuesChart &chart = console.internalValuesChart();
    chart.ZoomLeft->setValue(20000);
    chart.setSeriesShown(RegulatorSeries::P, true);
    chart.show();
    QTimer::singleShot(kMovementMs, qApp, [&tools, &chart, dir, ok, then] {
        const bool saved = save(&chart, dir, QStringLiteral("internal-values"));
        chart.hide();
        tools.hide();
        then(ok && saved);
    });
}

// A left click on a control, as the operator's mouse gives it.
void click(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Starts the measurement of button and calls then once it has reported
// and the window's buttons are enabled again.
void measure(UserSettingsWindow &settings, const char *button, const std::function<void()> &then)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&settings.sampler(), &RatioSampler::runningChanged, qApp,
                                   [connection, then](bool running) {
                                       if (running)
                                           return;
                                       QObject::disconnect(*connection);
                                       then();
                                   });
    control<QPushButton>(&settings, button)->click();
}

// The user settings window halfway through a measurement (with the hint an
// edit shows meanwhile) and after measurements at the rack's minimum and
// maximum and a calibration of the VE pump. Only against the emulator: the
// rack is moved and the controller receives the coefficients.
// Connected to the emulator over the virtual link: never to a real
// controller, whose firmware the tool must not touch.
bool onTheEmulator(const Console &console)
{
    return console.controller().device().controllerApplication()
           && !consoleOptions(QCoreApplication::arguments()).virtualLink.isEmpty();
}

// A whole application update of the emulated controller: the window half
// way through the transfer, then after the parameter restore.
void scheduleFirmwareUpdate(Console &console, const QDir &dir, const std::function<void(bool)> &then)
{
    if (!onTheEmulator(console)) {
        then(true);
        return;
    }
    FirmwareUpdateWindow *update = &console.firmwareUpdate();
    update->show();
    update->ButtonStartUpdate->click();
    auto *watch = new QTimer(qApp);
    auto elapsed = std::make_shared<int>(0);
    auto transferSaved = std::make_shared<bool>(false);
    constexpr int kTickMs = 5;
    constexpr int kLongestUpdateMs = 60000;
    QObject::connect(watch, &QTimer::timeout, qApp, [=] {
        *elapsed += kTickMs;
        const QProgressBar *bar = update->ProgressBarUpdate;
        if (!*transferSaved && bar->maximum() > 0 && bar->value() > bar->maximum() / 3)
            *transferSaved = save(update, dir, QStringLiteral("firmware-update-transfer"));
        const bool restored = update->Hint->text() == FirmwareUpdate::tr("Параметры применены");
        if (!restored && *elapsed < kLongestUpdateMs)
            return;
        watch->deleteLater();
        watch->stop();
        const bool saved = restored && save(update, dir, QStringLiteral("firmware-update-restored"));
        if (!restored)
            std::fprintf(stderr, "the update did not end with the parameters restored: %s\n",
                         qPrintable(update->Hint->text()));
        update->hide();
        then(*transferSaved && saved);
    });
    watch->start(kTickMs);
}

// A few seconds of the run recorded into a scratch folder (the operator's
// own sessions stay out of the picture), then the sessions window on it.
void scheduleSessions(Console &console, const QDir &dir, const std::function<void(bool)> &then)
{
    auto scratch = std::make_shared<QTemporaryDir>();
    auto recorder = std::make_shared<SessionRecorder>(scratch->path(), versionDotted(ConsoleVersion));
    Controller &controller = console.controller();
    QObject::connect(&controller, &Controller::polled, recorder.get(), &SessionRecorder::recordPoll);
    recorder->recordDevice(controller.device());
    recorder->setRecording(true);
    QTimer::singleShot(2 * kSettleMs, qApp, [scratch, recorder, dir, then]() mutable {
        recorder->setRecording(false);
        recorder.reset(); // commits and closes the file
        SessionsWindow sessions(scratch->path());
        sessions.show();
        if (auto *table = control<QTableWidget>(&sessions, "SessionTable"))
            table->selectRow(0);
        const bool ok = !sessions.sessions().empty() && save(&sessions, dir, QStringLiteral("recorded-sessions"));
        if (sessions.sessions().empty())
            std::fprintf(stderr, "recorded-sessions.png was not made: no session was recorded\n");
        then(ok);
    });
}

void scheduleUserSettings(Console &console, const QDir &dir, const std::function<void(bool)> &then)
{
    const bool emulator = onTheEmulator(console);
    if (!emulator) {
        then(true);
        return;
    }
    MainWindow *main = &console.main();
    UserSettingsWindow *settings = &console.userSettings();
    auto *rack = control<JogWheel>(main, "JvTrackerPod");
    settings->showEngineeringControls(); // every button in the picture
    rack->setValue(700);
    QTimer::singleShot(kSettleMs, qApp, [main, settings, rack, dir, then] {
        settings->showOver(main);
        control<QPushButton>(settings, "ChVE")->click();
        measure(*settings, "ReikaSetMin", [settings, rack, dir, then] {
            rack->setValue(4700);
            QTimer::singleShot(kSettleMs, qApp, [settings, dir, then] {
                auto halfway = std::make_shared<bool>(false);
                QTimer::singleShot(kHalfMeasurementMs, qApp, [settings, dir, halfway] {
                    click(control<ValueEdit>(settings, "SEditMax"));
                    *halfway = save(settings, dir, QStringLiteral("user-settings-measuring"));
                });
                measure(*settings, "ReikaSetMax", [settings, dir, then, halfway] {
                    // The rack voltages as the operator gives them (the PE pair
                    // is checked whichever pumps are calibrated).
                    control<ValueEdit>(settings, "SEditMin")->setNumber(700);
                    control<ValueEdit>(settings, "SEditMax")->setNumber(4700);
                    control<ValueEdit>(settings, "SEditMinPe")->setNumber(575);
                    control<ValueEdit>(settings, "SEditMaxPE")->setNumber(3110);
                    // A refusal would wait for the operator: answer it.
                    auto refused = std::make_shared<bool>(false);
                    QTimer::singleShot(0, qApp, [refused] {
                        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                            *refused = true;
                            box->reject();
                        }
                    });
                    control<QPushButton>(settings, "sbColibr")->click();
                    const bool saved = save(settings, dir, QStringLiteral("user-settings"));
                    settings->hide(); // hidden, not closed: nothing is stored
                    if (*refused)
                        std::fprintf(stderr, "the calibration was refused\n");
                    then(*halfway && !*refused && saved);
                });
            });
        });
    });
}

// The diagnostic windows: the control values after a few refreshes (an
// emulated controller has them; the demo one does not), the button test
// with a button pressed and an encoder turning as the emulator's input
// command would, and the exchange log of one poll.
bool saveDiagnostics(Console &console, const QDir &dir)
{
    ControlValuesWindow &values = console.controlValues();
    values.showOver(&console.main());
    for (int i = 0; i < 4; ++i)
        values.refreshValues();
    bool ok = save(&values, dir, QStringLiteral("control-values"));
    values.hide();

    ButtonTestWindow &buttons = console.buttonTest();
    buttons.show();
    buttons.refreshButtons();
    ok = save(&buttons, dir, QStringLiteral("button-test")) && ok;
    buttons.hide();

    ExchangeLogWindow &log = console.exchangeLog();
    log.show();
    console.main().pollOnce();
    log.takeReports();
    ok = save(&log, dir, QStringLiteral("exchange-log")) && ok;
    log.hide();
    return ok;
}

} // namespace

void scheduleScreenshots(Console &console, const QString &folder)
{
    // Show the window as an operator uses it: both panels open and, on the
    // demo controller only (never a real rack), the delivery rack on its way
    // to 2000 mV.
    MainWindow *main = &console.main();
    QTimer::singleShot(0, qApp, [&console, main] {
        control<QToolButton>(main, "butContr1")->click();
        control<QToolButton>(main, "butContr2")->click();
        if (console.controller().device().demo)
            control<JogWheel>(main, "JvTrackerPod")->setValue(2000);
    });
    QTimer::singleShot(kSettleMs, qApp, [&console, main, folder] {
        QDir dir(folder);
        if (!dir.mkpath(QStringLiteral("."))) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
            QApplication::exit(1);
            return;
        }
        bool ok = save(main, dir, QStringLiteral("main-window"));
        FirmwareUpdateWindow &update = console.firmwareUpdate();
        update.show();
        ok = save(&update, dir, QStringLiteral("firmware-update")) && ok;
        update.hide();

        // As the delivery "ИЗМЕНИТЬ" button opens it, with its presets.
        ValueInputDialog &input = console.valueInput();
        input.UstavkaRange = 5000;
        input.EditorValue = 1250;
        input.UstPanelVisible = true;
        input.DecimalVisible = false;
        input.SetingsTitl = QStringLiteral("itemp");
        input.show();
        ok = save(&input, dir, QStringLiteral("value-input")) && ok;
        // Typed above the range: the field warns and names the limit before Enter.
        input.edResult->selectAll();
        for (const QChar digit : QStringLiteral("7000")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
            QCoreApplication::sendEvent(input.edResult, &press);
        }
        ok = save(&input, dir, QStringLiteral("value-input-limit")) && ok;
        input.hide();

        // Shown as a trip shows it; hidden again without acknowledging.
        ProtectionAlarm &alarm = console.protectionAlarm();
        alarm.LabelMessage->setText(ProtectionAlarm::protectionMessage(1));
        alarm.show();
        ok = save(&alarm, dir, QStringLiteral("overcurrent-alarm")) && ok;
        alarm.hide();

        ok = saveDiagnostics(console, dir) && ok;

        scheduleServiceTools(console, dir, [&console, dir, ok](bool toolsOk) {
            scheduleUserSettings(console, dir, [&console, dir, ok, toolsOk](bool settingsOk) {
                scheduleFirmwareUpdate(console, dir, [&console, dir, ok, toolsOk, settingsOk](bool updateOk) {
                    scheduleSessions(console, dir, [&console, dir, ok, toolsOk, settingsOk, updateOk](bool sessionsOk) {
                        scheduleLiveChart(console, dir, ok && toolsOk && settingsOk && updateOk && sessionsOk);
                    });
                });
            });
        });
    });
}

} // namespace vepe
