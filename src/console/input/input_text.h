#pragma once

// The text rules of the input window's fields. A field holds a number that
// is not negative: digits and, in decimal mode, one decimal separator; it
// never holds more than its limit, the largest value the caller accepts.
// A separator that is the null QChar means whole numbers only.

#include <QChar>
#include <QString>

#include <optional>

namespace vepe {

// The shortest decimal text that reads back as value, with separator in
// place of the decimal point.
QString valueText(double value, QChar separator);

// The text of the largest value a field accepts: the limit itself in
// decimal mode, the largest whole number not above it otherwise. A limit
// that is negative or not finite counts as 0.
QString limitText(double limit, QChar separator);

struct TextCorrection
{
    QString text;
    bool selectAll = false; // replaced as a whole: the next key replaces it again
};

// What a field's text becomes after it changed, or nothing when it stays:
//  - empty, or not made of digits and at most one separator: "0", selected;
//  - a lone separator (the operator starts with it): "0" and the separator,
//    so the next digit gives "0,5";
//  - a separator first: "0" in front of it;
//  - zeros in front of a digit are dropped ("05" -> "5");
//  - above the limit: the limit's text, selected.
// Digits followed by a separator ("12,") stay: it is what the operator has
// typed so far, and it reads as 12.
std::optional<TextCorrection> correctedText(const QString &text, double limit, QChar separator);

// The number a field's text stands for when the window closes; 0 for a text
// that is not a number.
double fieldNumber(const QString &text, QChar separator);

// The same for whole numbers only; 0 also for one too large for an int.
int wholeFieldNumber(const QString &text);

} // namespace vepe
