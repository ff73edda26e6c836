/*
 * Checks a header bar through its accessors, its size hints and its painted image. The painting
 * tests give the bar a fixed size, grab it and then either sample the gradient near the top and
 * bottom edges or count the light pixels of the caption. The bars are not shown as windows;
 * grabbing alone makes them paint.
 */
#include "painted_pixels.h"
#include "widgets/header_bar.h"

#include <QtTest>

using namespace vepe;

namespace {

// Separates the light caption from the background. The row without a caption in writesCaption also
// checks that the bar itself has hardly any pixels this light.
bool isCaptionInk(const QColor &c)
{
    return c.lightness() > 200;
}

} // namespace

class HeaderBarTest : public QObject
{
    Q_OBJECT

private slots:
    void textAndGradient()
    {
        HeaderBar bar(QStringLiteral("Подача"));
        QCOMPARE(bar.text(), QStringLiteral("Подача"));
        bar.setText(QStringLiteral("Опережение"));
        QCOMPARE(bar.text(), QStringLiteral("Опережение"));
        bar.setGradient(Qt::red, Qt::blue);
        QCOMPARE(bar.gradientTop(), QColor(Qt::red));
        QCOMPARE(bar.gradientBottom(), QColor(Qt::blue));
    }

    void paintsGradient_data()
    {
        QTest::addColumn<QColor>("top");
        QTest::addColumn<QColor>("bottom");
        QTest::addColumn<int>("topChannel");
        QTest::addColumn<int>("bottomChannel");
        // The last two columns number the channel expected to dominate: 0 is red, 1 green and 2
        // blue.
        QTest::newRow("red to blue") << QColor(0xC00000) << QColor(0x0000C0) << 0 << 2;
        QTest::newRow("green to red") << QColor(0x00C000) << QColor(0xC00000) << 1 << 0;
    }

    void paintsGradient()
    {
        QFETCH(QColor, top);
        QFETCH(QColor, bottom);
        QFETCH(int, topChannel);
        QFETCH(int, bottomChannel);
        HeaderBar bar(QStringLiteral("Шапка"));
        bar.setGradient(top, bottom);
        bar.resize(300, 30);
        const QImage image = test::grabbed(bar);
        // Right end, clear of the caption.
        QCOMPARE(test::dominantChannel(test::pixelAt(image, QPointF(290, 3))), topChannel);
        // Rows 3 and 26 of 30 lie close to the two edges, where the end colour still outweighs the
        // other one.
        QCOMPARE(test::dominantChannel(test::pixelAt(image, QPointF(290, 26))), bottomChannel);
    }

    void writesCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ink");
        QTest::newRow("Cyrillic caption") << QStringLiteral("Подача топлива") << true;
        QTest::newRow("no caption") << QString() << false;
    }

    void writesCaption()
    {
        QFETCH(QString, text);
        QFETCH(bool, ink);
        HeaderBar bar(text);
        // Takes the larger value in each direction: at least 200 wide even without a caption,
        // while the 0 leaves the hinted height as it is.
        bar.resize(bar.sizeHint().expandedTo(QSize(200, 0)));
        for (const QChar ch : text)
            QVERIFY2(QFontMetrics(bar.font()).inFont(ch), qPrintable(QString(ch)));
        const int inked = test::countPixels(test::grabbed(bar), QRectF(bar.rect()), isCaptionInk);
        QCOMPARE(inked > 20, ink);
    }

    void longCaptionIsElided()
    {
        HeaderBar bar(QStringLiteral("Очень длинный заголовок панели, который не помещается"));
        // Makes sure that the caption cannot fit into the 150 pixels set next.
        QVERIFY(bar.sizeHint().width() > 200);
        bar.resize(150, bar.sizeHint().height());
        const QImage image = test::grabbed(bar);
        const qreal h = bar.height();

        // The padding at the right end stays clear.
        QCOMPARE(test::countPixels(image, QRectF(bar.width() - 6, 0, 6, h), isCaptionInk), 0);
        // The caption ends in "…": its last few columns hold only the dots on
        // the baseline, no upper part of a letter cut in half.
        int lastInked = -1;
        // Scanning from left to right leaves the rightmost column with ink in lastInked. With no
        // ink at all it stays -1 and fails the check after the loop, which asks for more than 75.
        for (int x = 0; x < bar.width(); ++x) {
            if (test::countPixels(image, QRectF(x, 0, 0, h), isCaptionInk) > 0)
                lastInked = x;
        }
        QVERIFY(lastInked > bar.width() / 2);
        QCOMPARE(test::countPixels(image, QRectF(lastInked - 2, 0, 2, h / 2 - 1), isCaptionInk), 0);
    }

    void sizeHintFitsCaption()
    {
        HeaderBar bar(QStringLiteral("Индикаторы"));
        QFont bold = bar.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Measured in bold, and strictly greater, so the hint has to leave some room beside the
        // text.
        QVERIFY(bar.sizeHint().width() > metrics.horizontalAdvance(bar.text()));
        QVERIFY(bar.sizeHint().height() > metrics.height());
        // The bar may be made narrower than its caption, which is then elided.
        QVERIFY(bar.minimumSizeHint().width() < bar.sizeHint().width());
    }
};

QTEST_MAIN(HeaderBarTest)
#include "tst_widgets_header_bar.moc"
