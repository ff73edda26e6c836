/*
 * Runs requests over one stream and keeps the table of present devices in step with what the
 * device reports. Public calls take m_mutex and then use private helpers that expect it to be
 * held. A request first closes the released handles, then exchange() sends a frame and reads until
 * the matching reply, passing events to takeEvent() on the way. Between requests a socket notifier
 * reads events through readWhileIdle(). Faults of the link go through drop(), which closes the
 * stream, marks the devices absent and reports the end.
 */
#include "device/hid/virtual_link/virtual_link_session.h"

#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace vepe::vlink {

namespace {

Q_LOGGING_CATEGORY(linkLog, "vepe.device.vlink", QtWarningMsg)

constexpr qsizetype kReadChunk = 4096;

} // namespace

LinkSession::LinkSession(int replyTimeoutMs, std::function<void(const LinkEvent &)> eventTaken)
    : m_replyTimeoutMs(replyTimeoutMs), m_eventTaken(std::move(eventTaken))
{
}

// Destruction does not go through drop(), so no removal or end event is handed on and no CLOSE is
// sent for open handles.
LinkSession::~LinkSession()
{
    m_idleReads.reset(); // before the stream closes its descriptor
}

bool LinkSession::connectTo(const QString &socketPath)
{
    const std::lock_guard lock(m_mutex);
    if (!m_stream.connectTo(socketPath, QDeadlineTimer(m_replyTimeoutMs))) {
        qCInfo(linkLog) << "nothing listens on" << socketPath;
        return false;
    }
    // HELLO calls exchange() directly, so no CLOSE can go out ahead of the handshake. The link
    // counts as open from here on, which lets drop() clean up a failed handshake.
    const std::optional<VersionReply> hello =
        parsed(exchange(MessageType::Hello, helloPayload(kProtocolVersion)), &parseHelloReply);
    if (!hello)
        return false;
    if (hello->status != Status::Ok || hello->version != kProtocolVersion) {
        qCWarning(linkLog) << "the device on" << socketPath << "speaks version" << hello->version << "not"
                           << kProtocolVersion;
        drop("the protocol versions differ");
        return false;
    }
    m_idleReads = std::make_unique<QSocketNotifier>(m_stream.descriptor(), QSocketNotifier::Read);
    QObject::connect(m_idleReads.get(), &QSocketNotifier::activated, m_idleReads.get(), [this] { readWhileIdle(); });
    // The variant without a lock is required here: m_mutex is already held and a std::mutex cannot
    // be locked twice by the same thread.
    return enumerateDevices().has_value();
}

std::optional<QList<DeviceEntry>> LinkSession::enumerate()
{
    const std::lock_guard lock(m_mutex);
    return enumerateDevices();
}

std::optional<QList<DeviceEntry>> LinkSession::enumerateDevices()
{
    const std::optional<EnumerateReply> reply = parsed(request(MessageType::Enumerate, {}), &parseEnumerateReply);
    // A refusal fails only this call and leaves the link open, while a reply that cannot be parsed
    // has already ended it in parsed().
    if (!reply || reply->status != Status::Ok)
        return std::nullopt;
    adoptEnumeration(reply->devices);
    // Adopting the list can itself end the link when there is no room for a device, so the list is
    // returned only if the link survived.
    if (!linked())
        return std::nullopt;
    return reply->devices;
}

std::optional<std::uint32_t> LinkSession::open(std::uint32_t device)
{
    const std::lock_guard lock(m_mutex);
    const std::optional<OpenReply> reply = parsed(request(MessageType::Open, idPayload(device)), &parseOpenReply);
    if (!reply || reply->status != Status::Ok)
        return std::nullopt;
    // The device is the judge of presence: an open it grants means present.
    const auto known = m_devices.find(device);
    if ((known == m_devices.end() || !known->second.present) && !markPresent(device))
        return std::nullopt;
    return reply->handle;
}

bool LinkSession::setFeature(std::uint32_t handle, const FeatureReport &report)
{
    const std::lock_guard lock(m_mutex);
    const std::optional<Status> status =
        parsed(request(MessageType::SetFeature, setFeaturePayload({handle, report})), &parseStatusReply);
    // An empty optional never equals Ok, so a broken link and a refusal by the device both give
    // false.
    return status == Status::Ok;
}

bool LinkSession::getFeature(std::uint32_t handle, FeatureReport &report)
{
    const std::lock_guard lock(m_mutex);
    // On entry report[0] selects the report to fetch. The caller's buffer is left untouched unless
    // the transfer succeeds.
    const std::optional<ReportReply> reply =
        parsed(request(MessageType::GetFeature, getFeaturePayload({handle, report[0]})), &parseGetFeatureReply);
    if (!reply || reply->status != Status::Ok)
        return false;
    // Byte 0 keeps the report id asked for.
    std::copy(reply->report.begin() + 1, reply->report.end(), report.begin() + 1);
    return true;
}

void LinkSession::release(std::uint32_t handle)
{
    const std::lock_guard lock(m_mutex);
    // Only queues the handle, so releasing never waits for the device. Without a link there is
    // nothing left to close.
    if (linked())
        m_released.push_back(handle);
}

std::optional<int> LinkSession::presentGeneration(std::uint32_t device) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(device);
    if (!linked() || it == m_devices.end() || !it->second.present)
        return std::nullopt;
    return it->second.generation;
}

std::optional<Frame> LinkSession::request(MessageType type, const QByteArray &payload)
{
    closeReleasedHandles();
    if (!linked())
        return std::nullopt;
    return exchange(type, payload);
}

std::optional<Frame> LinkSession::exchange(MessageType type, const QByteArray &payload)
{
    // One deadline covers the sending and the waits for the reply; events that come in between do
    // not renew it. Each queued CLOSE is an exchange with its own deadline, so a request behind
    // three of them can take up to four time-outs.
    const QDeadlineTimer deadline(m_replyTimeoutMs);
    if (!m_stream.sendAll(encodeFrame(type, payload), deadline)) {
        drop("the request could not be sent");
        return std::nullopt;
    }
    const MessageType expected = replyTo(type);
    for (;;) {
        Frame frame;
        // Frames already buffered are used up before the socket is read again, otherwise the loop
        // could wait for bytes it already has.
        switch (m_reader.next(frame)) {
        case FrameReader::Outcome::Frame:
            if (isEvent(frame.type)) {
                if (!takeEvent(frame))
                    return std::nullopt;
                break;
            }
            // With one request outstanding only one reply type can be right: Open is 0x03, so only
            // 0x83 is accepted.
            if (frame.type != expected) {
                drop("a reply to another request came");
                return std::nullopt;
            }
            // These bytes have already left the socket, so the notifier would not fire for them
            // and the events would lie in the reader until more data came.
            takeUnsolicited(); // events that came in the same read as the reply
            return frame;
        case FrameReader::Outcome::Malformed:
            drop("a malformed frame came");
            return std::nullopt;
        case FrameReader::Outcome::NeedMore:
            if (!receive(deadline))
                return std::nullopt;
            break;
        }
    }
}

template <typename T>
std::optional<T> LinkSession::parsed(const std::optional<Frame> &reply, std::optional<T> (*parse)(const QByteArray &))
{
    if (!reply)
        return std::nullopt;
    // A frame within its length bounds can still have bad contents. The parser's result type sets
    // T, and a status other than Ok is a valid value here, not a fault.
    std::optional<T> value = parse(reply->payload);
    if (!value)
        drop("a malformed reply came");
    return value;
}

void LinkSession::closeReleasedHandles()
{
    while (!m_released.empty() && linked()) {
        const std::uint32_t handle = m_released.front();
        // Removed before the exchange because a failing exchange calls drop(), which empties this
        // queue; popping afterwards would then act on an empty deque.
        m_released.pop_front();
        // Gone is a fine answer: the device of the handle may have left.
        parsed(exchange(MessageType::Close, idPayload(handle)), &parseStatusReply);
    }
}

bool LinkSession::receive(QDeadlineTimer deadline)
{
    char buffer[kReadChunk];
    const UnixStream::Result result = m_stream.receive(buffer, kReadChunk, deadline);
    switch (result.kind) {
    case UnixStream::Received::Data:
        m_reader.append(buffer, result.size);
        return true;
    case UnixStream::Received::NothingYet:
        drop("no reply came in time");
        return false;
    case UnixStream::Received::Closed:
        drop("the device closed the link");
        return false;
    }
    return false;
}

void LinkSession::readWhileIdle()
{
    // A transfer on the session's thread holds the link and reads what arrives;
    // the notifier rests until it is done rather than firing all along.
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock) {
        m_idleReads->setEnabled(false);
        QSocketNotifier *notifier = m_idleReads.get();
        // The notifier is also the context of the timer, so the pending call is discarded if the
        // notifier is deleted during the pause.
        QTimer::singleShot(kIdlePauseMs, notifier, [notifier] { notifier->setEnabled(true); });
        return;
    }
    if (!linked())
        return;
    // Tells drop() that it runs inside the notifier's signal, where the notifier must not be
    // deleted directly.
    m_inIdleRead = true;
    char buffer[kReadChunk];
    // The expired deadline makes this a read without waiting. A transfer may have taken the bytes
    // that fired the notifier, so NothingYet is normal here, unlike in receive().
    const UnixStream::Result result = m_stream.receive(buffer, kReadChunk, QDeadlineTimer(0));
    if (result.kind == UnixStream::Received::Closed) {
        drop("the device closed the link");
    } else if (result.kind == UnixStream::Received::Data) {
        m_reader.append(buffer, result.size);
        takeUnsolicited();
    }
    m_inIdleRead = false;
}

void LinkSession::takeUnsolicited()
{
    while (linked()) {
        Frame frame;
        switch (m_reader.next(frame)) {
        case FrameReader::Outcome::Frame:
            if (!isEvent(frame.type)) {
                drop("a reply came without a request");
                return;
            }
            if (!takeEvent(frame))
                return;
            break;
        case FrameReader::Outcome::Malformed:
            drop("a malformed frame came");
            return;
        case FrameReader::Outcome::NeedMore:
            // An incomplete frame stays in the reader and is completed by a later read, whether
            // idle or during a request.
            return;
        }
    }
}

// False means that the link has ended and the caller must stop reading; an event that changes
// nothing still gives true.
bool LinkSession::takeEvent(const Frame &frame)
{
    const std::optional<DeviceEvent> event = parseEvent(frame.payload);
    if (!event) {
        drop("a malformed event came");
        return false;
    }
    // The count falls back to zero only in eventsDelivered(). After 1024 events without that call,
    // the next one ends the link, before it can change the device table.
    if (m_undelivered >= kMaxUndeliveredEvents) {
        drop("more events came than the console can take");
        return false;
    }
    const bool arrived = frame.type == MessageType::Arrived;
    if (arrived) {
        if (!markPresent(event->id))
            return false;
    } else if (!markAbsent(event->id)) {
        return true; // the device was not present: nothing to report
    }
    ++m_undelivered;
    // Runs with m_mutex held, so the callback must not call the locking methods of this session;
    // it would block on its own lock.
    m_eventTaken({arrived, event->id});
    return true;
}

void LinkSession::adoptEnumeration(const QList<DeviceEntry> &devices)
{
    // Departures come first so that their records can make room. With 32 devices present, one gone
    // and one new, the opposite order would find no absent record and end the link.
    for (auto &[id, record] : m_devices) {
        const bool listed = std::any_of(devices.begin(), devices.end(), [id = id](const DeviceEntry &d) {
            return d.id == id;
        });
        if (record.present && !listed)
            markAbsent(id);
    }
    for (const DeviceEntry &d : devices) {
        // A listed device that is already present keeps its generation, so its open handles stay
        // valid. If 1 and 2 are present and 2 and 3 are listed, 1 becomes absent, 2 is unchanged
        // and 3 gets a new generation.
        const auto it = m_devices.find(d.id);
        if ((it == m_devices.end() || !it->second.present) && !markPresent(d.id))
            return;
    }
}

bool LinkSession::markPresent(std::uint32_t device)
{
    // Absent devices keep their records until the table is full; then the absent one with the
    // lowest id makes way.
    if (!m_devices.contains(device) && static_cast<int>(m_devices.size()) >= kMaxDevices) {
        const auto absent = std::find_if(m_devices.begin(), m_devices.end(),
                                         [](const auto &entry) { return !entry.second.present; });
        if (absent == m_devices.end()) {
            drop("more devices came than the link allows");
            return false;
        }
        m_devices.erase(absent);
    }
    // A fresh generation also when the device was present: it restarted.
    DeviceRecord &record = m_devices[device];
    record.present = true;
    // The counter is shared by all devices and never reset, so a device whose record was erased
    // cannot return with an old generation. Devices 5 and 9 arriving get 1 and 2, and a restart of
    // 5 gives it 3.
    record.generation = ++m_generations;
    return true;
}

bool LinkSession::markAbsent(std::uint32_t device)
{
    const auto it = m_devices.find(device);
    if (it == m_devices.end() || !it->second.present)
        return false;
    it->second.present = false;
    return true;
}

void LinkSession::drop(const char *reason)
{
    // Makes repeated calls harmless: the end is reported once per link, even when several callers
    // notice the same fault.
    if (!linked())
        return;
    qCWarning(linkLog) << "virtual link ended:" << reason;
    if (m_idleReads) {
        // The notifier belongs to the thread that connected the link; the
        // link may end on the session's thread, or inside the notifier's own signal.
        if (m_inIdleRead || m_idleReads->thread() != QThread::currentThread()) {
            m_idleReads.release()->deleteLater();
        } else {
            m_idleReads->setEnabled(false);
            m_idleReads.reset();
        }
    }
    m_stream.close();
    // Leftover bytes, the malformed state and queued handles belong to this connection and must
    // not reach a later one.
    m_reader.clear();
    m_released.clear();
    for (auto &[id, record] : m_devices) {
        if (record.present) {
            record.present = false;
            m_eventTaken({false, id});
        }
    }
    m_eventTaken({false, 0, true});
}

} // namespace vepe::vlink
