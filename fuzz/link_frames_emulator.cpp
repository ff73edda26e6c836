// The virtual link as the emulator reads it: the bytes of one console on
// the emulator's socket, handled by the same connection object as in
// vepe-emulator, in front of a roster with a controller in its application
// firmware (vlink:0), one in its bootloader (vlink:1) and a bare HID
// device (vlink:2). The stream arrives in pieces of 61 bytes; between
// pieces the controllers' firmware runs for 10 ms.
//
// Properties: everything the emulator answers is a stream of well-formed
// frames that a console accepts, each reply payload parsing as its type.

#include "device/device_state.h"
#include "device/hid/virtual_link/virtual_link_messages.h"
#include "device/hid/virtual_link/virtual_link_protocol.h"
#include "emulator/controller_emulator.h"
#include "emulator/server/console_connection.h"
#include "emulator/server/device_roster.h"
#include "emulator/server/report_log.h"
#include "fuzz_support.h"
#include "scripted_peer.h"

#include <QLocalSocket>

#include <fcntl.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace vepe;
using namespace vepe::vlink;

namespace {

constexpr qsizetype kPiece = 61;
constexpr int kFirmwareMsPerPiece = 10;
// Far more than one input ever needs; the connection is deleted first.
constexpr int kGreetingTimeoutMs = 600000;

// Reads what the emulator sent to the console and checks it frame by frame.
class ConsoleEnd
{
public:
    explicit ConsoleEnd(int fd) : m_fd(fd) {}

    void drain()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_reader.append(buffer, n);
        }
        Frame frame;
        for (;;) {
            const FrameReader::Outcome outcome = m_reader.next(frame);
            VEPE_FUZZ_CHECK(outcome != FrameReader::Outcome::Malformed);
            if (outcome == FrameReader::Outcome::NeedMore)
                break;
            checkReply(frame);
        }
    }

private:
    static void checkReply(const Frame &frame)
    {
        const QByteArray &p = frame.payload;
        switch (frame.type) {
        case MessageType::HelloReply: VEPE_FUZZ_CHECK(parseHelloReply(p)); break;
        case MessageType::EnumerateReply: VEPE_FUZZ_CHECK(parseEnumerateReply(p)); break;
        case MessageType::OpenReply: VEPE_FUZZ_CHECK(parseOpenReply(p)); break;
        case MessageType::CloseReply:
        case MessageType::SetFeatureReply: VEPE_FUZZ_CHECK(parseStatusReply(p)); break;
        case MessageType::GetFeatureReply: VEPE_FUZZ_CHECK(parseGetFeatureReply(p)); break;
        case MessageType::Arrived:
        case MessageType::Removed: VEPE_FUZZ_CHECK(parseEvent(p)); break;
        default: VEPE_FUZZ_CHECK(false);
        }
    }

    int m_fd;
    FrameReader m_reader{Side::Device};
};

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<std::size_t>(size));
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    const QByteArray stream = fuzz::bytesOf(data, size);

    emu::ReportLog log;
    emu::DeviceRoster roster(log);
    auto application = std::make_shared<emu::ControllerEmulator>();
    auto bootloader = std::make_shared<emu::ControllerEmulator>();
    bootloader->state.identityWord = kBootIdentityWord;
    roster.attachController(application);
    roster.attachController(bootloader);
    roster.attach(std::make_shared<test::ScriptedPeer>());

    int fds[2];
    VEPE_FUZZ_CHECK(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0);
    const int consoleFd = fds[1];
    ::fcntl(consoleFd, F_SETFL, ::fcntl(consoleFd, F_GETFL) | O_NONBLOCK);
    auto *socket = new QLocalSocket;
    VEPE_FUZZ_CHECK(socket->setSocketDescriptor(fds[0]));
    bool finished = false;
    auto connection = std::make_unique<emu::ConsoleConnection>(socket, roster, log, 1, kGreetingTimeoutMs);
    QObject::connect(connection.get(), &emu::ConsoleConnection::finished, [&finished] { finished = true; });
    // As the server does: the console hears of devices that come and go.
    QObject::connect(&roster, &emu::DeviceRoster::deviceArrived, connection.get(),
                     [&connection](std::uint32_t id) { connection->sendEvent(MessageType::Arrived, id); });
    QObject::connect(&roster, &emu::DeviceRoster::deviceRemoved, connection.get(),
                     [&connection](std::uint32_t id) { connection->sendEvent(MessageType::Removed, id); });

    ConsoleEnd console(consoleFd);
    for (qsizetype at = 0; at < stream.size() && !finished; at += kPiece) {
        const qsizetype n = std::min(kPiece, stream.size() - at);
        if (!writeAll(consoleFd, stream.constData() + at, n))
            break;
        // Until the connection took every byte (or ended).
        for (int round = 0; round < 100 && !finished; ++round) {
            QCoreApplication::processEvents();
            console.drain();
            char probe;
            if (socket->bytesAvailable() == 0 && ::recv(fds[0], &probe, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
                break;
        }
        application->advance(kFirmwareMsPerPiece);
        bootloader->advance(kFirmwareMsPerPiece);
    }
    QCoreApplication::processEvents();
    console.drain();
    connection.reset();
    ::close(consoleFd);
    return 0;
}
