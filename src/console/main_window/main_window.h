#pragma once

// The console's main window: the live values of the attached controller,
// the rack and mode controls, the chart and the menus. The display rules
// live in InterfaceForm; the connection decisions in ConnectionSupervisor.

#include "console/main_window/menu_entry.h"
#include "device/connection_state.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace vepe {

class BlinkingLed;
class Controller;
class RecordingIndicator;
class InterfaceForm;
class JogWheel;
class SevenSegmentDisplay;
class LiveChart;
class ValueInputDialog;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Controller &controller, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Asks the session to look for the controller.
    void checkConnection();
    void switchDemo();
    // One poll cycle now (the session polls every 200 ms by itself).
    void pollOnce();
    // The language items: asks, tells the controller (3/66), stores the
    // choice and asks for the console to start again in the new language.
    void switchLanguage(QAction *sender);

    InterfaceForm &display() { return *m_display; }

    // The value input window that the "ИЗМЕНИТЬ" buttons and the chart's
    // movement time open; without one they do nothing.
    void useValueInput(ValueInputDialog *dialog) { m_valueInput = dialog; }

    // Holds the poll while another window needs the controller to itself
    // (the sine table upload); it resumes only while a controller is shown.
    void holdPolling(bool hold);
    // The firmware update rewrote the bootloader: the version report no
    // longer offers a bootloader update.
    void bootloaderRewritten();

    // The session recorder's state in the status bar's field, with the
    // duration; a failed write stays there until the writes go through
    // again (showSessionRecordingRecovered()).
    void showSessionRecording(bool on, const QString &fileName, const QDateTime &started);
    void showSessionRecordingFailure(const QString &message);
    void showSessionRecordingRecovered();

    // Puts another window's entry into the menus, after the entries of its
    // place added before; the entry follows the connection shown and the
    // engineering mode from then on. objectName names the action.
    QAction *addMenuEntry(const QString &text, const char *objectName, MenuEntry entry);
    const std::vector<std::pair<QAction *, MenuEntry>> &menuEntries() const { return m_menuEntries; }

    // Shows the demo controller from the start (before the window is first shown).
    void startOnDemo();
    // The control panel's width, remembered while it is collapsed.
    int rememberedControlPanelWidth() const { return controlPanelWidth; }

signals:
    // The connection state the main window has just shown; every other
    // window follows it for its own controls.
    void connectionShown(vepe::ConnectionState state);
    // The engineering mode's device settings are open (or locked again).
    void deviceSettingsUnlocked(bool unlocked);
    // The window was shown the first time and has made its first connection
    // attempt: the application update check may start.
    void firstShown();
    // The console must start again (a language switch): the new one is
    // started and every window of this one closes.
    void restartRequested();
    // The engineering mode is on: other windows show their engineering controls.
    void engineeringModeShown();
    // The version report of the firmware update window.
    void updateReportCleared();
    void updateReportLine(const QString &line);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void markLanguage();
    // The display routines fill and enable the controls.
    friend class InterfaceForm;

    // Menus and actions.
    QMenu *functionsMenu = nullptr;
    QAction *recordingSeparator = nullptr;
    QMenu *helpMenu = nullptr;
    std::vector<std::pair<QAction *, MenuEntry>> m_menuEntries;
    QAction *SetLang1 = nullptr;
    QAction *SetLang2 = nullptr;
    QAction *Demo = nullptr;

    // Left side bar and the two collapsible panels.
    QToolButton *butContr1 = nullptr;
    QToolButton *butContr2 = nullptr;
    QFrame *panel_control = nullptr;
    QPushButton *btFix1 = nullptr;
    QGroupBox *panel_mode_dev = nullptr;
    QPushButton *ButVE = nullptr;
    QPushButton *ButPE = nullptr;
    QPushButton *ButAuto = nullptr;
    QPushButton *ButManual = nullptr;
    QPushButton *ButHDK = nullptr;
    QPushButton *ButEDC = nullptr;
    QPushButton *ButSoundOn = nullptr;
    QPushButton *ButSoundOff = nullptr;
    QFrame *panel_control2 = nullptr;
    QPushButton *PodDec = nullptr;
    QPushButton *PodInc = nullptr;
    QPushButton *OperDec = nullptr;
    QPushButton *OperInc = nullptr;
    JogWheel *JvTrackerPod = nullptr;
    JogWheel *JvTrackerOper = nullptr;

    // Centre.
    LiveChart *FGraf1 = nullptr;
    QPushButton *AdvGlowButton7 = nullptr;

    // Right panel.
    SevenSegmentDisplay *JvgDigitsVar = nullptr;
    SevenSegmentDisplay *JvgDigitsUst = nullptr;
    SevenSegmentDisplay *JvgDigitsCur = nullptr;
    SevenSegmentDisplay *JvgDigitsOprUst = nullptr;
    SevenSegmentDisplay *JvgDigitsOprCur = nullptr;
    SevenSegmentDisplay *JvgDigitsTerm = nullptr;
    QPushButton *AdvGlowButton5 = nullptr;
    QPushButton *AdvGlowButton6 = nullptr;

    // Status bar: four panels and the LED.
    QLabel *StatusPanel[4] = {};
    RecordingIndicator *Recording = nullptr;
    BlinkingLed *JvLED1 = nullptr;


    // Remembered sizes of the collapsed and pinned panels.
    int controlPanelWidth = 218;
    int bottomPanelHeight = 137;
    int pinnedPanelHeight = 305;

    void followController();
    void startConnecting();
    void buildMenus();
    void buildCentre();
    QWidget *buildSideBar();
    QWidget *buildControlPanel(QWidget *parent);
    QWidget *buildBottomPanel();
    QWidget *buildRightPanel();
    void buildStatusBar();
    void connectControls();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void handleKey(const QKeyEvent &event);
    void toggleControlPanel();
    void toggleBottomPanel();
    void togglePanelPin();
    void stepPodSetpoint(QPushButton *sender);
    void stepNext();
    void editPodSetpoint();
    void editOperSetpoint();
    void resetSetpoints();
    int askMovementTime(int seconds);
    // Opens the value input window on the setpoint that read gives (in
    // units of scale) and returns the value it closed with, in the
    // controller's units; nothing without a value input window.
    void askSetpoint(bool (*read)(std::uint16_t &), int scale, double range, const QString &presets,
                     std::function<void(int)> send);
    void movementSwitched(bool on);
    void choosePumpMode(QPushButton *sender);
    void chooseControlMode(QPushButton *sender);
    void chooseSensorType(QPushButton *sender);
    void chooseSound(QPushButton *sender);
    void sendPodSetpoint(double value);
    void sendOperSetpoint(double value);

    Controller &m_controller;
    std::unique_ptr<InterfaceForm> m_display;
    ValueInputDialog *m_valueInput = nullptr;
    bool m_shown = false;
    bool m_startOnDemo = false;
    // The step keys pressed and not yet carried out (StepKeyTag values).
    std::deque<int> m_steps;
    bool m_stepping = false;
};

} // namespace vepe
