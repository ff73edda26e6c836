#pragma once

// The service tools window's typed sequence that opens the controller's
// settings pages. The letters typed so far live in a text the window shares
// with the main window's own sequences.

#include <QChar>
#include <QString>

namespace vepe {

class UnlockSequence
{
public:
    enum class Result {
        Unchanged, // a key without a letter (a modifier): nothing happens
        Cleared,   // a key outside the sequence: the typed letters are dropped
        Locked,    // a letter of the sequence that does not complete it
        Unlocked,  // the sequence is complete
    };

    static const QString &sequence();
    static Result press(QString &typed, QChar c);
};

} // namespace vepe
