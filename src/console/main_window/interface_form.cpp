/*
 * Turns device snapshots and polled values into the state of the main window's widgets, and
 * informs other windows through the main window's signals. showDevice picks one of three
 * connection routines when a snapshot carries a new shown count; each sets m_shown before the menu
 * entries are refreshed, because they depend on it. ShowConnected also stores the pump type by
 * which later value calls choose between a number and dashes. The widgets belong to the main
 * window and are reached through a reference, while mode flags and the title are shared through
 * consoleState().
 */
#include "console/main_window/interface_form.h"

#include "widgets/control_tag.h"

#include "base/version_text.h"
#include "charts/live_chart/live_chart_frame.h"
#include "console/main_window/console_state.h"
#include "console/main_window/display_rules.h"
#include "console/main_window/main_window.h"
#include "update/firmware/firmware_images.h"
#include "widgets/blinking_led.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"
#include "widgets/seven_segment_display.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <tuple>

namespace vepe {

namespace {

// QColor built from a QRgb ignores the alpha byte, so these values still give opaque green and
// red.
constexpr QRgb kLedConnected = 0x00FF00;
constexpr QRgb kLedBootloader = 0xFF0000;
const QString kStartCaption = QStringLiteral("VE-PE-ZEXEL");

// Keeps two buttons opposite by hand. setChecked emits toggled but not clicked, so showing a
// reported value does not run a handler connected to clicked.
void press(QPushButton *pressed, QPushButton *released)
{
    pressed->setChecked(true);
    released->setChecked(false);
}

} // namespace

// --- Connection states -----------------------------------------------------

void InterfaceForm::showDevice(const DeviceSnapshot &device)
{
    setDemoMenuEnabled(device.demoMenuEnabled);
    // An unchanged count means the connection state is already on screen, so only the status text
    // of a disconnected window may still change. The members start as 0 and Disconnected, so a
    // first snapshot with count 0 takes this path too.
    if (device.shownCount == m_shownCount) {
        ShowLinkWaiting(device);
        return;
    }
    m_shownCount = device.shownCount;
    switch (device.connection) {
    case ConnectionState::Connected: ShowConnected(device); break;
    case ConnectionState::Bootloader: ShowBootloader(device); break;
    case ConnectionState::Disconnected:
        // ShowDisconnected goes first: it sets m_shown, which ShowLinkWaiting tests, and its plain
        // status text would otherwise overwrite the more specific one.
        ShowDisconnected();
        ShowLinkWaiting(device);
        break;
    }
}

void InterfaceForm::ShowConnected(const DeviceSnapshot &app)
{
    ConsoleState &state = consoleState();
    m_shown = ConnectionState::Connected;
    // The setpoint and temperature displays and the delivery wheel's limit use this type, so it
    // has to be in place before live values arrive.
    m_pumpType = app.pumpType;

    m.StatusPanel[0]->setText(tr("Подключено"));
    m.JvLED1->setLitColor(QColor(kLedConnected));
    m.JvLED1->setInterval(300);
    m.JvLED1->setBlinking(true);
    m.StatusPanel[1]->setText(serialNumberText(app.serialNumber));
    showPumpType(app.pumpType);

    QString caption = m.windowTitle();
    // Demo replaces the whole caption and skips showModel, so the control panel's height and the
    // pump-mode group stay as they are.
    if (app.demo) {
        caption = tr("ДЕМО РЕЖИМ");
        setCaption(caption);
    } else {
        const TDeviceModel model = app.model;
        caption = brandCaption(model.Brand, caption);
        setCaption(caption);
        // showModel appends to the window title, so the brand must already stand there. For model
        // 2 it adds " VE-PE"; the result is read back for ApplicationTitle, and the version goes
        // into the window title alone.
        showModel(model.Model, true);
        caption = m.windowTitle();
    }
    state.ApplicationTitle = caption;
    setCaption(caption + QStringLiteral(" v.") + versionDotted(ConsoleVersion));

    // Comes after the version is in the title: EngineeringModeOn appends to the current title, and
    // a later setCaption would wipe its suffix.
    if (state.EngineeringStartFlag) {
        EngineeringModeOn();
        UnlockDeviceSettings();
    } else {
        LockDeviceSettings();
    }
    connectedInfo = app.connectedInfo; // kept as the controller sent it
    setDeviceControlsEnabled(true);
    m.FGraf1->followConnection(ConnectionState::Connected);

    // Each report call emits one line, so clearing comes first and the call order is the line
    // order. The bootloader versions are passed as NoVersion in this state.
    ClearUpdateReport();
    ReportUpdateVersion(firmwareImageVersion(FirmwareImage::Application).value_or(NoVersion));
    ReportFirmwareVersion(app.firmwareVersion);
    ReportBootUpdateVersion(NoVersion);
    ReportBootVersion(NoVersion);
    // Emitted last, so that directly connected listeners find the controls, title and report
    // already updated.
    emit m.connectionShown(ConnectionState::Connected);
}

void InterfaceForm::ShowDisconnected()
{
    m_shown = ConnectionState::Disconnected;
    m.StatusPanel[0]->setText(tr("Отключено"));
    m.StatusPanel[1]->setText(tr("Серийный номер: ----"));
    m.StatusPanel[3]->setText(QString::fromLatin1(kNoValue));
    setAllDisplays(QString::fromLatin1(kNoValue));
    m.JvLED1->setBlinking(false);
    m.JvLED1->setLit(false);
    // The chart switches a movement under way off first: its handler gives
    // the rack controls back, which then go dark with the others.
    m.FGraf1->followConnection(ConnectionState::Disconnected);
    setDeviceControlsEnabled(false);

    // The width is kept for reopening the panel. The tag test protects it: with the panel already
    // collapsed, a second disconnect would store 0.
    if (tagOf<PanelTag>(m.butContr1) == PanelTag::Open) {
        m.controlPanelWidth = m.panel_control->width();
        m.panel_control->resize(0, m.panel_control->height());
        setTag(m.butContr1, PanelTag::Collapsed);
    }

    // Each of these calls empties the title, and the VE-PE one also hides the pump-mode group and
    // restores height 305. The start caption therefore has to follow them.
    ShowModelPE(false);
    ShowModelVEPE(false);
    ShowModelVE(false);
    ShowModelZEXEL(false);
    setCaption(kStartCaption);
    consoleState().ApplicationTitle = kStartCaption;

    ClearUpdateReport();
    ReportUpdateVersion(NoVersion);
    ReportFirmwareVersion(NoVersion);
    ReportBootUpdateVersion(NoVersion);
    ReportBootVersion(NoVersion);
    emit m.connectionShown(ConnectionState::Disconnected);
}

void InterfaceForm::ShowBootloader(const DeviceSnapshot &app)
{
    m_shown = ConnectionState::Bootloader;

    m.StatusPanel[0]->setText(tr("Загрузчик"));
    setAllDisplays(QString::fromLatin1(kNoValue));
    m.JvLED1->setLitColor(QColor(kLedBootloader));
    m.JvLED1->setInterval(50);
    m.JvLED1->setBlinking(true);
    // The wheels are disabled directly, not through setDeviceControlsEnabled, so
    // m_deviceControlsEnabled keeps its former value. The menu still needs a refresh here because
    // m_shown has changed.
    m.JvTrackerPod->setEnabled(false);
    m.JvTrackerOper->setEnabled(false);
    showMenuEntries();

    const std::uint32_t imageFirmware = firmwareImageVersion(FirmwareImage::Application).value_or(NoVersion);
    const std::uint32_t imageBoot = firmwareImageVersion(FirmwareImage::Bootloader).value_or(NoVersion);
    if (app.bootVersion < imageBoot)
        bootUpdateNeeded = true;

    ClearUpdateReport();
    // While the bootloader has to be rewritten first, the report carries its two versions and
    // NoVersion for the firmware pair. Otherwise it carries the firmware pair and the connected
    // bootloader's version.
    if (bootUpdateNeeded) {
        ReportBootUpdateVersion(imageBoot);
        ReportBootVersion(app.bootVersion);
        ReportFirmwareVersion(NoVersion);
        ReportUpdateVersion(NoVersion);
    } else {
        ReportBootUpdateVersion(NoVersion);
        ReportFirmwareVersion(app.firmwareVersion);
        ReportBootVersion(app.bootVersion);
        ReportUpdateVersion(imageFirmware);
    }
    emit m.connectionShown(ConnectionState::Bootloader);
}

void InterfaceForm::ShowLinkWaiting(const DeviceSnapshot &device)
{
    if (m_shown == ConnectionState::Disconnected)
        showDisconnectedStatus(device);
}

void InterfaceForm::showDisconnectedStatus(const DeviceSnapshot &device)
{
    QString status = tr("Отключено");
    // A holder's text takes precedence over an awaited emulator; with both empty the plain
    // disconnected text remains.
    if (!device.heldBy.isEmpty())
        status = device.heldBy;
    else if (!device.waitingFor.isEmpty())
        status = tr("Ожидание эмулятора: %1").arg(device.waitingFor);
    m.StatusPanel[0]->setText(status);
}

void InterfaceForm::ShowAnswering(bool answering)
{
    // Without a connection the status panel belongs to the link texts, so an answering change must
    // not overwrite them.
    if (m_shown == ConnectionState::Disconnected)
        return;
    if (!answering)
        m.StatusPanel[0]->setText(tr("Нет ответа"));
    else
        m.StatusPanel[0]->setText(m_shown == ConnectionState::Bootloader ? tr("Загрузчик") : tr("Подключено"));
}

void InterfaceForm::setDemoMenuEnabled(bool enabled)
{
    m.Demo->setEnabled(enabled);
}

void InterfaceForm::setDeviceControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m.JvTrackerPod, m.JvTrackerOper, m.butContr1, m.butContr2,
                                                       m.PodDec, m.PodInc, m.OperDec, m.OperInc, m.AdvGlowButton7,
                                                       m.AdvGlowButton5, m.AdvGlowButton6})
        w->setEnabled(enabled);
    // Set before showMenuEntries, which hands this flag to entryEnabled for each entry.
    m_deviceControlsEnabled = enabled;
    showMenuEntries();
}

void InterfaceForm::showMenuEntry(QAction *action, const MenuEntry &entry)
{
    action->setEnabled(entryEnabled(entry.availability, m_shown, m_deviceControlsEnabled));
    // Visibility is changed just for engineering entries; the others keep whatever visibility they
    // have.
    if (entry.engineeringOnly)
        action->setVisible(consoleState().EngineeringMode);
}

void InterfaceForm::showMenuEntries()
{
    for (const auto &[action, entry] : m.menuEntries())
        showMenuEntry(action, entry);
}

// --- Live values -----------------------------------------------------------

void InterfaceForm::setAllDisplays(const QString &text)
{
    for (SevenSegmentDisplay *d : {m.JvgDigitsVar, m.JvgDigitsUst, m.JvgDigitsCur, m.JvgDigitsOprUst,
                                   m.JvgDigitsOprCur, m.JvgDigitsTerm})
        d->setText(text);
}

void InterfaceForm::ShowPodMeasured(std::uint16_t value)
{
    m.JvgDigitsVar->setText(formatPodMeasured(value));
}

// Runs for polled values and from sendPodSetpoint, the handler of the wheel's own signal. Setting
// the wheel can lead back here, and the loop ends only if the wheel stays quiet for a value it
// already holds.
void InterfaceForm::ShowPodUstavka(std::uint16_t value)
{
    // Moving the wheel echoes the (clamped) value to the controller.
    m.JvTrackerPod->setValue(value);
    m.FGraf1->setSetpoint(value);
    m.JvgDigitsUst->setText(formatPodUstavka(value, consoleState().ManualMode));
}

void InterfaceForm::ShowOperUstavka(std::uint16_t value)
{
    // The same loop runs through sendOperSetpoint. The wheel works in the raw unit: 125 sets it to
    // 125, while the display shows 12.5 for pump type 1 and dashes for the others.
    m.JvTrackerOper->setValue(value);
    m.JvgDigitsOprUst->setText(formatOperUstavka(value, m_pumpType, localeDecimalSeparator()));
}

void InterfaceForm::ShowPodCurrent(std::uint16_t value)
{
    m.JvgDigitsCur->setText(formatPodCurrent(value, localeDecimalSeparator()));
}

void InterfaceForm::ShowOperCurrent(std::uint16_t value)
{
    m.JvgDigitsOprCur->setText(formatOperCurrent(value, localeDecimalSeparator()));
}

void InterfaceForm::ShowTemperature(std::uint16_t value)
{
    m.JvgDigitsTerm->setText(formatTemperature(value, m_pumpType, localeDecimalSeparator()));
}

void InterfaceForm::ShowSensorType(std::uint8_t value)
{
    consoleState().SensorType = value;
    if (value == 0)
        press(m.ButHDK, m.ButEDC);
    else
        press(m.ButEDC, m.ButHDK);
    m.StatusPanel[2]->setText(sensorTypeText(value));
}

void InterfaceForm::ShowControlMode(std::uint8_t value)
{
    if (value == 0)
        press(m.ButAuto, m.ButManual);
    else
        press(m.ButManual, m.ButAuto);
    // The limit depends on both inputs: mode 0 gives 5000, another mode gives 16000 for pump type
    // 1 and 32000 otherwise. ManualMode in the console state is not changed here.
    m.JvTrackerPod->setMaximum(podWheelMaximum(value, m_pumpType));
    m.JvTrackerPod->setStep(10);
}

void InterfaceForm::ShowSoundState(std::uint8_t value)
{
    // Any nonzero report is stored as 1, so SoundOn holds just 0 or 1 after this call.
    consoleState().SoundOn = value != 0 ? 1 : 0;
    if (value != 0)
        press(m.ButSoundOn, m.ButSoundOff);
    else
        press(m.ButSoundOff, m.ButSoundOn);
}

// --- Pump type and model ---------------------------------------------------

void InterfaceForm::showPumpType(std::uint8_t pumpType)
{
    const std::optional<PumpTypeView> view = pumpTypeView(pumpType);
    // An unknown type leaves the panel text, buttons, pump mode and wheel range of the previous
    // one in place.
    if (!view)
        return;
    m.StatusPanel[3]->setText(view->panelText);
    if (view->peButtonPressed)
        press(m.ButPE, m.ButVE);
    else
        press(m.ButVE, m.ButPE);
    consoleState().PumpMode = view->pumpMode;
    m.JvTrackerOper->setMaximum(view->operMaximum);
    m.JvTrackerOper->setStep(view->operStep);
    // Replaces at once what an earlier pump type left on these displays, instead of waiting for
    // the next polled value.
    if (pumpType == PumpPE) {
        m.JvgDigitsOprUst->setText(QString::fromLatin1(kNoValue));
        m.JvgDigitsTerm->setText(QString::fromLatin1(kNoValue));
    }
}

// These three set the buttons, panel text, wheel range and PumpMode, but leave m_pumpType, and
// with it the number formats, as ShowConnected set it.
void InterfaceForm::ShowPumpVE() { showPumpType(PumpVE); }
void InterfaceForm::ShowPumpPE() { showPumpType(PumpPE); }
void InterfaceForm::ShowPumpZEXEL() { showPumpType(PumpZEXEL); }

// Switching on appends the model's suffix to the present title; switching off empties the title
// whichever known model is given. Unknown models change nothing in either direction.
void InterfaceForm::showModel(std::uint8_t model, bool on)
{
    const std::optional<ModelView> view = modelView(model);
    if (!view)
        return;
    if (on) {
        setCaption(m.windowTitle() + view->captionSuffix);
        m.panel_mode_dev->setVisible(view->pumpModeGroupVisible);
        // Only the height changes, so a panel collapsed to width 0 stays collapsed.
        m.panel_control->resize(m.panel_control->width(), view->controlPanelHeight);
        return;
    }
    setCaption(QString());
    if (model == ModelVEPE) {
        m.panel_mode_dev->setVisible(false);
        m.panel_control->resize(m.panel_control->width(), kControlPanelHeight);
    }
}

void InterfaceForm::ShowModelVE(bool on) { showModel(ModelVE, on); }
void InterfaceForm::ShowModelVEPE(bool on) { showModel(ModelVEPE, on); }
void InterfaceForm::ShowModelPE(bool on) { showModel(ModelPE, on); }
void InterfaceForm::ShowModelZEXEL(bool on) { showModel(ModelZEXEL, on); }

void InterfaceForm::setCaption(const QString &caption)
{
    m.setWindowTitle(caption);
}

void InterfaceForm::EngineeringModeOn()
{
    // The flag comes before showMenuEntries, which reads it to reveal the engineering entries. A
    // disconnect resets the title but not this flag.
    consoleState().EngineeringMode = true;
    showMenuEntries();
    emit m.engineeringModeShown(); // the user settings window shows its defaults button
    setCaption(m.windowTitle() + tr(" ИНЖЕНЕРНЫЙ РЕЖИМ"));
}

// --- Settings lock ---------------------------------------------------------

void InterfaceForm::UnlockDeviceSettings() { emit m.deviceSettingsUnlocked(true); }
void InterfaceForm::LockDeviceSettings() { emit m.deviceSettingsUnlocked(false); }

// --- Version report --------------------------------------------------------

void InterfaceForm::report(const QString &label, std::uint32_t version)
{
    // The line travels as a signal and is not stored here, so a window that connects later does
    // not receive it.
    emit m.updateReportLine(reportLine(label, version));
}

void InterfaceForm::ClearUpdateReport()
{
    emit m.updateReportCleared();
}

void InterfaceForm::ReportUpdateVersion(std::uint32_t v) { report(tr("Версия обновления:"), v); }
void InterfaceForm::ReportFirmwareVersion(std::uint32_t v) { report(tr("Текущая версия прошивки:"), v); }
void InterfaceForm::ReportBootUpdateVersion(std::uint32_t v) { report(tr("Версия обновления загрузчика:"), v); }
void InterfaceForm::ReportBootVersion(std::uint32_t v) { report(tr("Версия загрузчика:"), v); }

} // namespace vepe
