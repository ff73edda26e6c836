#pragma once

// The typed key sequences of the main window. Only the key counts, not the
// character it types: a sequence works with Shift held and in any keyboard
// layout.

#include "widgets/key_letter.h"

#include <QChar>
#include <QString>

namespace vepe {

// Watches the engineering sequence "QJX" and the second sequence "ZQV".
// The typed texts live in the console state, shared with the service tools
// window's own sequence.
class EngineeringKeys
{
public:
    // True when this key completed "QJX". A null character (a modifier key)
    // leaves both sequences as they are.
    static bool press(QChar c);
};

} // namespace vepe
