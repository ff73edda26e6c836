/*
 * Builds the console's windows, connects them and closes them. The constructor makes the
 * controller and the recorder, walks the start-up table to create the windows while the splash
 * follows, and only then calls wire, which needs them all to exist. Signals and small lambdas
 * carry connection states, menu actions and values between the windows, with the main window as
 * the hub that adds menu entries and sends connectionShown. The unique_ptr members own the
 * windows; m_windows holds plain pointers in creation order.
 */
#include "console/console.h"

#include "charts/internal_values/internal_values_chart.h"
#include "auxiliary/about_box.h"
#include "base/data_folder.h"
#include "base/version_text.h"
#include "console/command_line.h"
#include "console/main_window/console_state.h"
#include "console/main_window/display_rules.h"
#include "diagnostics/button_test/button_test_window.h"
#include "diagnostics/control_values/control_values_window.h"
#include "diagnostics/exchange_log/exchange_log_window.h"
#include "console/input/input_dialog.h"
#include "console/main_window/interface_form.h"
#include "console/main_window/main_window.h"
#include "console/protection_alarm.h"
#include "console/recording_settings.h"
#include "console/splash_screen.h"
#include "recorder/session_file.h"
#include "recorder/session_recorder.h"
#include "recorder/sessions_window/sessions_window.h"
#include "sensorbase/sensor_base_window.h"
#include "service/service_tools/service_tools_window.h"
#include "service/user_settings/user_settings_window.h"
#include "update/app_update/update_offer_window.h"
#include "update/app_update/updater_handover.h"
#include "update/firmware_update_window.h"
#include "widgets/accessibility.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>

#include <utility>

namespace vepe {

namespace {

// The service windows ask for numbers through the value input window.
ValueAsker askThrough(ValueInputDialog *dialog)
{
    // The callable keeps a plain pointer, so the dialog has to stay alive for as long as the asker
    // can be called. The range, the values and the visible parts are set for each question because
    // the main window and the other asker use the same dialog, and settings from an earlier use
    // would otherwise carry over.
    return [dialog](QWidget *owner, const ValueQuestion &question) {
        dialog->UstavkaRange = question.maximum;
        dialog->EditorValue = question.value;
        dialog->EditorValueFloat = question.valueFloat;
        dialog->UstPanelVisible = false;
        dialog->DecimalVisible = question.decimals;
        dialog->execOver(owner);
        // The result is read once execOver has returned. The answer starts as a copy of the
        // question, so maximum and decimals come back unchanged and only the two values can
        // differ.
        ValueQuestion answer = question;
        answer.value = dialog->EditorValue;
        answer.valueFloat = dialog->EditorValueFloat;
        return answer;
    };
}

// Makes a window into its member and hands it to the start-up loop.
template <typename Window, typename... Arguments>
QWidget *make(std::unique_ptr<Window> &member, Arguments &&...arguments)
{
    // The member keeps ownership and the caller gets a plain pointer to the same window. A second
    // call for the same member would destroy the first window and leave its pointer in m_windows
    // dangling.
    member = std::make_unique<Window>(std::forward<Arguments>(arguments)...);
    return member.get();
}

} // namespace

std::vector<Console::StartupStep> Console::startupSteps()
{
    const QString resources = tr("Загрузка внутренних ресурсов");
    // The order of the table is the order of creation. createMain has to stay first: m_windows
    // then begins with the main window, and end, going backwards, reaches it last. A step without
    // a create method, as at 7 and 10, only moves the splash on. The progress numbers are set for
    // each step rather than counted, so 11 can be absent.
    return {
        {tr("Загрузка главного окна"), 1, &Console::createMain},
        {tr("Загрузка окна системных настроек"), 2, &Console::createServiceTools},
        {tr("Загрузка окна обновления ПО устройства"), 3, &Console::createFirmwareUpdate},
        {tr("Загрузка окна контрольных значений"), 4, &Console::createControlValues},
        {tr("Загрузка окна сообщений защиты"), 5, &Console::createProtectionAlarm},
        {tr("Загрузка окна настроек программы"), 6, &Console::createUserSettings},
        {tr("Загрузка окна запуска двигателя"), 7, nullptr},
        {tr("Загрузка окна обновления ПО"), 8, &Console::createApplicationUpdate},
        {tr("Загрузка окна о программе"), 9, &Console::createAboutBox},
        {tr("Загрузка окна сообщений"), 10, nullptr},
        {tr("Загрузка окна теста устройства"), 12, &Console::createButtonTest},
        // The slot of a log view that nothing showed: the exchange log.
        {resources, 13, &Console::createExchangeLog},
        {resources, 14, &Console::createSessions},
        {resources, 15, &Console::createSensorBase},
        {resources, 16, &Console::createInternalValuesChart},
        {tr("Загрузка окна быстрого ввода"), 17, &Console::createValueInput},
    };
}

// Both objects are needed before the loop below: many create methods take *m_controller, and
// createSessions asks m_recorder for its folder.
Console::Console(Controller::BackendFactory factory, SplashScreen *splash)
    : m_controller(std::make_unique<Controller>(std::move(factory)))
    , m_recorder(std::make_unique<SessionRecorder>(sessionFolder(), versionDotted(ConsoleVersion)))
{
    // A detached process goes on running after this console has ended, which restart relies on.
    startProgram = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    installAccessibleWidgets();
    for (const StartupStep &step : startupSteps()) {
        // splash may be null; the windows are then made without showing progress. The text is set
        // before the window is made and the progress after it, so the splash names the step that
        // is under way.
        if (splash)
            splash->setInfo(step.info);
        if (step.create)
            m_windows.push_back((this->*step.create)());
        if (splash)
            splash->SetProgress(step.progress);
    }
    wire();
}

// Defined here, where the window classes are complete, since unique_ptr needs the full type to
// delete its object.
Console::~Console() = default;

QWidget *Console::createMain() { return make(m_main, *m_controller); }
QWidget *Console::createServiceTools() { return make(m_serviceTools, *m_controller); }
QWidget *Console::createInternalValuesChart() { return make(m_internalValuesChart); }
QWidget *Console::createFirmwareUpdate() { return make(m_firmwareUpdate, *m_controller); }
QWidget *Console::createControlValues() { return make(m_controlValues, *m_controller); }
QWidget *Console::createApplicationUpdate() { return make(m_applicationUpdate, ConsoleVersion); }
QWidget *Console::createAboutBox() { return make(m_aboutBox, ConsoleVersion); }
QWidget *Console::createButtonTest() { return make(m_buttonTest, *m_controller); }
QWidget *Console::createExchangeLog() { return make(m_exchangeLog); }
QWidget *Console::createSensorBase() { return make(m_sensorBase); }
QWidget *Console::createProtectionAlarm() { return make(m_protectionAlarm, *m_controller); }
QWidget *Console::createUserSettings() { return make(m_userSettings, *m_controller); }
// The window is given the recorder's own folder, so the list and the recordings can't end up in
// different places.
QWidget *Console::createSessions() { return make(m_sessions, m_recorder->folder()); }
QWidget *Console::createValueInput() { return make(m_valueInput); }

void Console::end()
{
    // A window left open would keep the application running; the main
    // window closes last.
    for (auto window = m_windows.rbegin(); window != m_windows.rend(); ++window)
        (*window)->close();
}

void Console::restart()
{
    // The new process is started before this one closes its windows. mid(1) drops the program
    // path, which startDetached takes separately. The demo state comes from the device as it is
    // now, so a console started with --demo whose device is no longer the demo one restarts
    // without it. With an empty startProgram the console only ends.
    if (startProgram)
        startProgram(QCoreApplication::applicationFilePath(),
                     restartArguments(QCoreApplication::arguments().mid(1), m_controller->device().demo));
    end();
}

void Console::wire()
{
    // connectionShown has several receivers, and within one thread Qt calls them in the order they
    // were connected: the firmware window, the alarm, the service tools, the user settings, the
    // update timer and then the about box. Moving a connect or one of the wire calls changes that
    // order.
    MainWindow *main = m_main.get();
    main->useValueInput(m_valueInput.get());

    FirmwareUpdateWindow *firmware = m_firmwareUpdate.get();
    connect(main, &MainWindow::restartRequested, this, &Console::restart);
    connect(main, &MainWindow::updateReportCleared, firmware, &FirmwareUpdateWindow::clearReport);
    connect(main, &MainWindow::updateReportLine, firmware, &FirmwareUpdateWindow::addReportLine);
    connect(main, &MainWindow::connectionShown, firmware, &FirmwareUpdateWindow::followConnection);
    QAction *entry = main->addMenuEntry(tr("Обновление ПО устройства"), "FrUpdate",
                                        {MenuPlace::Help, EntryAvailability::WithControllerOrBootloader});
    // Naming firmware as the context object ends the connection when that window is destroyed, so
    // the lambda can't run with a dead pointer to it. The other lambdas connected here name their
    // receiver for the same reason.
    connect(entry, &QAction::triggered, firmware, [firmware, main] { firmware->showOver(main); });
    // Closing a critical offer without updating ends the console.
    connect(firmware, &FirmwareUpdateWindow::criticalUpdateDeclined, this, &Console::end);
    connect(firmware, &FirmwareUpdateWindow::bootloaderRewritten, main, &MainWindow::bootloaderRewritten);

    // The alarm watches the controller while it is connected.
    connect(main, &MainWindow::connectionShown, m_protectionAlarm.get(),
            [alarm = m_protectionAlarm.get()](ConnectionState state) {
                // Any state but Connected ends the watch.
                alarm->setWatching(state == ConnectionState::Connected);
            });

    // The entries of "Функции" appear in the order these add them.
    wireServiceTools();
    wireDiagnostics();
    wireUserSettings();
    wireApplicationUpdate();
    wireRecorder();
}

void Console::wireRecorder()
{
    SessionRecorder *recorder = m_recorder.get();
    MainWindow *main = m_main.get();
    // The recorder is fed by signals from two places: the controller gives the device and the
    // polls, the alarm the protection flags it has read.
    connect(m_controller.get(), &Controller::deviceChanged, recorder, &SessionRecorder::recordDevice);
    connect(m_controller.get(), &Controller::polled, recorder, &SessionRecorder::recordPoll);
    connect(m_protectionAlarm.get(), &ProtectionAlarm::flagsRead, recorder, &SessionRecorder::recordProtection);
    QAction *record = main->addMenuEntry(tr("Запись сеанса"), "RecordSession", {MenuPlace::Recording});
    record->setCheckable(true);
    QAction *everySession = main->addMenuEntry(tr("Записывать каждый сеанс"), "RecordEverySession",
                                               {MenuPlace::Recording});
    everySession->setCheckable(true);
    // triggered is emitted when the user activates the entry, not by setChecked. That lets
    // recordingChanged set the tick below without calling setRecording again, and the entry
    // follows the recorder also when a recording starts or stops without a click.
    connect(record, &QAction::triggered, recorder, &SessionRecorder::setRecording);
    // The choice is stored for later starts and also handed to the recorder; storing it alone
    // would leave the running console as it was.
    connect(everySession, &QAction::triggered, recorder, [recorder](bool on) {
        RecordingSettings().setEverySession(on);
        recorder->setAutomatic(on);
    });
    connect(recorder, &SessionRecorder::recordingChanged, main, &MainWindow::showSessionRecording);
    // recordingChanged also carries the file name; setChecked takes only the first argument and Qt
    // drops the rest.
    connect(recorder, &SessionRecorder::recordingChanged, record, &QAction::setChecked);
    connect(recorder, &SessionRecorder::recordingFailed, main, &MainWindow::showSessionRecordingFailure);
    connect(recorder, &SessionRecorder::recordingRecovered, main, &MainWindow::showSessionRecordingRecovered);
    // The recorded sessions, below the recording's own entries.
    SessionsWindow *sessions = m_sessions.get();
    QAction *list = main->addMenuEntry(tr("Записанные сеансы..."), "RecordedSessions", {MenuPlace::Recording});
    connect(list, &QAction::triggered, sessions, [sessions, main] { sessions->showOver(main); });
    // The file name is passed on only while recording is on; when it stops, the window gets an
    // empty name instead.
    connect(recorder, &SessionRecorder::recordingChanged, sessions,
            [sessions](bool on, const QString &fileName) { sessions->setRecordingFile(on ? fileName : QString()); });
    // The stored choice is applied after the connections, so that whatever the recorder signals
    // from here on reaches the windows. setChecked does not emit triggered, so setAutomatic has to
    // be called as well.
    const bool automatic = RecordingSettings().everySession();
    everySession->setChecked(automatic);
    recorder->setAutomatic(automatic);
}

void Console::wireApplicationUpdate()
{
    MainWindow *main = m_main.get();
    AppUpdateOfferWindow *offer = m_applicationUpdate.get();
    AboutBox *about = m_aboutBox.get();
    offer->setOfferOwner(main);
    // Once the window has made its first connection attempt, the check runs
    // in the background (nothing is fetched without an address); the offer
    // comes with the next connection.
    connect(main, &MainWindow::firstShown, offer, [offer] {
        removeUpdateLeftovers(consoleDataFolder());
        // An update killed while it unpacked leaves its folder beside the
        // installation; the next start removes it.
        removeAbandonedUpdateFolders(installRootOf(QCoreApplication::applicationDirPath()));
        offer->startCheck();
    });
    // The timer is enabled at each Connected state, not just the first, so a controller plugged in
    // later can bring the offer too.
    connect(main, &MainWindow::connectionShown, offer, [offer](ConnectionState state) {
        if (state == ConnectionState::Connected)
            offer->PCUpdTimer().enable();
    });
    // Without a newer console to offer, the controller's firmware is next.
    connect(&offer->PCUpdTimer(), &UpdateOfferTimer::firmwareOfferDue, m_firmwareUpdate.get(),
            [firmware = m_firmwareUpdate.get(), main] { firmware->offerFirmwareUpdate(main); });
    connect(offer, &AppUpdateOfferWindow::updaterStarted, main, &QWidget::close);
    QAction *updateEntry = main->addMenuEntry(tr("Обновление программы"), "PCUpdate", {MenuPlace::Help});
    connect(updateEntry, &QAction::triggered, offer, [offer, main] { offer->showOver(main); });

    // The lambda keeps the controller's pointer and reads the title and the firmware version when
    // the signal comes; copies taken here would hold what was known before any connection was
    // shown.
    connect(main, &MainWindow::connectionShown, about, [about, controller = m_controller.get()](ConnectionState state) {
        about->followConnection(state, consoleState().ApplicationTitle, controller->device().firmwareVersion);
    });
    QAction *aboutEntry = main->addMenuEntry(tr("О программе..."), "About", {MenuPlace::Help});
    connect(aboutEntry, &QAction::triggered, about, &AboutBox::showCentred);
}

void Console::wireServiceTools()
{
    MainWindow *main = m_main.get();
    ServiceToolsWindow *tools = m_serviceTools.get();
    tools->useValueAsker(askThrough(m_valueInput.get()));
    tools->useChart(m_internalValuesChart.get());
    // The address is handed over, not a copy, so the tools window can see what is typed later. The
    // sequence has to stay at that address for as long as the window uses it.
    tools->useTypedSequence(&consoleState().engineeringSequence);

    QAction *entry = main->addMenuEntry(tr("Внутренние настройки"), "STools",
                                        {MenuPlace::Functions, EntryAvailability::WithController, true});
    connect(entry, &QAction::triggered, tools, [tools, main] { tools->showOver(main); });
    connect(main, &MainWindow::deviceSettingsUnlocked, tools, &ServiceToolsWindow::setSettingsUnlocked);
    // The tools window asks and does not unlock by itself: the main window's display does the
    // work, and the tools window's own state is set through deviceSettingsUnlocked, connected
    // above.
    connect(tools, &ServiceToolsWindow::settingsUnlockRequested, main, [main](bool unlock) {
        if (unlock)
            main->display().UnlockDeviceSettings();
        else
            main->display().LockDeviceSettings();
    });
    connect(tools, &ServiceToolsWindow::podSetpointChanged, main,
            [main](std::uint16_t value) { main->display().ShowPodUstavka(value); });
    // After every connection, once the main window shows it, the service
    // tools read the controller's parameters, shown or not.
    connect(main, &MainWindow::connectionShown, tools, [tools](ConnectionState state) {
        if (state == ConnectionState::Connected)
            tools->StartReadParam();
    });
}

void Console::wireDiagnostics()
{
    MainWindow *main = m_main.get();
    ServiceToolsWindow *tools = m_serviceTools.get();
    ControlValuesWindow *values = m_controlValues.get();
    ButtonTestWindow *test = m_buttonTest.get();
    ExchangeLogWindow *log = m_exchangeLog.get();

    QAction *valuesEntry = main->addMenuEntry(tr("Внутренние показания"), "InternalValue",
                                              {MenuPlace::Functions, EntryAvailability::WithController, true});
    connect(valuesEntry, &QAction::triggered, values, [values, main] { values->showOver(main); });
    // The parameter transfer and the control values never interleave their exchanges.
    connect(tools, &ServiceToolsWindow::parameterTransferRunning, values, &ControlValuesWindow::holdUpdates);
    // The tools window needs no pointer to the main window to pause its polling; the request
    // travels as a signal.
    connect(tools, &ServiceToolsWindow::pollPauseRequested, main, &MainWindow::holdPolling);
    // The test opens over the tools window it was requested from, not over the main window.
    connect(tools, &ServiceToolsWindow::deviceTestRequested, test, [test, tools] { test->openOver(tools); });
    // The sensor base, from the control values' menu, stores what they show.
    SensorBaseWindow *base = m_sensorBase.get();
    connect(values, &ControlValuesWindow::sensorBaseRequested, base, [base, values] { base->showOver(values); });
    // Amplitudes and ratio arrive in one signal, so both setters get figures that were shown
    // together.
    connect(values, &ControlValuesWindow::shownValues, base,
            [base](std::int32_t var, std::int32_t constant, double ratio) {
                base->setShownAmplitudes(var, constant);
                base->setVarConstRatio(ratio);
            });
    QAction *logEntry = main->addMenuEntry(tr("Журнал обмена"), "ExchangeLog",
                                           {MenuPlace::Functions, EntryAvailability::Always, true});
    // The log is shown without an owner, unlike the windows opened with showOver. show changes
    // nothing for a log that is already visible, so raise is needed to bring it back to the front.
    connect(logEntry, &QAction::triggered, log, [log] {
        log->show();
        log->raise();
    });
}

void Console::wireUserSettings()
{
    MainWindow *main = m_main.get();
    UserSettingsWindow *settings = m_userSettings.get();
    // This is a second callable around the same dialog. The two askers can share it because
    // neither keeps state of its own between questions.
    settings->useValueAsker(askThrough(m_valueInput.get()));
    QAction *entry = main->addMenuEntry(tr("Настройки"), "UserSetings",
                                        {MenuPlace::Functions, EntryAvailability::WithApplication});
    // The shortcut belongs to the action, so F2 takes the same path as the menu entry, and while
    // the entry is disabled the key does nothing either.
    entry->setShortcut(Qt::Key_F2);
    connect(entry, &QAction::triggered, settings, [settings, main] { settings->showOver(main); });
    connect(main, &MainWindow::engineeringModeShown, settings, &UserSettingsWindow::showEngineeringControls);
    // The settings window gets every state, while the service tools above act on Connected alone.
    connect(main, &MainWindow::connectionShown, settings, &UserSettingsWindow::followConnection);
}

} // namespace vepe
