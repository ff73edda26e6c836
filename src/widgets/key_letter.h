#pragma once

// The letter on the key pressed, for the typed key sequences of the console's
// windows. Only the key counts, not the character it types: a sequence works
// with Shift held and in any keyboard layout.

#include <QChar>

class QKeyEvent;

namespace vepe {

// The upper-case Latin letter on the key pressed, whatever the layout and
// Shift; for other keys the character of the key code (never a letter).
// The modifier keys give nothing: holding Shift must not break a sequence.
QChar keyLetter(int qtKey, quint32 nativeScanCode, bool scanCodesAreX11);
QChar keyLetter(const QKeyEvent &event);

} // namespace vepe
