/*
 * Matches typed characters against one fixed word, keeping the progress in the caller's string,
 * which is emptied on a character outside the word and on completion.
 */
#include "service/service_tools/unlock_sequence.h"

namespace vepe {

const QString &UnlockSequence::sequence()
{
    static const QString text = QStringLiteral("KVEDORMASIP");
    return text;
}

UnlockSequence::Result UnlockSequence::press(QString &typed, QChar c)
{
    if (c.isNull())
        return Result::Unchanged;
    if (!sequence().contains(c)) {
        typed.clear();
        return Result::Cleared;
    }
    typed += c;
    if (typed == sequence()) {
        typed.clear();
        return Result::Unlocked;
    }
    return Result::Locked;
}

} // namespace vepe
