#pragma once

// A four-digit seven-segment LED display for the console's live readings.
//
// The text is made of '0'-'9', ' ' (blank digit) and '-' (middle bar); a
// decimal separator ('.' or ',') lights the point of the digit before it,
// but only on the one digit that has a point (decimalPointDigit); elsewhere
// the separator is ignored and the digits are kept. A short text is
// right-aligned. A reading that needs more than four digit places is never
// shown cut down: the display shows "----" and overflow() is true. A text
// with any other character also shows "----".

#include "widgets/seven_segment_text.h"

#include <QPainterPath>
#include <QString>
#include <QWidget>

namespace vepe {

class SevenSegmentDisplay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int decimalPointDigit READ decimalPointDigit WRITE setDecimalPointDigit)

public:
    using Segment = sevenseg::Segment;
    static constexpr int DigitCount = 4;

    explicit SevenSegmentDisplay(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    // The digit (0 = leftmost) that has a decimal point; -1, or any number
    // outside the digits, for none.
    int decimalPointDigit() const;
    void setDecimalPointDigit(int digit);

    bool overflow() const;
    // The DigitCount glyphs actually shown.
    QString displayedDigits() const;
    bool decimalPointLit() const;
    bool isSegmentLit(int digit, Segment segment) const;
    // Where a bar or the point of digit is painted, in widget coordinates.
    QPainterPath segmentShape(int digit, Segment segment) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF glassRect() const;
    bool hasPoint(int digit) const;

    QString m_text;
    int m_pointDigit = -1;
    sevenseg::Layout m_layout;
};

} // namespace vepe
