#pragma once

// The temperature calibration page of the service tools ("Калибровка
// термодатчика"): the sensor output through its filter and its deviation
// from 1.057 V, the calibration DAC set by hand, and the automatic search
// that steps the DAC until the output reads 1.057 V.
//
// Controls by objectName: LabelOutVoltage, LabelRasbros, EditDAC, sButton15
// ("-", tag 0), sButton16 ("+", tag 1), ButtonAutoColibr (tag 1 while the
// search runs), LabelAutoColibrState (how the last search ended), and the
// timers TimerUpdateValue (150 ms) and TimerAutoColibr (1 ms).

#include "device/commands.h"
#include "service/calibration/temperature_calibration.h"
#include "service/value_asker.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace vepe {

class Controller;
class ValueEdit;

// The tag of ButtonAutoColibr.
enum class AutoColibrTag { Idle = 0, Running = 1 };

class TemperaturePage : public QWidget
{
    Q_OBJECT
public:
    explicit TemperaturePage(Controller &controller, QWidget *parent = nullptr);

    void useValueAsker(ValueAsker asker) { m_ask = std::move(asker); }

    // Reads the DAC (2/10) into EditDAC; done gets it when the read succeeded.
    void readDac(std::function<void(std::optional<std::uint16_t>)> done = {});
    // The same read as a job of the controller's thread, for a window whose
    // page is not built yet.
    static std::optional<std::uint16_t> readDacFromController();
    // The number EditDAC shows, for the window's change watch.
    int shownDac() const;

    // The output reading, every 150 ms while the page is the active one.
    QTimer *updateTimer() const { return TimerUpdateValue; }

    bool searching() const { return m_search.running(); }
    // Ends a running automatic search; the page says why.
    void stopSearch(TemperatureSearch::State reason);

    // The filtered output voltage in millivolts.
    std::uint32_t outputVoltage() const { return m_filtered; }

private:
    QWidget *buildDacGroup();
    void showOutputVoltage();
    void showDeviation();
    void updateTick();
    void askDac();
    void sendDac();
    void stepDac(StepDirection direction);
    void autoColibrClicked();
    void searchTick();
    void showSearchState();

    QLabel *LabelOutVoltage = nullptr;
    QLabel *LabelRasbros = nullptr;
    QLabel *LabelAutoColibrState = nullptr;
    ValueEdit *EditDAC = nullptr;
    QPushButton *ButtonAutoColibr = nullptr;
    QTimer *TimerUpdateValue = nullptr;
    QTimer *TimerAutoColibr = nullptr;
    Controller &m_controller;
    ValueAsker m_ask;
    TemperatureSearch m_search;
    bool m_updating = false;  // an output reading is under way
    bool m_searching = false; // a search tick is under way
    int m_editCount = 0;      // values the operator set or stepped so far
    // Shared by the two timers, from 0 at start and never reset.
    std::uint32_t m_filtered = 0;
};

} // namespace vepe
