/*
 * Wraps a non-blocking Unix stream socket so that connecting, sending and receiving wait no longer
 * than a deadline allows. Each operation tries the system call first and, when it would block,
 * sleeps in waitFor() and tries again. The descriptor is -1 while closed, which the other methods
 * take as the closed state.
 */
#include "device/hid/virtual_link/virtual_link_socket.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vepe::vlink {

namespace {

int pollTimeout(QDeadlineTimer deadline)
{
    const qint64 ms = deadline.remainingTime();
    if (ms < 0)
        return -1; // forever
    // Longer waits are split up, since waitFor() polls again until the deadline: 150 seconds
    // become polls of 60, 60 and 30.
    return ms > 60'000 ? 60'000 : static_cast<int>(ms);
}

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

} // namespace

UnixStream::~UnixStream()
{
    close();
}

bool UnixStream::connectTo(const QString &socketPath, QDeadlineTimer deadline)
{
    close();
    const QByteArray path = socketPath.toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, because the zeroed array must keep a terminating
    // null byte.
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));

    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return true;
    if (errno == EINPROGRESS && waitFor(POLLOUT, deadline)) {
        // Becoming writable only means that the attempt finished; SO_ERROR tells whether it
        // succeeded.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            return true;
    }
    close();
    return false;
}

void UnixStream::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool UnixStream::sendAll(const QByteArray &bytes, QDeadlineTimer deadline)
{
    qsizetype sent = 0;
    while (m_fd >= 0 && sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // could end the process.
        const ssize_t n = ::send(m_fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && wouldBlock(errno)) {
            // Part of the bytes may already be sent when this fails, so the stream cannot be used
            // for another frame afterwards.
            if (!waitFor(POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return m_fd >= 0;
}

UnixStream::Result UnixStream::receive(char *buffer, qsizetype capacity, QDeadlineTimer deadline)
{
    for (;;) {
        if (m_fd < 0)
            return {Received::Closed, 0};
        const ssize_t n = ::recv(m_fd, buffer, static_cast<std::size_t>(capacity), 0);
        if (n > 0)
            return {Received::Data, n};
        if (n == 0)
            return {Received::Closed, 0};
        if (errno == EINTR)
            continue;
        // Other errors count as a closed link, so callers have one case for a lost connection.
        if (!wouldBlock(errno))
            return {Received::Closed, 0};
        if (deadline.hasExpired() || !waitFor(POLLIN, deadline))
            return {Received::NothingYet, 0};
    }
}

bool UnixStream::waitFor(short events, QDeadlineTimer deadline)
{
    for (;;) {
        pollfd p{m_fd, events, 0};
        const int r = ::poll(&p, 1, pollTimeout(deadline));
        if (r > 0)
            return true; // ready, hung up or in error: the next call tells which
        // A poll that timed out before the deadline was only one slice of a longer wait, so the
        // loop goes on.
        if (r == 0 && deadline.hasExpired())
            return false;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

} // namespace vepe::vlink
