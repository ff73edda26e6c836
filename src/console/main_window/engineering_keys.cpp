/*
 * Follows two key sequences at once by collecting letters in the shared console state, and reports
 * the completion of the first.
 */
#include "console/main_window/engineering_keys.h"

#include "console/main_window/console_state.h"

namespace vepe {

namespace {

const QString kEngineeringSequence = QStringLiteral("QJX");
const QString kSecondSequence = QStringLiteral("ZQV");

} // namespace

bool EngineeringKeys::press(QChar c)
{
    if (c.isNull())
        return false;
    ConsoleState &state = consoleState();
    bool completed = false;
    // A letter of the sequence is appended and any other key empties the text, so the match needs
    // Q, J, X in this order from an empty text.
    if (kEngineeringSequence.contains(c))
        state.engineeringSequence += c;
    else
        state.engineeringSequence.clear();
    if (state.engineeringSequence == kEngineeringSequence) {
        completed = true;
        state.engineeringSequence.clear();
    }
    if (kSecondSequence.contains(c))
        state.secondSequence += c;
    else
        state.secondSequence.clear();
    if (state.secondSequence == kSecondSequence)
        state.engineeringSequence.clear();
    return completed;
}

} // namespace vepe
