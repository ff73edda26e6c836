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

#include <memory>
#include <vector>

namespace vepe {

class TAboutBox;
class TFIGraf;
class TFormUpdatePC;
class TFIndSense;
class TFormControllValue;
class TFormExchangeLog;
class TFormTest;
class TFInputWin;
class TFormFrUpdate;
class TFormServisTools;
class TFormProtect;
class TFormUserSetings;
class TMain;
class TSplashScrin;
class SessionRecorder;

class Console : public QObject
{
    Q_OBJECT
public:
    struct StartupStep
    {
        QString info;                 // shown on the splash before the window is created
        int progress;                 // splash position after it
        void (Console::*create)();    // null for a window the console does not have
    };
    // The windows in the order they are created, with the splash texts.
    static std::vector<StartupStep> startupSteps();
    static constexpr int kStartupProgressMax = 17;

    // Starts the controller session on the HID layer factory makes, then
    // creates the windows, hidden, showing each step on splash when given.
    explicit Console(Controller::BackendFactory factory, TSplashScrin *splash = nullptr);
    ~Console() override;

    // The one session with the controller; every window that talks to it
    // was handed it.
    Controller &controller() const { return *m_controller; }

    TMain &main() const { return *m_main; }
    TFormServisTools &serviceTools() const { return *m_serviceTools; }
    TFormFrUpdate &firmwareUpdate() const { return *m_firmwareUpdate; }
    TFormControllValue &controlValues() const { return *m_controlValues; }
    TFormProtect &protectionAlarm() const { return *m_protectionAlarm; }
    TFormUserSetings &userSettings() const { return *m_userSettings; }
    TFormUpdatePC &applicationUpdate() const { return *m_applicationUpdate; }
    TAboutBox &aboutBox() const { return *m_aboutBox; }
    TFormTest &buttonTest() const { return *m_buttonTest; }
    TFormExchangeLog &exchangeLog() const { return *m_exchangeLog; }
    TFIndSense &sensorBase() const { return *m_sensorBase; }
    TFIGraf &internalValuesChart() const { return *m_internalValuesChart; }
    TFInputWin &valueInput() const { return *m_valueInput; }
    SessionRecorder &recorder() const { return *m_recorder; }

    // Ends the console: every window closes, the main window last, and the
    // application quits with it. Nothing is sent to the controller.
    void end();

private:
    void createMain();
    void createServiceTools();
    void createFirmwareUpdate();
    void createControlValues();
    void createProtectionAlarm();
    void createUserSettings();
    void createApplicationUpdate();
    void createAboutBox();
    void createButtonTest();
    void createExchangeLog();
    void createSensorBase();
    void createInternalValuesChart();
    void createValueInput();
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
    std::unique_ptr<TMain> m_main;
    std::unique_ptr<TFormServisTools> m_serviceTools;
    std::unique_ptr<TFormFrUpdate> m_firmwareUpdate;
    std::unique_ptr<TFormControllValue> m_controlValues;
    std::unique_ptr<TFormProtect> m_protectionAlarm;
    std::unique_ptr<TFormUserSetings> m_userSettings;
    std::unique_ptr<TFormUpdatePC> m_applicationUpdate;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TFormTest> m_buttonTest;
    std::unique_ptr<TFormExchangeLog> m_exchangeLog;
    std::unique_ptr<TFIndSense> m_sensorBase;
    std::unique_ptr<TFIGraf> m_internalValuesChart;
    std::unique_ptr<TFInputWin> m_valueInput;
};

} // namespace vepe
