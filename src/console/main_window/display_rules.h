#pragma once

// What the main window's LED displays, status bar and caption show for the
// values the controller reports. Plain functions of their inputs, so that
// the window only hands their results to its controls.

#include <QString>

#include <cstdint>
#include <optional>

namespace vepe {

inline constexpr std::uint32_t ConsoleVersion = 0x01040006; // 1.4.0.6
inline constexpr char kNoValue[] = "----";
inline constexpr std::uint16_t kPodMeasuredMax = 5000;

// sep is the decimal separator of the user's locale.
QString formatPodMeasured(std::uint16_t mV);
QString formatPodUstavka(std::uint16_t mV, bool manualMode);
QString formatOperUstavka(std::uint16_t tenths, std::uint8_t pumpType, const QString &sep);
QString formatPodCurrent(std::uint16_t hundredths, const QString &sep);
QString formatOperCurrent(std::uint16_t thousandths, const QString &sep);
QString formatTemperature(std::uint16_t tenths, std::uint8_t pumpType, const QString &sep);

QString localeDecimalSeparator();

QString sensorTypeText(std::uint8_t sensorType);
QString serialNumberText(std::uint32_t serialNumber);

// Status panel 3 text, the pressed pump button and the advance wheel's
// range for a pump type.
struct PumpTypeView
{
    QString panelText;
    bool peButtonPressed;
    int pumpMode;
    double operMaximum;
    double operStep;
};
// Empty for a pump type the console does not know.
std::optional<PumpTypeView> pumpTypeView(std::uint8_t pumpType);

// The delivery wheel's maximum for a control mode.
double podWheelMaximum(std::uint8_t controlMode, std::uint8_t pumpType);

// Brand part of the caption from the answer of 2/63; an unknown brand
// keeps the current caption.
QString brandCaption(std::uint8_t brand, const QString &current);

// What a controller model adds to the caption and how it arranges the
// control panel (only the VE-PE model offers the pump-mode buttons).
enum DeviceModel : std::uint8_t { ModelVE = 1, ModelVEPE = 2, ModelPE = 4, ModelZEXEL = 8 };
struct ModelView
{
    QString captionSuffix;
    bool pumpModeGroupVisible;
    int controlPanelHeight;
};
inline constexpr int kControlPanelHeight = 305;
inline constexpr int kControlPanelHeightWithPumpMode = 393;
std::optional<ModelView> modelView(std::uint8_t model);

// One line of the firmware update window's report.
QString reportLine(const QString &label, std::uint32_t version);

} // namespace vepe
