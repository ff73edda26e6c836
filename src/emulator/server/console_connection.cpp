/*
 * Serves one console over a local socket. Incoming bytes are cut into frames, a HELLO with the
 * right version must come first, and each later request is answered by a reply of the matching
 * type. Open binds a device of the roster to a handle number, and feature requests use that number
 * to reach the roster. Malformed input, a timeout, a lost socket and a console that stops reading
 * all lead to end(), after which nothing is read or sent and finished() is emitted once.
 */
#include "emulator/server/console_connection.h"

#include "device/hid/virtual_link/virtual_link_messages.h"

#include <QLocalSocket>

namespace vepe::emu {

using vlink::MessageType;
using vlink::Status;

namespace {

constexpr qint64 kReadChunk = 4096;

Status linkStatus(ReportLog::Outcome outcome)
{
    switch (outcome) {
    case ReportLog::Outcome::Ok: return Status::Ok;
    case ReportLog::Outcome::Failed: return Status::Failed;
    case ReportLog::Outcome::Gone: return Status::Gone;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new outcome is not mapped.
    return Status::Failed;
}

} // namespace

ConsoleConnection::ConsoleConnection(QLocalSocket *socket, DeviceRoster &roster, ReportLog &log, int number,
                                     int greetingTimeoutMs, QObject *parent)
    : QObject(parent), m_socket(socket), m_roster(roster), m_log(log), m_number(number)
{
    m_socket->setParent(this);
    // Limits the socket's own buffer to 4 x 4096 = 16384 bytes, so a console that sends faster
    // than it is served cannot fill memory here.
    m_socket->setReadBufferSize(4 * kReadChunk);
    connect(m_socket, &QLocalSocket::readyRead, this, &ConsoleConnection::readIncoming);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] { end(QStringLiteral("it left"), false); });
    m_greetingTimer.setSingleShot(true);
    connect(&m_greetingTimer, &QTimer::timeout, this, [this] { end(QStringLiteral("it did not say HELLO"), true); });
    m_greetingTimer.start(greetingTimeoutMs);
    m_log.note(name() + QStringLiteral(" connected"));
}

ConsoleConnection::~ConsoleConnection()
{
    // Comes before abort(), which can emit disconnected and would otherwise run end() on an object
    // being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
}

QString ConsoleConnection::name() const
{
    return QStringLiteral("console %1").arg(m_number);
}

void ConsoleConnection::sendEvent(MessageType type, std::uint32_t device)
{
    // Before the greeting an event is dropped, not kept for later, so the HELLO reply comes ahead
    // of any event.
    if (!m_greeted || m_ended)
        return;
    send(type, vlink::eventPayload({device, vlink::devicePath(device).toUtf8()}));
}

void ConsoleConnection::close(const QString &reason)
{
    end(reason, true);
}

void ConsoleConnection::readIncoming()
{
    while (!m_ended && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->read(kReadChunk);
        m_reader.append(chunk.constData(), chunk.size());
        vlink::Frame frame;
        // A chunk may hold several frames or only part of one. The loop takes out every whole
        // frame, and the reader keeps the rest until more bytes arrive. Handling a frame can end
        // the connection, hence the check after each; frames still waiting are then dropped.
        for (;;) {
            const vlink::FrameReader::Outcome outcome = m_reader.next(frame);
            if (outcome == vlink::FrameReader::Outcome::NeedMore)
                break;
            if (outcome == vlink::FrameReader::Outcome::Malformed) {
                end(QStringLiteral("it sent a malformed frame"), true);
                return;
            }
            handle(frame);
            if (m_ended)
                return;
        }
    }
}

void ConsoleConnection::handle(const vlink::Frame &frame)
{
    // Handled ahead of the greeting check, as the one frame allowed before it. A second HELLO also
    // lands here and is turned away by hello().
    if (frame.type == MessageType::Hello) {
        hello(frame.payload);
        return;
    }
    if (!m_greeted) {
        end(QStringLiteral("it sent a request before HELLO"), true);
        return;
    }
    switch (frame.type) {
    case MessageType::Enumerate: {
        QList<vlink::DeviceEntry> entries;
        for (const RosterDevice *d : m_roster.devices()) {
            if (d->present)
                entries.append({d->id, d->identity.vendorId, d->identity.productId, d->identity.reportLength,
                                d->path().toUtf8()});
        }
        reply(frame.type, vlink::enumerateReplyPayload(entries));
        break;
    }
    case MessageType::Open: open(frame.payload); break;
    case MessageType::Close: closeHandle(frame.payload); break;
    case MessageType::SetFeature: setFeature(frame.payload); break;
    case MessageType::GetFeature: getFeature(frame.payload); break;
    default: end(QStringLiteral("it sent a frame a console never sends"), true); break;
    }
}

void ConsoleConnection::hello(const QByteArray &payload)
{
    const std::optional<std::uint16_t> version = vlink::parseHello(payload);
    if (m_greeted || !version) {
        end(QStringLiteral("it sent a second or malformed HELLO"), true);
        return;
    }
    if (*version != vlink::kProtocolVersion) {
        // Sent before end(), because send() drops everything once m_ended is set; the flush then
        // lets the console learn which version is spoken here.
        reply(MessageType::Hello, vlink::helloReplyPayload({Status::VersionMismatch, vlink::kProtocolVersion}));
        end(QStringLiteral("it speaks version %1").arg(*version), true);
        return;
    }
    m_greetingTimer.stop();
    m_greeted = true;
    reply(MessageType::Hello, vlink::helloReplyPayload({Status::Ok, vlink::kProtocolVersion}));
    m_log.note(name() + QStringLiteral(" said HELLO"));
    // Emitted after the reply is written, so whatever a slot sends in response follows it.
    emit greetedNow();
}

void ConsoleConnection::open(const QByteArray &payload)
{
    const std::optional<std::uint32_t> device = vlink::parseId(payload);
    if (!device) {
        malformed();
        return;
    }
    // Looked up before the handle limit, so a device that cannot be bound gives NoSuchDevice even
    // when the table is full.
    const std::optional<DeviceBinding> bound = m_roster.bind(*device);
    if (!bound) {
        reply(MessageType::Open, vlink::statusPayload(Status::NoSuchDevice));
        return;
    }
    if (openHandles() >= kMaxOpenHandles) {
        reply(MessageType::Open, vlink::statusPayload(Status::Failed));
        return;
    }
    // Numbers count up and 0 is skipped on wrap-around. A closed handle's number is not given out
    // again until the counter comes round, so a late request on it gets Gone instead of reaching
    // another device.
    if (++m_lastHandle == 0)
        ++m_lastHandle;
    m_handles[m_lastHandle] = *bound;
    reply(MessageType::Open, vlink::openReplyPayload(m_lastHandle));
}

void ConsoleConnection::closeHandle(const QByteArray &payload)
{
    const std::optional<std::uint32_t> handle = vlink::parseId(payload);
    if (!handle) {
        malformed();
        return;
    }
    const bool known = m_handles.erase(*handle) > 0;
    reply(MessageType::Close, vlink::statusPayload(known ? Status::Ok : Status::Gone));
}

void ConsoleConnection::setFeature(const QByteArray &payload)
{
    const std::optional<vlink::HandleReport> request = vlink::parseSetFeature(payload);
    if (!request) {
        malformed();
        return;
    }
    const DeviceBinding *bound = binding(request->handle);
    // An unknown handle gets Gone without reaching the roster and the connection stays up; only a
    // payload that cannot be parsed ends it.
    const Status status = bound ? linkStatus(m_roster.setFeature(*bound, request->report)) : Status::Gone;
    reply(MessageType::SetFeature, vlink::statusPayload(status));
}

void ConsoleConnection::getFeature(const QByteArray &payload)
{
    const std::optional<vlink::HandleReportId> request = vlink::parseGetFeature(payload);
    if (!request) {
        malformed();
        return;
    }
    const DeviceBinding *bound = binding(request->handle);
    FeatureReport report{};
    // The roster receives the report with its id in the first byte. The buffer goes back only on
    // Ok; otherwise the reply carries just the status.
    report[0] = request->reportId;
    const Status status = bound ? linkStatus(m_roster.getFeature(*bound, report)) : Status::Gone;
    reply(MessageType::GetFeature,
          status == Status::Ok ? vlink::getFeatureReplyPayload(report) : vlink::statusPayload(status));
}

void ConsoleConnection::malformed()
{
    end(QStringLiteral("it sent a malformed request"), true);
}

const DeviceBinding *ConsoleConnection::binding(std::uint32_t handle) const
{
    const auto it = m_handles.find(handle);
    return it == m_handles.end() ? nullptr : &it->second;
}

void ConsoleConnection::send(MessageType type, const QByteArray &payload)
{
    if (m_ended)
        return;
    m_socket->write(vlink::encodeFrame(type, payload));
    // Replies pile up here when the console does not read them. There is no flush, since waiting
    // for such a console is pointless. A caller may therefore find the connection ended after a
    // reply.
    if (m_socket->bytesToWrite() > kMaxUnsentBytes)
        end(QStringLiteral("it does not read its replies"), false);
}

void ConsoleConnection::reply(MessageType request, const QByteArray &payload)
{
    send(vlink::replyTo(request), payload);
}

void ConsoleConnection::end(const QString &reason, bool flush)
{
    if (m_ended)
        return;
    // Set first, because abort() below can emit disconnected and call end() again; that second
    // call then returns at once and the first reason is the one logged.
    m_ended = true;
    m_greetingTimer.stop();
    m_log.note(name() + QStringLiteral(" closed: ") + reason);
    if (!flush || m_socket->state() != QLocalSocket::ConnectedState) {
        m_socket->abort();
        finish();
        return;
    }
    // The replies already written still go out, unless the console does
    // not take them within the grace time.
    connect(m_socket, &QLocalSocket::disconnected, this, &ConsoleConnection::finish);
    QTimer::singleShot(kFlushGraceMs, this, [this] {
        m_socket->abort();
        finish();
    });
    // Called last: with nothing left to write the socket may disconnect immediately, and finish()
    // must already be connected by then.
    m_socket->disconnectFromServer();
}

void ConsoleConnection::finish()
{
    // After a flush both the disconnected signal and the grace timer can arrive here; the flag
    // keeps the second from emitting again.
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

} // namespace vepe::emu
