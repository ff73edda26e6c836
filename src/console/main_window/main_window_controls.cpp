// What the operator's controls on the main window do: the rack wheels and
// step buttons, the typed setpoints, the mode buttons, the panels and keys.

#include "console/main_window/main_window.h"

#include "base/numeric.h"
#include "charts/live_chart/live_chart_frame.h"
#include "console/console_state.h"
#include "console/input/input_dialog.h"
#include "console/main_window/engineering_keys.h"
#include "console/main_window/interface_form.h"
#include "device/commands.h"
#include "widgets/jog_wheel.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace vepe {

namespace {

// Opens the value input window for a whole number up to range and returns
// the number it closed with; presets names the preset set to offer, none
// when empty.
int askWholeNumber(TFInputWin &dialog, double range, int value, const QString &presets)
{
    dialog.UstavkaRange = range;
    dialog.EditorValue = value;
    dialog.UstPanelVisible = !presets.isEmpty();
    dialog.DecimalVisible = false;
    if (!presets.isEmpty())
        dialog.SetingsTitl = presets;
    dialog.exec();
    return dialog.EditorValue;
}

int tagOf(const QObject *object)
{
    return object->property("tag").toInt();
}

// The advance setpoint travels in tenths; the dialog shows whole units.
constexpr int kAdvanceScale = 10;

} // namespace

void TMain::connectControls()
{
    connect(butContr1, &QToolButton::clicked, this, &TMain::butContr1Click);
    connect(butContr2, &QToolButton::clicked, this, &TMain::butContr2Click);
    connect(btFix1, &QPushButton::clicked, this, &TMain::btFix1Click);
    for (QPushButton *b : {PodDec, PodInc, OperDec, OperInc})
        connect(b, &QPushButton::clicked, this, [this, b] { JvImgBtn2Click(b); });
    connect(AdvGlowButton5, &QPushButton::clicked, this, &TMain::AdvGlowButton5Click);
    connect(AdvGlowButton6, &QPushButton::clicked, this, &TMain::AdvGlowButton6Click);
    connect(AdvGlowButton7, &QPushButton::clicked, this, &TMain::AdvGlowButton7Click);
    for (QPushButton *b : {ButVE, ButPE})
        connect(b, &QPushButton::clicked, this, [this, b] { ButVEClick(b); });
    for (QPushButton *b : {ButAuto, ButManual})
        connect(b, &QPushButton::clicked, this, [this, b] { ButAutoClick(b); });
    for (QPushButton *b : {ButHDK, ButEDC})
        connect(b, &QPushButton::clicked, this, [this, b] { ButHDKClick(b); });
    for (QPushButton *b : {ButSoundOn, ButSoundOff})
        connect(b, &QPushButton::clicked, this, [this, b] { ButSoundOnClick(b); });
    connect(FGraf1, &TFGraf::movementSwitched, this, &TMain::movementSwitched);
    FGraf1->engineeringMode = [] { return consoleState().EngineeringMode; };
    FGraf1->askMovementTime = [this](int seconds) { return askMovementTime(seconds); };
    // The window sees every key before the focused control, which still
    // receives it.
    qApp->installEventFilter(this);
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    // A key goes first to the focused control and, when that one does not
    // take it, on to its parents: look at it only on its first stop.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        QWidget *firstStop = QApplication::focusWidget();
        if (!firstStop)
            firstStop = this;
        if (watched == firstStop && firstStop->window() == this)
            FormKeyDown(*static_cast<QKeyEvent *>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain::FormKeyDown(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return;
    if (event.key() == Qt::Key_PageUp)
        JvImgBtn2Click(PodInc);
    else if (event.key() == Qt::Key_PageDown)
        JvImgBtn2Click(PodDec);
    if (EngineeringKeys::press(keyLetter(event)))
        m_display->EngineeringModeOn();
}

void TMain::butContr1Click()
{
    if (tagOf(butContr1) == 1) {
        panel_control->resize(controlPanelWidth, panel_control->height());
        butContr1->setProperty("tag", 0);
    } else {
        controlPanelWidth = panel_control->width();
        panel_control->resize(0, panel_control->height());
        butContr1->setProperty("tag", 1);
    }
}

void TMain::butContr2Click()
{
    if (tagOf(butContr2) == 1) {
        panel_control2->setFixedHeight(bottomPanelHeight);
        butContr2->setProperty("tag", 0);
    } else {
        bottomPanelHeight = panel_control2->height();
        panel_control2->setFixedHeight(0);
        butContr2->setProperty("tag", 1);
    }
}

void TMain::btFix1Click()
{
    // Pinning remembers the panel's height; releasing gives it back.
    if (tagOf(btFix1) == 0) {
        pinnedPanelHeight = panel_control->height();
        btFix1->setProperty("tag", 1);
    } else {
        panel_control->resize(panel_control->width(), pinnedPanelHeight);
        btFix1->setProperty("tag", 0);
    }
    btFix1->setChecked(tagOf(btFix1) == 1);
}

void TMain::JvImgBtn2Click(QPushButton *sender)
{
    switch (tagOf(sender)) {
    case 1: StepPodSetpoint(StepDirection::Up, [this](std::uint16_t v) { m_display->ShowPodUstavka(v); }); break;
    case 0: StepPodSetpoint(StepDirection::Down, [this](std::uint16_t v) { m_display->ShowPodUstavka(v); }); break;
    case 2: StepOperSetpoint(StepDirection::Up, [this](std::uint16_t v) { m_display->ShowOperUstavka(v); }); break;
    case 3: StepOperSetpoint(StepDirection::Down, [this](std::uint16_t v) { m_display->ShowOperUstavka(v); }); break;
    default: break;
    }
}

void TMain::AdvGlowButton5Click()
{
    TFInputWin *dialog = m_valueInput;
    if (!dialog)
        return;
    std::uint16_t setpoint = 0;
    if (!ReadPodSetpoint(setpoint))
        setpoint = 0;
    const int value = askWholeNumber(*dialog, 5000, setpoint, QStringLiteral("itemp"));
    WritePodSetpoint(static_cast<std::uint16_t>(value), 1);
}

void TMain::AdvGlowButton6Click()
{
    TFInputWin *dialog = m_valueInput;
    if (!dialog)
        return;
    std::uint16_t setpoint = 0;
    if (!ReadOperSetpoint(setpoint))
        setpoint = 0;
    const int value = askWholeNumber(*dialog, 100, setpoint / kAdvanceScale, QStringLiteral("itemo"));
    WriteOperSetpoint(static_cast<std::uint16_t>(value * kAdvanceScale));
}

int TMain::askMovementTime(int seconds)
{
    TFInputWin *dialog = m_valueInput;
    if (!dialog)
        return seconds;
    return askWholeNumber(*dialog, 65535, seconds, QString());
}

void TMain::movementSwitched(bool on)
{
    // While the controller moves the rack by itself, the operator's delivery
    // rack controls rest.
    for (QWidget *w : std::initializer_list<QWidget *>{AdvGlowButton7, JvTrackerPod, PodDec, PodInc, AdvGlowButton5})
        w->setEnabled(!on);
}

void TMain::AdvGlowButton7Click()
{
    ResetSetpoints();
}

void TMain::ButVEClick(QPushButton *sender)
{
    ConsoleState &state = consoleState();
    const int tag = tagOf(sender);
    if (!isVisible() || tag == state.PumpMode)
        return;
    const auto answer = QMessageBox::question(this, tr("Предупреждение"), tr("Прибор будет перезагружен! Продолжить?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        state.PumpMode = tag;
        WritePumpType(tag == 1 ? PumpPE : PumpVE);
    } else {
        (sender == ButPE ? ButVE : ButPE)->setChecked(true);
    }
}

void TMain::ButAutoClick(QPushButton *sender)
{
    std::uint8_t mode = 0;
    if (!ReadControlMode(mode))
        return;
    const bool manual = tagOf(sender) != 0;
    consoleState().ManualMode = manual;
    if (manual)
        SetControlManual();
    else
        SetControlAutomatic();
}

void TMain::ButHDKClick(QPushButton *sender)
{
    ConsoleState &state = consoleState();
    const int tag = tagOf(sender);
    if (tag == state.SensorType) {
        sender->setChecked(true); // it was pressed and stays so
        return;
    }
    state.SensorType = tag;
    sender->setChecked(false); // until the poll reports the new type
    ToggleSensorType();
}

void TMain::ButSoundOnClick(QPushButton *sender)
{
    ConsoleState &state = consoleState();
    const int tag = tagOf(sender);
    if (tag == state.SoundOn)
        return;
    state.SoundOn = tag;
    WriteSound(tag != 0);
    StoreSettings();
}

} // namespace vepe
