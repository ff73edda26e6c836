// What the operator's controls on the main window do: the rack wheels and
// step buttons, the typed setpoints, the mode buttons, the panels and keys.

#include "console/main_window/main_window.h"

#include "console/main_window/main_window_tags.h"
#include "widgets/control_tag.h"

#include "base/numeric.h"
#include "charts/live_chart/live_chart_frame.h"
#include "console/main_window/console_state.h"
#include "console/input/input_dialog.h"
#include "console/main_window/engineering_keys.h"
#include "console/main_window/interface_form.h"
#include "device/commands.h"
#include "device/controller.h"
#include "widgets/jog_wheel.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace vepe {

namespace {

// Opens the value input window over owner for a whole number up to range
// and returns the number it closed with; presets names the preset set to
// offer, none when empty.
int askWholeNumber(ValueInputDialog &dialog, QWidget *owner, double range, int value, const QString &presets)
{
    dialog.UstavkaRange = range;
    dialog.EditorValue = value;
    dialog.UstPanelVisible = !presets.isEmpty();
    dialog.DecimalVisible = false;
    if (!presets.isEmpty())
        dialog.SetingsTitl = presets;
    dialog.execOver(owner);
    return dialog.EditorValue;
}

// The advance setpoint travels in tenths; the dialog shows whole units.
constexpr int kAdvanceScale = 10;

} // namespace

void MainWindow::connectControls()
{
    connect(butContr1, &QToolButton::clicked, this, &MainWindow::toggleControlPanel);
    connect(butContr2, &QToolButton::clicked, this, &MainWindow::toggleBottomPanel);
    connect(btFix1, &QPushButton::clicked, this, &MainWindow::togglePanelPin);
    for (QPushButton *b : {PodDec, PodInc, OperDec, OperInc})
        connect(b, &QPushButton::clicked, this, [this, b] { stepPodSetpoint(b); });
    connect(AdvGlowButton5, &QPushButton::clicked, this, &MainWindow::editPodSetpoint);
    connect(AdvGlowButton6, &QPushButton::clicked, this, &MainWindow::editOperSetpoint);
    connect(AdvGlowButton7, &QPushButton::clicked, this, &MainWindow::resetSetpoints);
    for (QPushButton *b : {ButVE, ButPE})
        connect(b, &QPushButton::clicked, this, [this, b] { choosePumpMode(b); });
    for (QPushButton *b : {ButAuto, ButManual})
        connect(b, &QPushButton::clicked, this, [this, b] { chooseControlMode(b); });
    for (QPushButton *b : {ButHDK, ButEDC})
        connect(b, &QPushButton::clicked, this, [this, b] { chooseSensorType(b); });
    for (QPushButton *b : {ButSoundOn, ButSoundOff})
        connect(b, &QPushButton::clicked, this, [this, b] { chooseSound(b); });
    connect(FGraf1, &LiveChart::movementSwitched, this, &MainWindow::movementSwitched);
    FGraf1->engineeringMode = [] { return consoleState().EngineeringMode; };
    FGraf1->askMovementTime = [this](int seconds) { return askMovementTime(seconds); };
    // The window sees every key before the focused control, which still
    // receives it.
    qApp->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key goes first to the focused control and, when that one does not
    // take it, on to its parents: look at it only on its first stop.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        QWidget *firstStop = QApplication::focusWidget();
        if (!firstStop)
            firstStop = this;
        if (watched == firstStop && firstStop->window() == this)
            handleKey(*static_cast<QKeyEvent *>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::handleKey(const QKeyEvent &event)
{
    // A held Page key keeps stepping the setpoint, one step per repeat.
    if (event.key() == Qt::Key_PageUp)
        stepPodSetpoint(PodInc);
    else if (event.key() == Qt::Key_PageDown)
        stepPodSetpoint(PodDec);
    // A held letter is one letter of a typed sequence, not several.
    if (event.isAutoRepeat())
        return;
    if (EngineeringKeys::press(keyLetter(event)))
        m_display->EngineeringModeOn();
}

void MainWindow::toggleControlPanel()
{
    if (tagOf<PanelTag>(butContr1) == PanelTag::Collapsed) {
        panel_control->resize(controlPanelWidth, panel_control->height());
        setTag(butContr1, PanelTag::Open);
    } else {
        controlPanelWidth = panel_control->width();
        panel_control->resize(0, panel_control->height());
        setTag(butContr1, PanelTag::Collapsed);
    }
    // The open panel would cover the chart's scale.
    FGraf1->keepLeftClear(panel_control->width() > 0 ? FGraf1->mapFrom(panel_control->parentWidget(),
                                                                         panel_control->geometry().topRight()).x()
                                                     : 0);
}

void MainWindow::toggleBottomPanel()
{
    if (tagOf<PanelTag>(butContr2) == PanelTag::Collapsed) {
        panel_control2->setFixedHeight(bottomPanelHeight);
        setTag(butContr2, PanelTag::Open);
    } else {
        bottomPanelHeight = panel_control2->height();
        panel_control2->setFixedHeight(0);
        setTag(butContr2, PanelTag::Collapsed);
    }
}

void MainWindow::togglePanelPin()
{
    // Pinning remembers the panel's height; releasing gives it back.
    if (tagOf<PinTag>(btFix1) == PinTag::Released) {
        pinnedPanelHeight = panel_control->height();
        setTag(btFix1, PinTag::Pinned);
    } else {
        panel_control->resize(panel_control->width(), pinnedPanelHeight);
        setTag(btFix1, PinTag::Released);
    }
    btFix1->setChecked(tagOf<PinTag>(btFix1) == PinTag::Pinned);
}

void MainWindow::stepPodSetpoint(QPushButton *sender)
{
    // Steps go one after the other: each reads what the one before sent
    // (a held Page key asks faster than the controller answers).
    m_steps.push_back(static_cast<int>(tagOf<StepKeyTag>(sender)));
    if (!m_stepping)
        stepNext();
}

void MainWindow::stepNext()
{
    m_stepping = !m_steps.empty();
    if (!m_stepping)
        return;
    const auto tag = static_cast<StepKeyTag>(m_steps.front());
    m_steps.pop_front();
    const bool pod = tag == StepKeyTag::PodUp || tag == StepKeyTag::PodDown;
    const StepDirection direction =
        tag == StepKeyTag::PodUp || tag == StepKeyTag::OperUp ? StepDirection::Up : StepDirection::Down;
    // Read, shown, then sent, as the step operations of the command unit do:
    // showing moves the wheel, whose echo goes out before the step.
    m_controller.request(
        this,
        [pod] {
            std::uint16_t value = 0;
            const bool read = pod ? ReadPodSetpoint(value) : ReadOperSetpoint(value);
            return read ? std::optional<std::uint16_t>(value) : std::nullopt;
        },
        [this, pod, direction](std::optional<std::uint16_t> value) {
            if (value) {
                const std::uint16_t stepped =
                    steppedSetpoint(*value, pod ? kPodSetpointStep : kOperSetpointStep, direction);
                if (pod) {
                    m_display->ShowPodUstavka(stepped);
                    m_controller.post(this, [stepped] { WritePodSetpoint(stepped, 0); });
                } else {
                    m_display->ShowOperUstavka(stepped);
                    m_controller.post(this, [stepped] { WriteOperSetpoint(stepped); });
                }
            }
            stepNext();
        });
}

void MainWindow::askSetpoint(bool (*read)(std::uint16_t &), int scale, double range, const QString &presets,
                        std::function<void(int)> send)
{
    if (!m_valueInput)
        return;
    m_controller.request(
        this,
        [read] {
            std::uint16_t setpoint = 0;
            if (!read(setpoint))
                setpoint = 0;
            return setpoint;
        },
        [this, scale, range, presets, send](std::uint16_t setpoint) {
            send(askWholeNumber(*m_valueInput, this, range, setpoint / scale, presets) * scale);
        });
}

void MainWindow::editPodSetpoint()
{
    askSetpoint(ReadPodSetpoint, 1, 5000, QStringLiteral("itemp"), [this](int value) {
        m_controller.post(AdvGlowButton5, [value] { WritePodSetpoint(static_cast<std::uint16_t>(value), 1); });
    });
}

void MainWindow::editOperSetpoint()
{
    askSetpoint(ReadOperSetpoint, kAdvanceScale, 100, QStringLiteral("itemo"), [this](int value) {
        m_controller.post(AdvGlowButton6, [value] { WriteOperSetpoint(static_cast<std::uint16_t>(value)); });
    });
}

int MainWindow::askMovementTime(int seconds)
{
    if (!m_valueInput)
        return seconds;
    return askWholeNumber(*m_valueInput, this, 65535, seconds, QString());
}

void MainWindow::movementSwitched(bool on)
{
    // While the controller moves the rack by itself, the operator's delivery
    // rack controls rest.
    for (QWidget *w : std::initializer_list<QWidget *>{AdvGlowButton7, JvTrackerPod, PodDec, PodInc, AdvGlowButton5})
        w->setEnabled(!on);
}

void MainWindow::resetSetpoints()
{
    m_controller.post(AdvGlowButton7, [] { ResetSetpoints(); });
}

void MainWindow::choosePumpMode(QPushButton *sender)
{
    ConsoleState &state = consoleState();
    const int tag = static_cast<int>(tagOf<PumpModeTag>(sender));
    if (!isVisible() || tag == state.PumpMode)
        return;
    // Modal to this window only: the protection alarm stays usable.
    QMessageBox question(QMessageBox::Question, tr("Предупреждение"), tr("Прибор будет перезагружен! Продолжить?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    question.setWindowModality(Qt::WindowModal);
    if (question.exec() == QMessageBox::Yes) {
        state.PumpMode = tag;
        const std::uint8_t pumpType = tagOf<PumpModeTag>(sender) == PumpModeTag::PE ? PumpPE : PumpVE;
        m_controller.post(sender, [pumpType] { WritePumpType(pumpType); });
    } else {
        (sender == ButPE ? ButVE : ButPE)->setChecked(true);
    }
}

void MainWindow::chooseControlMode(QPushButton *sender)
{
    const bool manual = tagOf<ControlModeTag>(sender) == ControlModeTag::Manual;
    // The mode is switched only when the controller answers the mode read.
    m_controller.request(
        sender,
        [manual] {
            std::uint8_t mode = 0;
            if (!ReadControlMode(mode))
                return false;
            if (manual)
                SetControlManual();
            else
                SetControlAutomatic();
            return true;
        },
        [manual](bool switched) {
            if (switched)
                consoleState().ManualMode = manual;
        });
}

void MainWindow::chooseSensorType(QPushButton *sender)
{
    ConsoleState &state = consoleState();
    const int tag = static_cast<int>(tagOf<SensorTag>(sender));
    if (tag == state.SensorType) {
        sender->setChecked(true); // it was pressed and stays so
        return;
    }
    state.SensorType = tag;
    sender->setChecked(false); // until the poll reports the new type
    m_controller.post(sender, [] { ToggleSensorType(); });
}

void MainWindow::chooseSound(QPushButton *sender)
{
    ConsoleState &state = consoleState();
    const int tag = static_cast<int>(tagOf<SoundTag>(sender));
    if (tag == state.SoundOn)
        return;
    state.SoundOn = tag;
    const bool on = tagOf<SoundTag>(sender) == SoundTag::On;
    m_controller.post(sender, [on] {
        WriteSound(on);
        StoreSettings();
    });
}

} // namespace vepe
