#pragma once

#include "device/private_header.h"

// The console's end of the virtual link: a non-blocking AF_UNIX stream
// socket whose every wait is bounded by a deadline. It never raises
// SIGPIPE and never runs the event loop.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

namespace vepe::vlink {

class UnixStream
{
public:
    UnixStream() = default;
    ~UnixStream();
    UnixStream(const UnixStream &) = delete;
    UnixStream &operator=(const UnixStream &) = delete;

    // false when nothing listens on the path or the path is too long.
    bool connectTo(const QString &socketPath, QDeadlineTimer deadline);
    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    void close();

    // false when the peer is gone or did not take the bytes in time.
    bool sendAll(const QByteArray &bytes, QDeadlineTimer deadline);

    enum class Received { Data, NothingYet, Closed };
    struct Result
    {
        Received kind = Received::NothingYet;
        qsizetype size = 0;
    };
    // Waits until some bytes are there, the peer closed or the deadline
    // passed (an expired deadline only takes what is already there).
    // A broken socket reads as Closed.
    Result receive(char *buffer, qsizetype capacity, QDeadlineTimer deadline);

private:
    // true when the socket became ready for `events` before the deadline.
    bool waitFor(short events, QDeadlineTimer deadline);

    int m_fd = -1;
};

} // namespace vepe::vlink
