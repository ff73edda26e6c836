#pragma once

// The console's composition root: it creates every window once, in the
// start-up order, behind the splash screen, wires them to each other and
// destroys them in the reverse order. main() and the GUI tests build the
// console the same way.
//
// Adding a window: one member below, one row in startupSteps(), and its
// connections in wire().

#include "device/controller.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vepe {

class AboutBox;
class InternalValuesChart;
class AppUpdateOfferWindow;
class SensorBaseWindow;
class ControlValuesWindow;
class ExchangeLogWindow;
class ButtonTestWindow;
class ValueInputDialog;
class FirmwareUpdateWindow;
class ServiceToolsWindow;
class ProtectionAlarm;
class UserSettingsWindow;
class MainWindow;
class SplashScreen;
class SessionRecorder;
class SessionsWindow;

class Console : public QObject
{
    Q_OBJECT
public:
    struct StartupStep
    {
        QString info;                 // shown on the splash before the window is created
        int progress;                 // splash position after it
        QWidget *(Console::*create)(); // null for a window the console does not have
    };
    // The windows in the order they are created, with the splash texts.
    static std::vector<StartupStep> startupSteps();
    static constexpr int kStartupProgressMax = 17;

    // Starts the controller session on the HID layer factory makes, then
    // creates the windows, hidden, showing each step on splash when given.
    explicit Console(Controller::BackendFactory factory, SplashScreen *splash = nullptr);
    ~Console() override;

    // The one session with the controller; every window that talks to it
    // was handed it.
    Controller &controller() const { return *m_controller; }

    MainWindow &main() const { return *m_main; }
    ServiceToolsWindow &serviceTools() const { return *m_serviceTools; }
    FirmwareUpdateWindow &firmwareUpdate() const { return *m_firmwareUpdate; }
    ControlValuesWindow &controlValues() const { return *m_controlValues; }
    ProtectionAlarm &protectionAlarm() const { return *m_protectionAlarm; }
    UserSettingsWindow &userSettings() const { return *m_userSettings; }
    AppUpdateOfferWindow &applicationUpdate() const { return *m_applicationUpdate; }
    AboutBox &aboutBox() const { return *m_aboutBox; }
    ButtonTestWindow &buttonTest() const { return *m_buttonTest; }
    ExchangeLogWindow &exchangeLog() const { return *m_exchangeLog; }
    SensorBaseWindow &sensorBase() const { return *m_sensorBase; }
    InternalValuesChart &internalValuesChart() const { return *m_internalValuesChart; }
    ValueInputDialog &valueInput() const { return *m_valueInput; }
    SessionRecorder &recorder() const { return *m_recorder; }
    SessionsWindow &sessions() const { return *m_sessions; }

    // Ends the console: every window closes, the main window last, and the
    // application quits with it. Nothing is sent to the controller.
    void end();
    // Starts the console again with the same command line, on the demo
    // controller exactly when this one is on it, then ends this one: a
    // window left open would keep it running beside the new one.
    void restart();
    // Starts a program; replaced by tests, which only watch.
    std::function<bool(const QString &program, const QStringList &arguments)> startProgram;

private:
    QWidget *createMain();
    QWidget *createServiceTools();
    QWidget *createFirmwareUpdate();
    QWidget *createControlValues();
    QWidget *createProtectionAlarm();
    QWidget *createUserSettings();
    QWidget *createApplicationUpdate();
    QWidget *createAboutBox();
    QWidget *createButtonTest();
    QWidget *createExchangeLog();
    QWidget *createSensorBase();
    QWidget *createInternalValuesChart();
    QWidget *createValueInput();
    QWidget *createSessions();
    void wire();
    void wireServiceTools();
    void wireUserSettings();
    void wireDiagnostics();
    void wireApplicationUpdate();
    void wireRecorder();

    // Outlives every window.
    std::unique_ptr<Controller> m_controller;
    // Follows the controller's snapshots; outlives every window.
    std::unique_ptr<SessionRecorder> m_recorder;
    // In start-up order: destroyed in the reverse one.
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ServiceToolsWindow> m_serviceTools;
    std::unique_ptr<FirmwareUpdateWindow> m_firmwareUpdate;
    std::unique_ptr<ControlValuesWindow> m_controlValues;
    std::unique_ptr<ProtectionAlarm> m_protectionAlarm;
    std::unique_ptr<UserSettingsWindow> m_userSettings;
    std::unique_ptr<AppUpdateOfferWindow> m_applicationUpdate;
    std::unique_ptr<AboutBox> m_aboutBox;
    std::unique_ptr<ButtonTestWindow> m_buttonTest;
    std::unique_ptr<ExchangeLogWindow> m_exchangeLog;
    std::unique_ptr<SessionsWindow> m_sessions;
    std::unique_ptr<SensorBaseWindow> m_sensorBase;
    std::unique_ptr<InternalValuesChart> m_internalValuesChart;
    std::unique_ptr<ValueInputDialog> m_valueInput;
    // The windows above in start-up order, for closing them all.
    std::vector<QWidget *> m_windows;
};

} // namespace vepe
