#pragma once

// The typed key sequences of the main window. Only the key counts, not the
// character it types: a sequence works with Shift held and in any keyboard
// layout.

#include <QChar>
#include <QString>

class QKeyEvent;

namespace vepe {

// The upper-case Latin letter on the key pressed, whatever the layout and
// Shift; for other keys the character of the key code (never a letter).
// The modifier keys give nothing: holding Shift must not break a sequence.
QChar keyLetter(int qtKey, quint32 nativeScanCode, bool scanCodesAreX11);
QChar keyLetter(const QKeyEvent &event);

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
