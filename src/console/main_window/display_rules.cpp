/*
 * Turns raw controller numbers into display texts and control settings, without touching widgets
 * or stored state. Readings arrive as scaled integers and are split with integer division and
 * remainder, so no floating-point rounding enters the texts. Values that do not apply to the pump
 * type or mode become dashes. Pump types and models outside the known codes give an empty
 * optional, which the caller has to test before use.
 */
#include "console/main_window/display_rules.h"

#include "base/version_text.h"

#include <QCoreApplication>
#include <QLocale>

namespace vepe {

// The texts of the main window's displays.
class DisplayRules
{
    Q_DECLARE_TR_FUNCTIONS(DisplayRules)
};

namespace {

// "%N.d": right-aligned in N places, 0 printed as the digit 0.
QString rightAligned(std::uint32_t value, int places)
{
    return QStringLiteral("%1").arg(value, places, 10, QLatin1Char(' '));
}

// "%.Nd": at least N digits, leading zeros.
QString zeroFilled(std::uint32_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

} // namespace

// The limit itself still counts as a value: 5000 prints "5000", 5001 prints dashes.
QString formatPodMeasured(std::uint16_t mV)
{
    return mV <= kPodMeasuredMax ? rightAligned(mV, 4) : QString::fromLatin1(kNoValue);
}

QString formatPodUstavka(std::uint16_t mV, bool manualMode)
{
    return manualMode ? QString::fromLatin1(kNoValue) : rightAligned(mV, 4);
}

QString formatOperUstavka(std::uint16_t tenths, std::uint8_t pumpType, const QString &sep)
{
    if (pumpType != 1)
        return QString::fromLatin1(kNoValue);
    // The whole part is padded to three places: with a point as separator, 125 gives " 12.5" and 5
    // gives "  0.5".
    return rightAligned(tenths / 10u, 3) + sep + QString::number(tenths % 10u);
}

QString formatPodCurrent(std::uint16_t hundredths, const QString &sep)
{
    // The remainder needs its leading zero: 1205 is "12" and "05", which without it would read as
    // 12.5 instead of 12.05.
    return rightAligned(hundredths / 100u, 2) + sep + zeroFilled(hundredths % 100u, 2);
}

// Example: 1057 leaves 57 after the whole ampere, 57 / 10 is 5, and the zero fill makes it "
// 1.05".
QString formatOperCurrent(std::uint16_t thousandths, const QString &sep)
{
    // Two decimals like the delivery coil current; the third decimal is
    // dropped, not rounded, so the whole amperes shown are always the
    // value divided by 1000.
    return rightAligned(thousandths / 1000u, 2) + sep + zeroFilled(thousandths % 1000u / 10u, 2);
}

QString formatTemperature(std::uint16_t tenths, std::uint8_t pumpType, const QString &sep)
{
    if (pumpType != 1 && pumpType != 3)
        return QString::fromLatin1(kNoValue);
    return rightAligned(tenths / 10u, 3) + sep + zeroFilled(tenths % 10u, 1);
}

QString localeDecimalSeparator()
{
    return QLocale().decimalPoint();
}

QString sensorTypeText(std::uint8_t sensorType)
{
    // Every nonzero code reads as resistive, the same split ShowSensorType uses for the buttons.
    return sensorType == 0 ? DisplayRules::tr("Тип датчика: индуктивный") : DisplayRules::tr("Тип датчика: резистивный");
}

QString serialNumberText(std::uint32_t serialNumber)
{
    return DisplayRules::tr("Серийный номер: ") + QString::number(serialNumber);
}

std::optional<PumpTypeView> pumpTypeView(std::uint8_t pumpType)
{
    // Type 3 shares the unpressed PE button, pump mode 0 and wheel range of type 1; its panel text
    // tells them apart.
    switch (pumpType) {
    case 1: return PumpTypeView{DisplayRules::tr("Режим VE"), false, 0, 1000, 1};
    case 2: return PumpTypeView{DisplayRules::tr("Режим PE"), true, 1, 32000, 100};
    case 3: return PumpTypeView{DisplayRules::tr("Режим ZEX"), false, 0, 1000, 1};
    default: return std::nullopt;
    }
}

double podWheelMaximum(std::uint8_t controlMode, std::uint8_t pumpType)
{
    // Mode 0 has one limit for all pumps. In other modes an unknown pump type falls into the 32000
    // branch.
    if (controlMode == 0)
        return 5000;
    return pumpType == 1 ? 16000 : 32000;
}

QString brandCaption(std::uint8_t brand, const QString &current)
{
    switch (brand) {
    case 0: return QStringLiteral("Zarvo");
    case 1: return QStringLiteral("LX.");
    default: return current;
    }
}

std::optional<ModelView> modelView(std::uint8_t model)
{
    // The model codes are separate bits, but a combination such as 3 matches no case and gives an
    // empty result.
    switch (model) {
    case ModelVE: return ModelView{QStringLiteral(" VE"), false, kControlPanelHeight};
    case ModelVEPE: return ModelView{QStringLiteral(" VE-PE"), true, kControlPanelHeightWithPumpMode};
    case ModelPE: return ModelView{QStringLiteral(" PE"), false, kControlPanelHeight};
    case ModelZEXEL: return ModelView{QStringLiteral(" ZEXEL"), false, kControlPanelHeight};
    default: return std::nullopt;
    }
}

QString reportLine(const QString &label, std::uint32_t version)
{
    return ConvertString(label, versionReport(version), 25);
}

} // namespace vepe
