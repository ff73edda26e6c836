/*
 * Carries SIGINT and SIGTERM through a pipe: the signal handler writes a byte, and a socket
 * notifier on the read end runs the callback in the event loop.
 */
#include "base/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace vepe {

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // write() is allowed inside a signal handler. When the pipe is full this byte is dropped, but
    // the bytes already waiting still wake the loop.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

void onTerminationSignals(std::function<void()> handler)
{
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char bytes[16];
        // Emptying the pipe stops the notifier from firing again, so signals that piled up lead to
        // one call.
        while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        handler();
    });
    struct sigaction action{};
    // Installed last, because onSignal() needs the pipe.
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void quitEventLoopOnTerminationSignals()
{
    onTerminationSignals([] { QCoreApplication::quit(); });
}

} // namespace vepe
