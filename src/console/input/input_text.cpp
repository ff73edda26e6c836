/*
 * Converts field text to numbers and back, and works out what a text becomes after an edit.
 * isNumberShape() comes first in correctedText() and in both number readers, so a sign, an
 * exponent or a space is refused before any conversion. Conversions use '.' as the decimal point,
 * and the caller's separator is swapped in or out around them.
 */
#include "console/input/input_text.h"

#include <QLocale>

#include <cmath>

namespace vepe {

namespace {

constexpr QLatin1Char kZero('0');

bool isDigit(QChar c)
{
    // Only the ASCII digits count; QChar::isDigit() would also accept digits of other scripts.
    return c >= kZero && c <= QLatin1Char('9');
}

// Digits and, when a separator is given, at most one separator.
bool isNumberShape(const QString &text, QChar separator)
{
    int separators = 0;
    for (const QChar c : text) {
        if (!separator.isNull() && c == separator)
            ++separators;
        else if (!isDigit(c))
            return false;
    }
    return separators <= 1;
}

double usableLimit(double limit)
{
    return std::isfinite(limit) && limit > 0 ? limit : 0.0;
}

} // namespace

QString valueText(double value, QChar separator)
{
    QString text = QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
    if (!separator.isNull())
        text.replace(QLatin1Char('.'), separator);
    return text;
}

QString limitText(double limit, QChar separator)
{
    const double usable = usableLimit(limit);
    return valueText(separator.isNull() ? std::floor(usable) : usable, separator);
}

std::optional<TextCorrection> correctedText(const QString &text, double limit, QChar separator)
{
    // An empty text passes isNumberShape(), so it needs its own test.
    if (text.isEmpty() || !isNumberShape(text, separator))
        return TextCorrection{QString(kZero), true};
    if (text.size() == 1 && text.front() == separator)
        return TextCorrection{QString(kZero) + separator, false};

    QString corrected = text;
    if (corrected.front() == separator)
        corrected.prepend(kZero);
    // The zero of "0,5" stays because a separator follows it, and "00" shrinks to "0", never to
    // nothing.
    while (corrected.size() > 1 && corrected.front() == kZero && isDigit(corrected.at(1)))
        corrected.remove(0, 1);
    // With a limit of 250, "0300" is first cut to "300" and then replaced by "250".
    if (fieldNumber(corrected, separator) > usableLimit(limit))
        return TextCorrection{limitText(limit, separator), true};
    if (corrected != text)
        return TextCorrection{corrected, false};
    return std::nullopt;
}

double fieldNumber(const QString &text, QChar separator)
{
    if (!isNumberShape(text, separator))
        return 0.0;
    QString number = text;
    if (!separator.isNull())
        number.replace(separator, QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0.0;
}

int wholeFieldNumber(const QString &text)
{
    if (!isNumberShape(text, QChar()))
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace vepe
