/*
 * Wires the controller session to the display routines and the operator's controls back to the
 * controller. Construction builds the widgets, creates the InterfaceForm, connects the controls
 * and then starts polling; connecting to the device waits for the first show event. Snapshots and
 * polled values flow through m_display into the widgets, while wheel movements are shown first and
 * then posted as write commands. Menu entries are kept in a list so that the display can refresh
 * them on each connection change.
 */
#include "console/main_window/main_window.h"
#include "console/main_window/recording_indicator.h"

#include "auxiliary/language_module.h"
#include "auxiliary/language_registry.h"
#include "base/numeric.h"
#include "charts/live_chart/live_chart_frame.h"
#include "console/main_window/console_state.h"
#include "console/main_window/interface_form.h"
#include "console/main_window/main_window_tags.h"
#include "device/commands.h"
#include "device/controller.h"
#include "widgets/control_tag.h"
#include "widgets/jog_wheel.h"
#include "widgets/window_modal_message.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace vepe {

namespace {

// Left behind in the program's folder by an update of the console.
const char *const kUpdaterLeftovers[] = {"Zarvo_Updater.exe", "__update"};

} // namespace

MainWindow::MainWindow(Controller &controller, QWidget *parent) : QMainWindow(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("VE-PE-ZEXEL"));
    buildMenus();
    buildCentre();
    buildStatusBar();

    // Needed before anything that reaches the display: addMenuEntry and the controller's signal
    // handlers use m_display without testing it.
    m_display = std::make_unique<InterfaceForm>(*this);
    m_controller.setInterfaceLanguage(LanguageRegistry().GetLanToRegistry(QCoreApplication::applicationFilePath()));

    connect(JvTrackerPod, &JogWheel::valueChanged, this, &MainWindow::sendPodSetpoint);
    connect(JvTrackerOper, &JogWheel::valueChanged, this, &MainWindow::sendOperSetpoint);
    connect(Demo, &QAction::triggered, this, &MainWindow::switchDemo);
    connectControls();

    // Comes last because it starts polling and collapses panels that must already be built.
    followController();
}

// Defined here, where InterfaceForm is a complete type and the owned display can be deleted.
MainWindow::~MainWindow() = default;

void MainWindow::showSessionRecording(bool on, const QString &fileName, const QDateTime &started)
{
    Recording->showRecording(on, fileName, started);
}

void MainWindow::showSessionRecordingFailure(const QString &message)
{
    Recording->showFailure(message);
}

void MainWindow::showSessionRecordingRecovered()
{
    Recording->clearFailure();
}

QAction *MainWindow::addMenuEntry(const QString &text, const char *objectName, MenuEntry entry)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(objectName));
    switch (entry.place) {
    case MenuPlace::Functions:
        // Inserting before the separator keeps these entries above it in the order they were
        // added, while recording entries are appended at the menu's end.
        functionsMenu->insertAction(recordingSeparator, action);
        break;
    case MenuPlace::Recording:
        functionsMenu->addAction(action);
        break;
    case MenuPlace::Help:
        helpMenu->addAction(action);
        break;
    }
    // The list lets later connection changes update the entry. The call after it applies the
    // present state at once, since an entry may be added when a connection is already shown.
    m_menuEntries.emplace_back(action, entry);
    m_display->showMenuEntry(action, entry);
    return action;
}

void MainWindow::followController()
{
    // The session tells of every connection change, every poll cycle and a
    // controller that keeps a transfer waiting.
    connect(&m_controller, &Controller::deviceChanged, this,
            [this](const DeviceSnapshot &device) { m_display->showDevice(device); });
    connect(&m_controller, &Controller::polled, this,
            [this](const PollSnapshot &values) { showPollSnapshot(values, *m_display); });
    connect(&m_controller, &Controller::answeringChanged, this,
            [this](bool answering) { m_display->ShowAnswering(answering); });
    // Switched on after the three connections above, so that no signal caused by polling is
    // missed.
    m_controller.setPolling(true);

    JvTrackerPod->setStep(10);

    // Marking a language uses setChecked, which does not emit triggered, so it cannot start a
    // language switch.
    markLanguage();
    connect(SetLang1, &QAction::triggered, this, [this] { switchLanguage(SetLang1); });
    connect(SetLang2, &QAction::triggered, this, [this] { switchLanguage(SetLang2); });

    // Both control panels start collapsed.
    controlPanelWidth = panel_control->width();
    // The width is read just before this line because resizing to 0 loses it; the bottom panel's
    // height is saved in the same way before it is fixed at 0.
    panel_control->resize(0, panel_control->height());
    setTag(butContr1, PanelTag::Collapsed);
    bottomPanelHeight = panel_control2->height();
    panel_control2->setFixedHeight(0);
    setTag(butContr2, PanelTag::Collapsed);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window gets show events again after being hidden, so the flag limits connecting to the
    // first. It is set before the call, so a show event arriving during startConnecting does not
    // start it twice.
    if (!m_shown) {
        m_shown = true;
        startConnecting();
    }
}

void MainWindow::startConnecting()
{
    if (m_startOnDemo)
        m_controller.setDemo(true);
    else
        checkConnection();
    const QDir folder(QCoreApplication::applicationDirPath());
    // A name that does not exist merely makes remove return false, and the result is ignored.
    for (const char *name : kUpdaterLeftovers)
        QFile::remove(folder.filePath(QString::fromLatin1(name)));
    emit firstShown();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Polling stops before the recording is ended and the window closes. The chart's running timer
    // is what marks a recording under way.
    m_controller.setPolling(false);
    // A recording under way is ended in the controller too; without one,
    // closing sends nothing.
    if (FGraf1->tim_g->isActive())
        FGraf1->stopRecording();
    QMainWindow::closeEvent(event);
}

void MainWindow::checkConnection()
{
    m_controller.checkConnection();
}

void MainWindow::startOnDemo()
{
    // setChecked does not emit triggered, so switchDemo does not run here. The flag carries the
    // wish to startConnecting, which then turns demo on instead of checking the connection.
    Demo->setChecked(true);
    m_startOnDemo = true;
}

void MainWindow::switchDemo()
{
    m_controller.setDemo(Demo->isChecked());
}

void MainWindow::pollOnce()
{
    m_controller.pollNow();
}

void MainWindow::sendPodSetpoint(double value)
{
    // The wheel's largest maximum, 32000, fits the 16-bit setpoint.
    const auto setpoint = static_cast<std::uint16_t>(roundHalfEven(value));
    m_display->ShowPodUstavka(setpoint);
    // The setpoint is captured by value, so the command does not depend on this function's local
    // variable or on later wheel movement.
    m_controller.post(JvTrackerPod, [setpoint] { WritePodSetpoint(setpoint, 0); });
    JvTrackerPod->update();
    FGraf1->redraw();
}

void MainWindow::sendOperSetpoint(double value)
{
    // Rounding comes before both display and command, so the two use the same whole number.
    const auto setpoint = static_cast<std::uint16_t>(roundHalfEven(value));
    m_display->ShowOperUstavka(setpoint);
    m_controller.post(JvTrackerOper, [setpoint] { WriteOperSetpoint(setpoint); });
}

void MainWindow::markLanguage()
{
    const QString language = LanguageRegistry().GetLanToRegistry(QCoreApplication::applicationFilePath());
    // Any stored language other than the second one marks the first, matching the fallback to 0 in
    // switchLanguage.
    if (language == LanguageRegistry::LangStr[1])
        SetLang2->setChecked(true);
    else
        SetLang1->setChecked(true);
}

void MainWindow::switchLanguage(QAction *sender)
{
    const QString program = QCoreApplication::applicationFilePath();
    const LanguageRegistry reg;
    // The tag's number serves as the index compared with the current language, the value sent to
    // the device and the value stored in the registry, so all three must keep the same numbering.
    const int wanted = static_cast<int>(tagOf<LanguageTag>(sender));
    const int current = reg.GetLanToRegistry(program) == LanguageRegistry::LangStr[1] ? 1 : 0;
    // Until the switch is done, the mark stays on the language in use.
    markLanguage();
    if (wanted == current)
        return;
    // English needs its language module beside the program; without one the request ends before
    // the question is asked.
    if (wanted == static_cast<int>(LanguageTag::English) && languageModulePath(program).isEmpty())
        return;
    const auto answer = showWindowModalMessage(this, QMessageBox::Question, QString(),
                                               tr("Язык интерфейса будет изменен.") + QLatin1Char('\n')
                                                   + tr("Программа и прибор будут перезагружены. Продолжить?"),
                                               QMessageBox::Ok | QMessageBox::Cancel);
    // Closing the question or cancelling leaves the language, the mark and the device untouched.
    if (answer != QMessageBox::Ok)
        return;
    m_controller.post(sender, [wanted] { WriteDeviceLanguage(static_cast<std::uint8_t>(wanted)); });
    // A restart is requested only once the choice is stored, since the restarted program reads its
    // language from there.
    if (!reg.SetLanToRegistry(program, wanted))
        return;
    emit restartRequested();
}

void MainWindow::holdPolling(bool hold)
{
    m_controller.holdPolling(hold);
}

void MainWindow::bootloaderRewritten()
{
    // The next bootloader connection compares the versions afresh and raises the flag again if the
    // connected one is still older.
    m_display->bootUpdateNeeded = false;
}

} // namespace vepe
