#pragma once

// Runs the firmware of every emulated controller on the roster in real time:
// a precise timer ticks every 10 ms and advances each controller by the
// milliseconds that really passed since the last tick, so that late ticks do
// not slow the controllers' clocks down.

#include "emulator/controller_emulator.h"
#include "emulator/server/device_roster.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace vepe::emu {

class ControllerClock : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;

    explicit ControllerClock(DeviceRoster &roster, QObject *parent = nullptr);

    void start();

private:
    void tick();

    DeviceRoster &m_roster;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    qint64 m_advancedMs = 0;
};

// A controller for a program that runs the clock: its measured rack follows
// the setpoint, so that a console sees a live trace.
std::shared_ptr<ControllerEmulator> makeClockedController();

} // namespace vepe::emu
