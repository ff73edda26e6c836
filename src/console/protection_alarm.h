#pragma once

// The protection alarm: a borderless window on top of everything that
// names the protection the controller has tripped and lets the operator
// acknowledge it. Its timer reads the protection flags twice a second; the
// window opens by itself on a trip and closes by itself once the flags are
// clear. Only the operator's reset and the flags clearing acknowledge the
// trip to the controller: any other close (the console quitting, the window
// manager) just hides the window, and the next poll brings it back while
// the trip persists.

#include "device/device_records.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace vepe {

using ProtectionFlags = TProtectionFlags;

// The tag of LabelHandler: whether the next blink step shows the message.
enum class BlinkPhase { Hidden = 0, Shown = 1 };

// The protection whose message the window shows: the highest-numbered one
// that has tripped; none when all are clear.
std::optional<int> trippedProtection(const ProtectionFlags &flags);

class Controller;

class ProtectionAlarm : public QWidget
{
    Q_OBJECT
public:
    explicit ProtectionAlarm(Controller &controller, QWidget *parent = nullptr);

    // The operator's text for a protection, by its byte in the flags.
    static QString protectionMessage(int index);

    QLabel *LabelHandler = nullptr; // its tag: the blink phase
    QLabel *LabelMessage = nullptr;
    QPushButton *AdvGlowButton5 = nullptr;
    // Watches the controller (the session reads its flags every 500 ms)
    // while it is connected.
    void setWatching(bool on);
    bool isWatching() const { return m_watch != 0; }
    // One read of the protection flags now, in order with the requests.
    void readProtectionFlags();
    // What a read of the flags found: opens, blinks or closes the window.
    void showFlags(const ProtectionFlags &flags);
    // One blink step of the message.
    void TragetLabel();
    // The reset button: closes the window and acknowledges the trip.
    void editPodSetpoint();

signals:
    // Every read of the flags, before the window shows it (the session
    // recorder keeps the changes).
    void flagsRead(const vepe::ProtectionFlags &flags);

private:
    // Hides the open window and acknowledges the trip; nothing when the
    // window is not showing.
    void acknowledgeAndHide();
    void centreOnScreen();

    Controller &m_controller;
    int m_watch = 0; // the session's periodic read, 0 while not watching
};

} // namespace vepe
