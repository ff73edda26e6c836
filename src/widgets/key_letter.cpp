/*
 * Finds which letter key was pressed, so that typed sequences do not depend on layout or Shift.
 * The event overload passes on the key code, the scan code and whether the platform is xcb. The
 * main overload drops modifiers, then tries the physical key, the Latin key code and the Russian
 * letter in that order, and the first match wins.
 */
#include "widgets/key_letter.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <utility>

namespace vepe {

namespace {

// X11 key codes of the letter keys (evdev code + 8), which name the key
// itself whatever layout is active.
constexpr std::array<std::pair<quint32, char>, 26> kX11Letters{{
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'}, {32, 'O'},
    {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'},
    {46, 'L'}, {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
}};

// The Russian layout's letters on the Latin letter keys.
const QString kRussianOnLatinKeys = QStringLiteral("ФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯ");

// The string is ordered by Latin letter, so the index is the offset from A: Ф at 0 gives A, Й at
// 16 gives Q.
QChar letterFromRussian(QChar c)
{
    const qsizetype i = kRussianOnLatinKeys.indexOf(c.toUpper());
    return i >= 0 ? QChar(static_cast<char16_t>(u'A' + i)) : QChar();
}

bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

} // namespace


QChar keyLetter(int qtKey, quint32 nativeScanCode, bool scanCodesAreX11)
{
    if (isModifierKey(qtKey))
        return QChar();
    if (scanCodesAreX11) {
        for (const auto &[code, letter] : kX11Letters) {
            if (code == nativeScanCode)
                return QChar::fromLatin1(letter);
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QChar(qtKey);
    // Qt codes for printable keys are their Unicode values; function and navigation keys lie above
    // 0xFFFF. Digits and punctuation pass unchanged, while letters of other alphabets fall through
    // to the last return.
    if (qtKey > 0 && qtKey <= 0xFFFF) {
        const QChar fromRussian = letterFromRussian(QChar(qtKey));
        if (!fromRussian.isNull())
            return fromRussian;
        if (!QChar(qtKey).isLetter())
            return QChar(qtKey);
    }
    return QChar(u'\x1B'); // any other key: outside every sequence
}

QChar keyLetter(const QKeyEvent &event)
{
    return keyLetter(event.key(), event.nativeScanCode(), QGuiApplication::platformName() == u"xcb");
}

} // namespace vepe
