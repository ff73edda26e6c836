/*
 * Replays a recorded session by writing its values into the state of a live controller. start()
 * applies the facts that hold for the whole session, then each tick turns the elapsed time into a
 * position in the recording and playUntil() applies what has come due. Samples and events have
 * their own cursors that only move forward, so both lists must be sorted by time. State is changed
 * under the controller's lock; recorded writes are only noted in the log.
 */
#include "emulator/server/session_replay.h"

#include "base/version_text.h"
#include "recorder/session_file.h"

#include <QStringList>

namespace vepe::emu {

namespace {

// A value missing from a sample leaves the field as it was, so the last known reading stays
// visible.
template <typename T>
void set(T &field, const std::optional<T> &value)
{
    if (value)
        field = *value;
}

} // namespace

SessionReplay::SessionReplay(RecordedSession session, std::shared_ptr<ControllerEmulator> controller,
                             ReportLog &log, double speed, QObject *parent)
    : QObject(parent), m_session(std::move(session)), m_controller(std::move(controller)), m_log(log),
      m_speed(speed)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &SessionReplay::tick);
}

// The facts go in first so that samples can override them. The direct call to tick() plays what is
// due at the very start without waiting for the first timer interval.
void SessionReplay::start()
{
    applyFacts();
    m_elapsed.start();
    m_timer.start();
    tick();
}

void SessionReplay::applyFacts()
{
    const auto fact = [this](const char *name) { return m_session.facts.value(QString::fromLatin1(name)); };
    const auto lock = m_controller->lock();
    ControllerState &s = m_controller->state;
    bool ok = false;
    // The conversion sets ok before the condition after the semicolon tests it; a text that is not
    // a number leaves the controller's own serial number in place.
    if (const std::uint32_t serial = fact(session::kSerialNumber).toUInt(&ok); ok)
        s.serialNumber = serial;
    if (const auto version = parseVersionDotted(fact(session::kFirmwareVersion)))
        s.firmwareVersion = *version;
    if (const auto version = parseVersionDotted(fact(session::kBootVersion)))
        s.bootVersion = *version;
    if (const uint pumpType = fact(session::kPumpType).toUInt(&ok); ok && validPumpType(pumpType))
        s.pumpType = static_cast<std::uint8_t>(pumpType);
    // The fact holds two numbers, model then brand: "3 1" gives model 3 and brand 1. With any
    // other count of parts both fields stay unchanged.
    const QStringList model = fact(session::kModel).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (model.size() == 2) {
        s.model = static_cast<std::uint8_t>(model[0].toUInt());
        s.brand = static_cast<std::uint8_t>(model[1].toUInt());
    }
    const QByteArray info = QByteArray::fromHex(fact(session::kConnectedInfo).toLatin1());
    // The length must match exactly, because the copy below would otherwise run past the array or
    // fill only part of it.
    if (info.size() == qsizetype(s.connectedInfo.size()))
        std::copy(info.begin(), info.end(), s.connectedInfo.begin());
    // The recording moves the rack; the firmware does not.
    s.measuredFollowsSetpoint = false;
}

void SessionReplay::tick()
{
    // Computed from the total elapsed time, so late ticks catch up and rounding does not add up:
    // at speed 2, 1500 ms of real time is 3000 ms of recording.
    playUntil(qint64(double(m_elapsed.elapsed()) * m_speed));
    if (m_nextSample == m_session.samples.size() && m_nextEvent == m_session.events.size()) {
        m_timer.stop();
        m_log.note(QStringLiteral("replay finished"));
        emit finished();
    }
}

void SessionReplay::playUntil(qint64 recordingMs)
{
    // Entries carry absolute times, so the position is shifted by the start of the session before
    // comparing.
    const qint64 until = m_session.startedMs + recordingMs;
    const auto &samples = m_session.samples;
    const auto &events = m_session.events;
    while (true) {
        // Merges the two lists by time: an event at 1100 goes before a sample at 1200, and when
        // both have the same time the sample goes first.
        const bool sampleDue = m_nextSample < samples.size() && samples[m_nextSample].readAtMs <= until;
        const bool eventDue = m_nextEvent < events.size() && events[m_nextEvent].atMs <= until;
        if (!sampleDue && !eventDue)
            return;
        // In the order they happened.
        if (sampleDue && (!eventDue || samples[m_nextSample].readAtMs <= events[m_nextEvent].atMs))
            applySample(samples[m_nextSample++]);
        else
            applyEvent(events[m_nextEvent++]);
    }
}

void SessionReplay::applySample(const PollSnapshot &sample)
{
    // Held over all the fields, so that whoever takes the same lock sees a whole sample and not a
    // mix of two.
    const auto lock = m_controller->lock();
    ControllerState &s = m_controller->state;
    set(s.podMeasured, sample.podMeasured);
    set(s.sensorType, sample.sensorType);
    set(s.controlMode, sample.controlMode);
    set(s.podCurrent, sample.podCurrent);
    set(s.podSetpoint, sample.podSetpoint);
    set(s.operSetpoint, sample.operSetpoint);
    set(s.temperature, sample.temperature);
    set(s.operCurrent, sample.operCurrent);
    set(s.sound, sample.sound);
}

void SessionReplay::applyEvent(const RecordedEvent &event)
{
    // Seconds since the start of the session with three decimals: 12345 ms becomes 12.345.
    const QString at = QString::number(double(event.atMs - m_session.startedMs) / 1000.0, 'f', 3);
    if (event.kind == QLatin1String(session::kProtectionEvent)) {
        const QByteArray flags = QByteArray::fromHex(event.value.toLatin1());
        const auto lock = m_controller->lock();
        auto &own = m_controller->state.protectionFlags;
        // Flags of another length are skipped without a note, and the current ones stay.
        if (flags.size() == qsizetype(own.size()))
            std::copy(flags.begin(), flags.end(), own.begin());
        return;
    }
    // The write is not carried out on the controller; it is noted with its asker, or "session"
    // when none was recorded.
    if (event.kind == QLatin1String(session::kWriteEvent)) {
        m_log.note(QStringLiteral("recorded write at %1 s: %2 %3 (%4)%5")
                       .arg(at, event.name, event.value,
                            event.asker.isEmpty() ? QStringLiteral("session") : event.asker,
                            event.ok ? QString() : QStringLiteral(" failed")));
        return;
    }
    // An empty value would leave a space at the end of the line, hence the trimming.
    m_log.note(QStringLiteral("recorded %1 at %2 s: %3 %4").arg(event.kind, at, event.name, event.value).trimmed());
}

} // namespace vepe::emu
