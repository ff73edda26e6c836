#pragma once

// Hand-driven ends of the virtual link for the tests: a console that sends
// whatever bytes it is given, and a device that answers each request with
// scripted bytes, valid or not.

#include "device/hid/virtual_link/virtual_link_protocol.h"
#include "device/hid/virtual_link/virtual_link_socket.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <thread>

namespace vepe::test {

class RawConsole
{
public:
    bool connectTo(const QString &socketPath);
    bool send(const QByteArray &bytes);
    // The frames read up to and including the next reply, events first,
    // as the bytes that came; empty when no reply came in time.
    QByteArray readThroughReply();
    // Every byte until the device closes the connection; closed tells
    // whether it did within a few seconds.
    QByteArray readUntilClosed(bool *closed);

private:
    vlink::UnixStream m_stream;
    vlink::FrameReader m_reader{vlink::Side::Device};
};

class FakeDevice
{
public:
    explicit FakeDevice(QString socketPath) : m_path(std::move(socketPath)) {}
    ~FakeDevice();
    FakeDevice(const FakeDevice &) = delete;
    FakeDevice &operator=(const FakeDevice &) = delete;

    // Listens at once, then answers the requests of one console, one entry
    // each, in order (an empty entry answers nothing). After the last
    // entry it closes the connection or keeps it open without a word.
    bool serve(QList<QByteArray> answers, bool closeAfter);
    // Writes bytes without a request once the console is connected.
    bool push(const QByteArray &bytes);

private:
    void run(QList<QByteArray> answers, bool closeAfter);
    bool readExactly(int fd, char *out, int n);
    bool writeAll(int fd, const QByteArray &bytes);

    QString m_path;
    int m_listener = -1;
    std::atomic<int> m_connection{-1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Leaves a socket file behind as an emulator that crashed would.
bool leaveStaleSocket(const QString &socketPath);

// The answers of a device that accepts the handshake and has device 0, a
// controller, present.
QList<QByteArray> handshakeAnswers();

} // namespace vepe::test
