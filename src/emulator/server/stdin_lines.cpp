/*
 * Gathers bytes in m_pending until a newline completes a line. One activation of the notifier does
 * one read, so a line may arrive in pieces, and several lines may come out of one read.
 */
#include "emulator/server/stdin_lines.h"

#include <cerrno>

#include <unistd.h>

namespace vepe::emu {

StdinLines::StdinLines(QObject *parent) : QObject(parent), m_notifier(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &StdinLines::readAvailable);
}

void StdinLines::readAvailable()
{
    char buffer[kMaxLineBytes];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        // At end of input the descriptor stays readable, so a notifier left on would fire again
        // and again.
        m_notifier.setEnabled(false);
        emit ended();
        return;
    }
    for (ssize_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        if (c == '\n') {
            if (!m_overlong)
                emit lineRead(QString::fromUtf8(m_pending));
            m_pending.clear();
            m_overlong = false;
        } else if (m_pending.size() < kMaxLineBytes) {
            m_pending.append(c);
        } else {
            m_overlong = true;
        }
    }
}

} // namespace vepe::emu
