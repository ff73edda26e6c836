#pragma once

// The commands that change the controller (writes and actions), as the
// command unit sends them, kept for a session recorder while one is open.
// Each carries the catalogue name, the value of its request and the class
// of the window whose request sent it. Closed, a sent command costs one
// relaxed atomic load.

#include <QString>

#include <cstdint>
#include <vector>

namespace vepe {

struct CommandDef;

struct SentCommand
{
    qint64 msecsSinceEpoch = 0;
    QString name;  // "WritePodSetpoint"
    QString value; // the request's values as its layout reads them: "1500 1"
    QString asker; // "vepe::MainWindow"; empty for the session's own exchanges
    bool ok = false;
};

class SentCommandLog
{
public:
    // At most this many commands wait; older ones are dropped and counted.
    static constexpr std::size_t kCapacity = 20000;

    // Every open() is matched by a close(); the log keeps commands while
    // one is open.
    static void open();
    static void close();
    static bool isOpen();
    // The commands since the last call, oldest first, and how many were
    // dropped because nobody took them in time.
    static std::vector<SentCommand> take(std::size_t *dropped = nullptr);

    // Whether the command unit hands this command to the log.
    static bool changesController(const CommandDef &command);
    static void add(SentCommand command);
};

// Names who asked for the request that runs on this thread while the scope
// lasts (the controller session sets it around each request); asker must
// outlive the scope.
class CommandAskerScope
{
public:
    explicit CommandAskerScope(const QString &asker);
    ~CommandAskerScope();
    CommandAskerScope(const CommandAskerScope &) = delete;
    CommandAskerScope &operator=(const CommandAskerScope &) = delete;

    static QString current();

private:
    const QString *m_previous;
};

} // namespace vepe
