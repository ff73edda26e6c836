#pragma once

// The user settings window "Настройки пользователя": the calibration of
// the rack position sensor for the VE, PE and ZEXEL pumps. The operator
// measures the sensor's VAR/CONST ratio with the rack at its minimum and
// at its maximum, gives the rack voltages that belong to them, and sends
// the controller the straight line between the two points.
//
// The window opens modal to the main window only: the console's other
// windows, the protection alarm above all, stay usable above it.

#include "device/connection_state.h"
#include "service/value_asker.h"
#include "widgets/built_on_first_show.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vepe {

class Controller;
class HeaderBar;
class RatioSampler;
class ValueEdit;
struct RackCalibrationInput;
struct RatioMeasurement;

class UserSettingsWindow : public BuiltOnFirstShow<QDialog>
{
    Q_OBJECT
public:
    // The tags of the two measurement buttons.
    enum class MeasureTag { Minimum = 0, Maximum = 1 };
    static constexpr double kVoltageMaximum = 5000;
    static constexpr int kHintMs = 3000;

    explicit UserSettingsWindow(Controller &controller, QWidget *parent = nullptr);
    ~UserSettingsWindow() override;

    // The value input window the edits open, given by the console.
    void useValueAsker(const ValueAsker &asker) { m_ask = asker; }

    // Opens the window centred over owner's window, modal to that window only.
    void showOver(QWidget *owner);

    // The engineering mode shows "Сохранить значения по умолчанию".
    void showEngineeringControls();

    // A measurement under way stops when the controller leaves.
    void followConnection(ConnectionState state);

    // The averaged ratios of the last measurements at the rack's minimum
    // and maximum; 0 until measured since the window was last shown.
    double kDivMin() const { return m_kDivMin; }
    double kDivMax() const { return m_kDivMax; }

    RatioSampler &sampler() const { return *m_sampler; }

    // Every way of closing (OK, Escape, the close button) comes here: the
    // report is emptied and the controller stores its settings (3/8).
    // Hiding the window without closing it, as the console does when the
    // application ends, sends nothing.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct PumpRow
    {
        std::uint8_t pumpType;
        QPushButton *toggle;
        ValueEdit *minimum;
        ValueEdit *maximum;
    };

    void build() override;
    QWidget *buildCalibrationPage();
    void readRanges();
    void editClicked(ValueEdit *edit);
    void showBusyHint(const QWidget *edit);
    void startMeasurement(QPushButton *button);
    void measurementRunning(bool running);
    void measurementFinished(const RatioMeasurement &measurement);
    void calibrate();
    QString refusalText(const RackCalibrationInput &input) const;
    void saveDefaults();
    void restoreDefaults();
    void addReport(const QStringList &lines);

    Controller &m_controller;
    // The controller left while a measurement ran.
    bool m_measurementLostController = false;
    HeaderBar *HintCol = nullptr;
    std::array<PumpRow, 3> m_rows{};
    QPushButton *ReikaSetMin = nullptr;
    QPushButton *ReikaSetMax = nullptr;
    QListWidget *ListBoxReport = nullptr;
    QProgressBar *pbMin = nullptr;
    QPushButton *sbColibr = nullptr;
    QPushButton *sbRestorySetings = nullptr;
    QPushButton *ButtonSaveBack = nullptr;
    QPushButton *ButtonOK = nullptr;
    QLabel *m_hint = nullptr;
    QTimer *m_hintTimer = nullptr;
    RatioSampler *m_sampler = nullptr;

    ValueAsker m_ask;
    bool m_engineering = false;
    // The tag of the button that started the last measurement.
    MeasureTag but_start_colibr_tag = MeasureTag::Minimum;
    double m_kDivMin = 0.0;
    double m_kDivMax = 0.0;
    // The rack position the last measurement reported.
    std::int32_t m_position = 0;
};

} // namespace vepe
