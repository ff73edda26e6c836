#pragma once

// The regulator page of the service tools: the seven live regulator
// parameters, each with its "-" and "+" buttons, the integral sum, and the
// feed that plots the regulator's internals in the internal values chart
// while the page is shown.

#include "device/commands.h"
#include "service/value_asker.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace vepe {

class Controller;
class InternalValuesChart;
class ValueEdit;
class RegulatorFeed;

class PidPage : public QWidget
{
    Q_OBJECT
public:
    explicit PidPage(Controller &controller, QWidget *parent = nullptr);
    ~PidPage() override;

    void useValueAsker(ValueAsker asker) { m_ask = std::move(asker); }
    void useChart(InternalValuesChart *chart) { m_chart = chart; }

    // Reads the seven parameters; P, D and I each only after the one before
    // was read. done gets which of P, D, I were read, for the change watch.
    struct Reading
    {
        std::optional<std::uint16_t> p, d, i;
        std::array<std::optional<std::uint16_t>, 7> all;
    };
    void readParameters(std::function<void(const Reading &)> done);
    // The same read as a job of the controller's thread, for a window whose
    // page is not built yet.
    static Reading readFromController();

    // The numbers the change watch compares.
    int shown(RegulatorParam param) const;

    // The regulator feed, 100 ms, running only while the page is active.
    QTimer *feedTimer() const { return TMUPD; }

signals:
    void chartRequested();

private:
    struct Parameter
    {
        RegulatorParam param;
        ValueEdit *edit = nullptr;
    };

    void buildParameter(int index, QWidget *box, const char *edit, const char *minus, const char *plus);
    void editClicked(const Parameter &p);
    void sendEdit(const Parameter &p);
    void step(const Parameter &p, StepDirection direction);
    void feedTick();

    Controller &m_controller;
    bool m_feeding = false; // a feed tick's read is under way
    int m_editCount = 0;    // values the operator set or stepped so far
    std::array<Parameter, 7> m_parameters;
    QLabel *ISumm = nullptr;
    QPushButton *Button2 = nullptr;
    QTimer *TMUPD = nullptr;
    ValueAsker m_ask;
    InternalValuesChart *m_chart = nullptr;
    std::unique_ptr<RegulatorFeed> m_feed;
};

} // namespace vepe
