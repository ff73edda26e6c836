#pragma once

// The operator console's process-wide state: what the display last showed
// or the controls last asked for, and the engineering mode.

#include <QString>

namespace vepe {

struct ConsoleState
{
    int PumpMode = 0;       // 0 VE or ZEXEL shown, 1 PE shown
    bool ManualMode = false; // chosen with the control-mode buttons
    int SensorType = 0;     // 0 inductive, 1 resistive
    int SoundOn = 0;        // 1 on, 0 off
    bool EngineeringMode = false;
    // Started with "-qjx": every connection switches the engineering mode on.
    bool EngineeringStartFlag = false;
    // The application title ("VE-PE-ZEXEL" or the caption built at connection).
    QString ApplicationTitle = QStringLiteral("VE-PE-ZEXEL");
    // Letters typed so far of the two watched key sequences.
    QString engineeringSequence;
    QString secondSequence;
};

ConsoleState &consoleState();
void resetConsoleState();

} // namespace vepe
