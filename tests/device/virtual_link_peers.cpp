/*
 * Plays either end of the link over a Unix socket so that a test can control the exact bytes. The
 * console end works on the caller's thread and limits its waits with deadlines. The device end
 * listens, then hands over to a worker thread that reads one whole request at a time and writes
 * the next scripted answer without looking at what was asked. That thread shares the stop flag and
 * the connection descriptor with the caller, both atomic, and the destructor stops and joins it
 * before closing anything.
 */
#include "virtual_link_peers.h"

#include "base/numeric.h"
#include "device/device_state.h"
#include "device/hid/virtual_link/virtual_link_messages.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vepe::test {

namespace {

// The budget for one whole operation.
constexpr int kWaitMs = 3000;
// How long the device thread blocks in poll before it looks at the stop flag again, and so about
// how long the destructor waits for an idle thread.
constexpr int kSliceMs = 20;

} // namespace

bool RawConsole::connectTo(const QString &socketPath)
{
    return m_stream.connectTo(socketPath, QDeadlineTimer(kWaitMs));
}

bool RawConsole::send(const QByteArray &bytes)
{
    return m_stream.sendAll(bytes, QDeadlineTimer(kWaitMs));
}

// One deadline covers the whole call, so a run of events cannot stretch it. Bytes received beyond
// the reply stay in m_reader for the next call. A malformed frame also gives an empty result.
QByteArray RawConsole::readThroughReply()
{
    const QDeadlineTimer deadline(kWaitMs);
    QByteArray bytes;
    for (;;) {
        vlink::Frame frame;
        const vlink::FrameReader::Outcome outcome = m_reader.next(frame);
        if (outcome == vlink::FrameReader::Outcome::Malformed)
            return {};
        if (outcome == vlink::FrameReader::Outcome::Frame) {
            bytes += vlink::encodeFrame(frame.type, frame.payload);
            if (!vlink::isEvent(frame.type))
                return bytes;
            continue;
        }
        char buffer[4096];
        const vlink::UnixStream::Result r = m_stream.receive(buffer, sizeof buffer, deadline);
        if (r.kind != vlink::UnixStream::Received::Data)
            return {};
        m_reader.append(buffer, r.size);
    }
}

// Reads the socket directly, past m_reader: bytes that an earlier readThroughReply left buffered
// there are not part of the result. closed must point to a bool.
QByteArray RawConsole::readUntilClosed(bool *closed)
{
    const QDeadlineTimer deadline(kWaitMs);
    QByteArray bytes;
    for (;;) {
        char buffer[4096];
        const vlink::UnixStream::Result r = m_stream.receive(buffer, sizeof buffer, deadline);
        if (r.kind == vlink::UnixStream::Received::Data) {
            bytes.append(buffer, r.size);
            continue;
        }
        *closed = r.kind == vlink::UnixStream::Received::Closed;
        return bytes;
    }
}

FakeDevice::~FakeDevice()
{
    // The order matters: the thread uses both descriptors, so it has to end before they are
    // closed. The unlink is needed because closing a bound Unix socket leaves its file behind.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_connection >= 0)
        ::close(m_connection);
    if (m_listener >= 0)
        ::close(m_listener);
    ::unlink(m_path.toLocal8Bit().constData());
}

bool FakeDevice::serve(QList<QByteArray> answers, bool closeAfter)
{
    const QByteArray path = m_path.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Leaves room for the terminating zero, which the zeroed address supplies after the copy.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind fails when the path already exists, so serve reports false rather than taking over a
    // file left there.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 1) != 0)
        return false;
    m_thread = std::thread([this, answers = std::move(answers), closeAfter] { run(answers, closeAfter); });
    return true;
}

// Runs on the caller's thread. The connection is published as soon as it is accepted, so these
// bytes may arrive before the first scripted answer.
bool FakeDevice::push(const QByteArray &bytes)
{
    const QDeadlineTimer deadline(kWaitMs);
    while (m_connection < 0 && !deadline.hasExpired())
        QThread::msleep(kSliceMs);
    return m_connection >= 0 && writeAll(m_connection, bytes);
}

void FakeDevice::run(QList<QByteArray> answers, bool closeAfter)
{
    pollfd p{m_listener, POLLIN, 0};
    while (!m_stop && ::poll(&p, 1, kSliceMs) <= 0) {
    }
    if (m_stop)
        return;
    const int fd = ::accept(m_listener, nullptr, nullptr);
    if (fd < 0)
        return;
    m_connection = fd;
    for (const QByteArray &answer : answers) {
        char header[vlink::kHeaderSize];
        if (!readExactly(fd, header, vlink::kHeaderSize))
            return;
        // The length sits in header bytes 1 and 2, low byte first: 05 45 00 means 69 more bytes.
        // They are read and dropped so that the next header starts at the right place.
        QByteArray payload(readLE16(reinterpret_cast<const std::uint8_t *>(header) + 1), '\0');
        if (!readExactly(fd, payload.data(), static_cast<int>(payload.size())) || !writeAll(fd, answer))
            return;
    }
    if (closeAfter) {
        // Cleared before the close so that neither push nor the destructor uses a descriptor
        // number that is no longer ours.
        m_connection = -1;
        ::close(fd);
        return;
    }
    char sink[256];
    // Swallows further requests until the console closes or the destructor asks to stop.
    while (!m_stop && readExactly(fd, sink, 1)) {
    }
}

// False when the peer closed, the read failed or a stop was asked for midway. With n 0 it succeeds
// at once, which requests without a payload, such as ENUMERATE, need.
bool FakeDevice::readExactly(int fd, char *out, int n)
{
    int got = 0;
    while (got < n && !m_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) <= 0)
            continue;
        const ssize_t r = ::recv(fd, out + got, static_cast<std::size_t>(n - got), 0);
        if (r <= 0)
            return false;
        got += static_cast<int>(r);
    }
    return got == n;
}

bool FakeDevice::writeAll(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send may take part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
        // an error return; otherwise SIGPIPE would end the test program.
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent),
                                 MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// bind creates the file and close does not remove it. Since nothing listens on it, a later connect
// finds the path but is refused.
bool leaveStaleSocket(const QString &socketPath)
{
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// serve pairs answers with requests by order alone, so the console has to send HELLO first and
// ENUMERATE second.
QList<QByteArray> handshakeAnswers()
{
    using namespace vlink;
    const DeviceEntry controller{0, kControllerVendorId, kControllerProductId, kFeatureReportSize,
                                 devicePath(0).toUtf8()};
    return {encodeFrame(MessageType::HelloReply, helloReplyPayload({Status::Ok, kProtocolVersion})),
            encodeFrame(MessageType::EnumerateReply, enumerateReplyPayload({controller}))};
}

} // namespace vepe::test
