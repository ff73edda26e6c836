#include "device/sent_command_log.h"

#include "device/command_catalogue.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace vepe {

namespace {

struct LogState
{
    std::atomic<int> readers{0};
    std::mutex mutex;
    std::deque<SentCommand> commands;
    std::size_t dropped = 0;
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
    if (s.readers.fetch_sub(1, std::memory_order_relaxed) != 1)
        return;
    const std::lock_guard lock(s.mutex);
    s.commands.clear();
    s.dropped = 0;
}

bool SentCommandLog::isOpen()
{
    return state().readers.load(std::memory_order_relaxed) > 0;
}

std::vector<SentCommand> SentCommandLog::take(std::size_t *dropped)
{
    LogState &s = state();
    const std::lock_guard lock(s.mutex);
    std::vector<SentCommand> out(std::make_move_iterator(s.commands.begin()),
                                 std::make_move_iterator(s.commands.end()));
    s.commands.clear();
    if (dropped)
        *dropped = s.dropped;
    s.dropped = 0;
    return out;
}

bool SentCommandLog::changesController(const CommandDef &command)
{
    return command.group == 3 || command == cmd::RestoreDefaults || command == cmd::EnterBootloader
           || command == cmd::ApplyParameters;
}

void SentCommandLog::add(SentCommand command)
{
    LogState &s = state();
    const std::lock_guard lock(s.mutex);
    if (s.commands.size() >= kCapacity) {
        s.commands.pop_front();
        ++s.dropped;
    }
    s.commands.push_back(std::move(command));
}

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
