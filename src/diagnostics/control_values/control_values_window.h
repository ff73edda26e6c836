#pragma once

// The control values window "Контрольные значения": a small window above
// the others that shows, five times a second while a controller is
// attached, the controller's measurements of the inductive rack sensor and
// the delivery drive. Its statistics live for the whole run; the sensor
// base reads the shown amplitudes when it stores a measurement.

#include "diagnostics/control_values/control_values_report.h"
#include "widgets/built_on_first_show.h"

#include <QWidget>

class QListWidget;
class QTimer;

namespace vepe {

class Controller;

class ControlValuesWindow : public BuiltOnFirstShow<QWidget>
{
    Q_OBJECT
public:
    explicit ControlValuesWindow(Controller &controller, QWidget *parent = nullptr);

    // Shows the window centred over owner.
    void showOver(QWidget *owner);

    // Held while another window writes parameters into the controller, so
    // that the two never interleave their exchanges; resumes only if it ran.
    void holdUpdates(bool hold);

    const ControlValueStatistics &statistics() const { return m_statistics; }

    // One refresh (the timer's tick).
    void refreshValues();

signals:
    // "Функции" -> "База обмеров".
    void sensorBaseRequested();
    // After every refresh: the shown VAR and CONST amplitudes (hundredths)
    // and their ratio, which a measurement in the sensor base stores.
    void shownValues(std::int32_t varHundredths, std::int32_t constHundredths, double ratio);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void build() override;

    Controller &m_controller;
    bool m_reading = false; // a tick's read is under way
    QListWidget *TablReport = nullptr;
    QTimer *TimerUpdate = nullptr;
    ControlValueStatistics m_statistics;
    bool m_heldWhileRunning = false;
};

} // namespace vepe
