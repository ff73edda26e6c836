#pragma once

// Plays a recorded session back on an emulated controller: its clock runs
// at speed times real time from the beginning of the recording, and every
// sample whose time has come sets the controller's live values (a read that
// failed in the recording leaves the value as it was), every protection
// event its flags. The commands the recording console sent go to the
// emulator's log when their time comes, connection changes as notes. What
// the recording never read the controller answers as the emulator does.

#include "emulator/controller_emulator.h"
#include "emulator/server/report_log.h"
#include "recorder/session_reader.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

namespace vepe::emu {

class SessionReplay : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 20;

    SessionReplay(RecordedSession session, std::shared_ptr<ControllerEmulator> controller, ReportLog &log,
                  double speed, QObject *parent = nullptr);

    // The controller's identity from the recording's facts, then the
    // playback from its beginning.
    void start();
    // Plays everything up to this time of the recording (ms from its
    // beginning) at once.
    void playUntil(qint64 recordingMs);

signals:
    // The last sample and event have been played; the controller keeps the
    // last values.
    void finished();

private:
    void tick();
    void applyFacts();
    void applySample(const PollSnapshot &sample);
    void applyEvent(const RecordedEvent &event);

    RecordedSession m_session;
    std::shared_ptr<ControllerEmulator> m_controller;
    ReportLog &m_log;
    double m_speed;
    std::size_t m_nextSample = 0;
    std::size_t m_nextEvent = 0;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};

} // namespace vepe::emu
