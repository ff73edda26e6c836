/*
 * Collects sent commands in one process-wide queue that its readers share, and remembers for each
 * thread who asked for the running request. Openings are counted, so the log stays open until the
 * last reader closes it.
 */
#include "device/sent_command_log.h"

#include "device/command_catalogue.h"
#include "device/dropping_queue.h"

#include <atomic>

namespace vepe {

namespace {

struct LogState
{
    std::atomic<int> readers{0};
    DroppingQueue<SentCommand, SentCommandLog::kCapacity> commands;
};

LogState &state()
{
    static LogState log;
    return log;
}

thread_local const QString *currentAsker = nullptr;

} // namespace

void SentCommandLog::open()
{
    state().readers.fetch_add(1, std::memory_order_relaxed);
}

void SentCommandLog::close()
{
    LogState &s = state();
    // fetch_sub returns the count before the subtraction: with two readers the first close() gets
    // 2 and keeps the queue, the second gets 1 and empties it.
    if (s.readers.fetch_sub(1, std::memory_order_relaxed) != 1)
        return;
    s.commands.clear();
}

bool SentCommandLog::isOpen()
{
    return state().readers.load(std::memory_order_relaxed) > 0;
}

std::vector<SentCommand> SentCommandLog::take(std::size_t *dropped)
{
    return state().commands.takeAll(dropped);
}

bool SentCommandLog::changesController(const CommandDef &command)
{
    return command.group == 3 || command == cmd::RestoreDefaults || command == cmd::EnterBootloader
           || command == cmd::ApplyParameters;
}

void SentCommandLog::add(SentCommand command)
{
    state().commands.push(std::move(command));
}

// Scopes nest: each keeps the pointer it replaced and puts it back at its end, so they must end in
// reverse order on the thread that made them.
CommandAskerScope::CommandAskerScope(const QString &asker) : m_previous(currentAsker)
{
    currentAsker = &asker;
}

CommandAskerScope::~CommandAskerScope()
{
    currentAsker = m_previous;
}

QString CommandAskerScope::current()
{
    return currentAsker ? *currentAsker : QString();
}

} // namespace vepe
