#pragma once

// Runs the emulator's server logic on a thread of its own, as the emulator
// program runs in a process of its own. The console blocks its thread while
// it waits for a reply, so the server cannot share the console's event loop.

#include "emulator/server/emulator_server.h"
#include "emulator/server/steering_commands.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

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
        m_anchor = std::make_unique<Anchor>(*this);
        m_anchor->moveToThread(&m_thread);
        m_thread.start();
        bool listening = false;
        call([&] {
            m_server = std::make_unique<emu::EmulatorServer>();
            m_commands = std::make_unique<emu::SteeringCommands>(m_server->roster());
            listening = m_server->listen(socketPath)
                && m_server->roster().attachController(std::make_shared<emu::ControllerEmulator>());
        });
        return listening;
    }

    // Ends the server (the consoles see the link close) and the thread.
    void stop()
    {
        if (!m_thread.isRunning())
            return;
        call([this] {
            m_commands.reset();
            m_server.reset();
        });
        m_thread.quit();
        m_thread.wait();
        m_anchor.reset();
    }

    // Runs f on the server's thread and waits for it.
    void run(const std::function<void(emu::EmulatorServer &)> &f)
    {
        call([&] {
            if (m_server)
                f(*m_server);
        });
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
    // Receives the wake-up event on the server's thread.
    class Anchor : public QObject
    {
    public:
        explicit Anchor(EmulatorServerThread &owner) : m_owner(owner) {}
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            m_owner.runJob();
            return true;
        }

    private:
        EmulatorServerThread &m_owner;
    };

    // Runs job on the server's thread and waits for it. The job and its
    // completion pass through m_mutex, so the two threads' accesses are
    // ordered by a lock the race detector sees, not only by Qt's event
    // queue.
    void call(std::function<void()> job)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_job = std::move(job);
            m_done = false;
        }
        QCoreApplication::postEvent(m_anchor.get(), new QEvent(QEvent::User));
        std::unique_lock lock(m_mutex);
        m_doneChanged.wait(lock, [this] { return m_done; });
    }

    void runJob()
    {
        {
            std::function<void()> job;
            {
                const std::lock_guard lock(m_mutex);
                job = std::move(m_job);
            }
            job();
        }
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_doneChanged.notify_all();
    }

    QThread m_thread;
    std::unique_ptr<Anchor> m_anchor;
    std::unique_ptr<emu::EmulatorServer> m_server;
    std::unique_ptr<emu::SteeringCommands> m_commands;
    std::mutex m_mutex;
    std::condition_variable m_doneChanged;
    std::function<void()> m_job;
    bool m_done = false;
};

} // namespace vepe::test
