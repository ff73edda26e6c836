/*
 * Checks a four-digit display widget from its text rules down to its painted pixels. Apart from
 * the start state and the size hints, the tests are table-driven: a "_data" partner fills the rows
 * and the slot runs once per row on a fresh display. The text tests give a string and a point
 * digit and read back the digits shown, the point and the overflow flag. The glyph and paint tests
 * go on to the bars lit and the colours drawn, and the geometry tests use only shapes and sizes.
 */
#include "painted_pixels.h"
#include "widgets/seven_segment_display.h"

#include <QtTest>

using namespace vepe;
using Segment = SevenSegmentDisplay::Segment;

namespace {

// In enum order and without the point, which a separator lights rather than a glyph. litBars() and
// the paint test turn these values into letters by adding them to 'a', so A to G must run from 0
// to 6.
constexpr Segment Bars[] = {Segment::A, Segment::B, Segment::C, Segment::D,
                            Segment::E, Segment::F, Segment::G};

// The bars a digit lights, as the letters "abcdefg".
QString litBars(const SevenSegmentDisplay &display, int digit)
{
    QString bars;
    // The bars come out in alphabetical order, so a plain string comparison is enough: a 7 gives
    // "abc". A blank digit gives an empty string.
    for (const Segment s : Bars) {
        if (display.isSegmentLit(digit, s))
            bars.append(QChar(u'a' + static_cast<int>(s)));
    }
    return bars;
}

// A place to sample a shape's colour, away from the edges where antialiasing could blend it. It
// works as long as the shape covers the centre of its bounding box.
QPointF insideOf(const QPainterPath &shape)
{
    return shape.boundingRect().center();
}

} // namespace

class SevenSegmentDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void startsWithDashes()
    {
        SevenSegmentDisplay display;
        QCOMPARE(display.text(), QStringLiteral("----"));
        QCOMPARE(display.displayedDigits(), QStringLiteral("----"));
        QCOMPARE(display.decimalPointDigit(), -1);
        // Text that does not fit is shown as the same four dashes, so the flag has to be checked
        // as well.
        QVERIFY(!display.overflow());
        QVERIFY(!display.decimalPointLit());
    }

    void textRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointDigit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("pointLit");
        QTest::addColumn<bool>("overflow");

        // Point digits count from 0 at the left, with -1 for no point. A separator takes no place
        // of its own and belongs to the digit before it: "12,3" fills three places, shows as "
        // 123", and its comma belongs to the 2 at index 2. The point lights only when that index
        // is the point digit.
        QTest::newRow("four digits") << " 630" << -1 << " 630" << false << false;
        QTest::newRow("no separator, point digit set") << " 630" << 2 << " 630" << false << false;
        QTest::newRow("comma after digit 1") << "1,23" << 1 << " 123" << true << false;
        QTest::newRow("dot after digit 1") << "1.23" << 1 << " 123" << true << false;
        QTest::newRow("comma after digit 2") << "12,3" << 2 << " 123" << true << false;
        QTest::newRow("leading blank, point on third digit") << " 12,3" << 2 << " 123" << true << false;
        // A separator that misses the point digit is still taken out of the digits; here it
        // belongs to index 2 while the point is at 1.
        QTest::newRow("separator on a digit without point") << "12,3" << 1 << " 123" << false << false;
        QTest::newRow("separator, display without point") << "12,3" << -1 << " 123" << false << false;
        QTest::newRow("dashes") << "----" << -1 << "----" << false << false;
        QTest::newRow("blanks kept") << "  25" << -1 << "  25" << false << false;
        QTest::newRow("short text right-aligned") << "25" << -1 << "  25" << false << false;
        QTest::newRow("minus sign") << "-5" << -1 << "  -5" << false << false;
        QTest::newRow("empty") << "" << -1 << "    " << false << false;
        QTest::newRow("all nines") << "9999" << -1 << "9999" << false << false;
        QTest::newRow("point after last digit") << "1234," << 3 << "1234" << true << false;
        QTest::newRow("point after first digit") << "1,234" << 0 << "1234" << true << false;
        // The 5 lands on the point digit, but the comma stands before it and so has no digit to
        // belong to.
        QTest::newRow("separator with nothing before") << ",5" << 3 << "   5" << false << false;
        // One matching separator is enough: these two belong to indexes 1 and 2.
        QTest::newRow("two separators, one on the point digit") << "1,2,3" << 2 << " 123" << true << false;
        QTest::newRow("double separator") << "12,,3" << 2 << " 123" << true << false;
        // Places are counted without separators but with leading blanks: "  123" has only three
        // digits yet needs five places. Overflow replaces the whole text with dashes and keeps the
        // point dark, even where a separator would match.
        QTest::newRow("five digits") << "12345" << -1 << "----" << false << true;
        QTest::newRow("five digits, point digit set") << "1234,5" << 3 << "----" << false << true;
        QTest::newRow("five places with a blank") << "  123" << -1 << "----" << false << true;
        QTest::newRow("six places with separator") << " 123,45" << 2 << "----" << false << true;
        // A character with no glyph also gives dashes, but its four places fit, so this is not
        // overflow.
        QTest::newRow("letter") << "12a4" << -1 << "----" << false << false;
    }

    void textRules()
    {
        QFETCH(QString, text);
        QFETCH(int, pointDigit);
        QFETCH(QString, shown);
        QFETCH(bool, pointLit);
        QFETCH(bool, overflow);

        SevenSegmentDisplay display;
        display.setDecimalPointDigit(pointDigit);
        display.setText(text);
        // The text comes back as it was set, even when dashes are shown in its place.
        QCOMPARE(display.text(), text);
        QCOMPARE(display.displayedDigits(), shown);
        QCOMPARE(display.decimalPointLit(), pointLit);
        QCOMPARE(display.overflow(), overflow);
        // Catches a point lit on the wrong digit. With -1 no digit matches, so every point has to
        // be dark.
        for (int digit = 0; digit < SevenSegmentDisplay::DigitCount; ++digit)
            QCOMPARE(display.isSegmentLit(digit, Segment::Point), pointLit && digit == pointDigit);
    }

    void pointFollowsLaterChanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("firstDigit");
        QTest::addColumn<int>("secondDigit");
        QTest::addColumn<bool>("litAfterwards");
        QTest::newRow("moved onto the separator") << "12,3" << 1 << 2 << true;
        QTest::newRow("moved away from it") << "12,3" << 2 << 1 << false;
        QTest::newRow("removed") << "12,3" << 2 << -1 << false;
        // The separator belongs to index 3, so the first setting lights the point. The 4 is out of
        // range and counts as no point; a display that ignored it would leave the point lit.
        QTest::newRow("set past the last digit") << "123," << 3 << 4 << false;
    }

    void pointFollowsLaterChanges()
    {
        QFETCH(QString, text);
        QFETCH(int, firstDigit);
        QFETCH(int, secondDigit);
        QFETCH(bool, litAfterwards);

        SevenSegmentDisplay display;
        // The text comes first here, the reverse of textRules(), so the display has to work out
        // the point again from separators it already knows.
        display.setText(text);
        display.setDecimalPointDigit(firstDigit);
        display.setDecimalPointDigit(secondDigit);
        QCOMPARE(display.decimalPointLit(), litAfterwards);
        // Also a new text after a display that overflowed shows again.
        display.setText(QStringLiteral("12345"));
        QVERIFY(display.overflow());
        // The point digit is not set again: it has to outlast the overflow.
        display.setText(text);
        QVERIFY(!display.overflow());
        QCOMPARE(display.decimalPointLit(), litAfterwards);
    }

    void decimalPointDigitRange_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("kept");
        QTest::newRow("first") << 0 << 0;
        QTest::newRow("last") << 3 << 3;
        QTest::newRow("none") << -1 << -1;
        // Values out of range turn the point off instead of moving to the nearest digit: 4 does
        // not become 3.
        QTest::newRow("past the last") << 4 << -1;
        QTest::newRow("below none") << -7 << -1;
    }

    void decimalPointDigitRange()
    {
        QFETCH(int, digit);
        QFETCH(int, kept);
        SevenSegmentDisplay display;
        display.setDecimalPointDigit(digit);
        QCOMPARE(display.decimalPointDigit(), kept);
    }

    void glyphBars_data()
    {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("bars");
        QTest::newRow("0") << "0" << "abcdef";
        QTest::newRow("1") << "1" << "bc";
        QTest::newRow("2") << "2" << "abdeg";
        QTest::newRow("3") << "3" << "abcdg";
        QTest::newRow("4") << "4" << "bcfg";
        QTest::newRow("5") << "5" << "acdfg";
        // The 6 has its top bar, the 9 its bottom bar, and the 7 lights only three bars.
        QTest::newRow("6") << "6" << "acdefg";
        QTest::newRow("7") << "7" << "abc";
        QTest::newRow("8") << "8" << "abcdefg";
        QTest::newRow("9") << "9" << "abcdfg";
        QTest::newRow("minus") << "-" << "g";
        QTest::newRow("blank") << " " << "";
    }

    void glyphBars()
    {
        QFETCH(QString, glyph);
        QFETCH(QString, bars);
        SevenSegmentDisplay display;
        display.setText(glyph);
        // A single glyph is right-aligned, so it lands on the last digit and the others must stay
        // dark.
        QCOMPARE(litBars(display, SevenSegmentDisplay::DigitCount - 1), bars);
        for (int digit = 0; digit < SevenSegmentDisplay::DigitCount - 1; ++digit)
            QCOMPARE(litBars(display, digit), QString());
    }

    void paintsLitAndUnlitBars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointDigit");
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("12.5") << " 1,25" << 1 << QStringList{"", "bc", "abdeg", "acdfg"} << 1.0;
        QTest::newRow("12.5 on a high-DPI screen") << " 1,25" << 1 << QStringList{"", "bc", "abdeg", "acdfg"} << 2.0;
        // The separator belongs to digit 1, so the point of digit 2 is drawn, but in the unlit
        // colour.
        QTest::newRow("point not on its digit") << "1,25" << 2 << QStringList{"", "bc", "abdeg", "acdfg"} << 1.0;
        // The dashes light only the middle bars, and digit 0 still shows its point unlit.
        QTest::newRow("overflow") << "12345" << 0 << QStringList{"g", "g", "g", "g"} << 1.0;
    }

    void paintsLitAndUnlitBars()
    {
        QFETCH(QString, text);
        QFETCH(int, pointDigit);
        QFETCH(QStringList, bars);
        QFETCH(qreal, ratio);

        SevenSegmentDisplay display;
        display.resize(260, 90);
        display.setDecimalPointDigit(pointDigit);
        display.setText(text);
        const QImage image = ratio == 1.0 ? test::grabbed(display) : test::renderedAt(display, ratio);
        const QColor lime(0x00FF00);
        const QColor unlit(0x1A1A1A);

        for (int digit = 0; digit < SevenSegmentDisplay::DigitCount; ++digit) {
            for (const Segment s : Bars) {
                const bool lit = bars.at(digit).contains(QChar(u'a' + static_cast<int>(s)));
                const QColor painted = test::pixelAt(image, insideOf(display.segmentShape(digit, s)));
                QCOMPARE(painted.rgb(), (lit ? lime : unlit).rgb());
            }
            // Only the point digit has a point at all; elsewhere it is glass.
            const QColor point = test::pixelAt(image, insideOf(display.segmentShape(digit, Segment::Point)));
            if (digit == pointDigit)
                QCOMPARE(point.rgb(), (display.decimalPointLit() ? lime : unlit).rgb());
            else
                QVERIFY2(point != lime && point != unlit, qPrintable(point.name()));
        }
    }

    void digitsFitAndDoNotOverlap_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("preferred") << QSize();
        QTest::newRow("smallest") << QSize(-1, -1);
        QTest::newRow("wide and low") << QSize(600, 40);
        QTest::newRow("narrow and tall") << QSize(90, 300);
    }

    void digitsFitAndDoNotOverlap()
    {
        QFETCH(QSize, size);
        SevenSegmentDisplay display;
        if (size.isNull())
            size = display.sizeHint();
        else if (!size.isValid())
            size = display.minimumSizeHint();
        display.resize(size);

        // Two pixels on every side have to stay free.
        const QRectF inside = QRectF(display.rect()).adjusted(2, 2, -2, -2);
        qreal previousRight = -1;
        for (int digit = 0; digit < SevenSegmentDisplay::DigitCount; ++digit) {
            QRectF bounds;
            // Point has to be the last enum value for this loop to reach every shape. It counts
            // towards the digit's width, so the next digit may not cover it.
            for (int s = 0; s <= static_cast<int>(Segment::Point); ++s)
                bounds |= display.segmentShape(digit, static_cast<Segment>(s)).boundingRect();
            QVERIFY2(inside.contains(bounds), qPrintable(QStringLiteral("digit %1").arg(digit)));
            QVERIFY(bounds.left() > previousRight);
            QVERIFY(bounds.width() > 0);
            previousRight = bounds.right();
        }
    }

    void sizeHints()
    {
        SevenSegmentDisplay display;
        const QSize hint = display.sizeHint();
        const QSize minimum = display.minimumSizeHint();
        QVERIFY(minimum.width() <= hint.width() && minimum.height() <= hint.height());
        // Four digits side by side: clearly wider than high.
        QVERIFY(hint.width() > 2 * hint.height());
        QVERIFY(minimum.height() >= 16);
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates before it runs the slots.
QTEST_MAIN(SevenSegmentDisplayTest)
#include "tst_widgets_seven_segment.moc"
