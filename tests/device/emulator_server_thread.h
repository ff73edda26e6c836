#pragma once

// Runs the emulator's server logic on a thread of its own, as the emulator
// program runs in a process of its own. The console blocks its thread while
// it waits for a reply, so the server cannot share the console's event loop.

#include "emulator/server/emulator_server.h"
#include "emulator/server/steering_commands.h"

#include <QThread>

#include <functional>
#include <memory>

namespace vepe::test {

class EmulatorServerThread
{
public:
    EmulatorServerThread() = default;
    ~EmulatorServerThread() { stop(); }
    EmulatorServerThread(const EmulatorServerThread &) = delete;
    EmulatorServerThread &operator=(const EmulatorServerThread &) = delete;

    // Serves on socketPath with one controller attached, as the program does.
    bool start(const QString &socketPath)
    {
        m_anchor = std::make_unique<QObject>();
        m_anchor->moveToThread(&m_thread);
        m_thread.start();
        bool listening = false;
        QMetaObject::invokeMethod(
            m_anchor.get(),
            [&] {
                m_server = std::make_unique<emu::EmulatorServer>();
                m_commands = std::make_unique<emu::SteeringCommands>(m_server->roster());
                listening = m_server->listen(socketPath)
                    && m_server->roster().attachController(std::make_shared<emu::ControllerEmulator>());
            },
            Qt::BlockingQueuedConnection);
        return listening;
    }

    // Ends the server (the consoles see the link close) and the thread.
    void stop()
    {
        if (!m_thread.isRunning())
            return;
        QMetaObject::invokeMethod(
            m_anchor.get(),
            [this] {
                m_commands.reset();
                m_server.reset();
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        m_anchor.reset();
    }

    // Runs f on the server's thread and waits for it.
    void run(const std::function<void(emu::EmulatorServer &)> &f)
    {
        QMetaObject::invokeMethod(
            m_anchor.get(),
            [&] {
                if (m_server)
                    f(*m_server);
            },
            Qt::BlockingQueuedConnection);
    }

    // A steering command as typed on the program's standard input; the
    // answer's last line.
    QString command(const QString &line)
    {
        QString answer;
        run([&](emu::EmulatorServer &) {
            const QStringList lines = m_commands->execute(line).lines;
            answer = lines.isEmpty() ? QString() : lines.last();
        });
        return answer;
    }

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_anchor;
    std::unique_ptr<emu::EmulatorServer> m_server;
    std::unique_ptr<emu::SteeringCommands> m_commands;
};

} // namespace vepe::test
