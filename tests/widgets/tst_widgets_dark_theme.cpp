/*
 * Applies the dark theme to the application once, then checks what it gives: a dark palette with
 * readable text, a font with Cyrillic letters, and the look of standard buttons and group boxes.
 * The tests read the application's palette and font, or build a widget on the stack, grab it as an
 * image and judge single pixels or counts of light ones. They all depend on the theme applied in
 * initTestCase, and none of them applies it again.
 */
#include "painted_pixels.h"
#include "widgets/blinking_led.h"
#include "widgets/dark_theme.h"
#include "widgets/header_bar.h"
#include "widgets/jog_wheel.h"
#include "widgets/on_off_slider.h"
#include "widgets/seven_segment_display.h"

#include <QtTest>

#include <QGroupBox>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace vepe;

using WidgetFactory = std::function<QWidget *()>;
// QtTest keeps table cells as QVariant, so the factory type has to be a known metatype before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(WidgetFactory)

class DarkThemeTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot once, ahead of the first test function.
    void initTestCase()
    {
        applyDarkTheme(*qApp);
    }

    void paletteIsDarkAndReadable()
    {
        const QPalette p = QApplication::palette();
        const QColor window = p.color(QPalette::Window);
        const QColor base = p.color(QPalette::Base);
        const QColor text = p.color(QPalette::Text);
        const QColor disabledText = p.color(QPalette::Disabled, QPalette::Text);
        QVERIFY(window.lightness() < 60);
        QVERIFY(base.lightness() < window.lightness());
        QVERIFY(text.lightness() > 200);
        QVERIFY(p.color(QPalette::WindowText).lightness() > 200);
        QVERIFY(p.color(QPalette::ButtonText).lightness() > 200);
        // Dimmed, yet still legible on the window.
        QVERIFY(disabledText.lightness() < text.lightness() - 60);
        // With text at 220 and the window at 50, for example, the disabled text has to lie between
        // 90 and 160, both excluded.
        QVERIFY(disabledText.lightness() > window.lightness() + 40);
        // The accent belongs to the lime family of the LEDs.
        QCOMPARE(test::dominantChannel(p.color(QPalette::Highlight), 40), 1);
    }

    void fontHasCyrillic()
    {
        // QFontInfo tells which family was really matched, while QFont would only repeat the one
        // asked for.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
        const QFontMetrics metrics(QApplication::font());
        for (const QChar ch : QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"))
            QVERIFY2(metrics.inFont(ch), qPrintable(QString(ch)));
    }

    void everyWidgetGetsTheFont_data()
    {
        QTest::addColumn<WidgetFactory>("make");
        QTest::newRow("header bar") << WidgetFactory([] { return new HeaderBar; });
        QTest::newRow("on/off slider") << WidgetFactory([] { return new OnOffSlider; });
        QTest::newRow("jog wheel") << WidgetFactory([] { return new JogWheel; });
        QTest::newRow("LED") << WidgetFactory([] { return new BlinkingLed; });
        QTest::newRow("seven-segment display") << WidgetFactory([] { return new SevenSegmentDisplay; });
    }

    void everyWidgetGetsTheFont()
    {
        QFETCH(WidgetFactory, make);
        // The factory returns a widget without a parent, so the test has to delete it itself.
        const std::unique_ptr<QWidget> widget(make());
        // The widget is never shown, so polishing, which lets the style settle its font, has to be
        // asked for.
        widget->ensurePolished();
        QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("DejaVu Sans"));
        QVERIFY(QFontMetrics(widget->font()).inFont(QChar(u'Ж')));
    }

    void checkedButtonLooksLit()
    {
        QPushButton button(QStringLiteral("VE"));
        button.setCheckable(true);
        button.resize(button.sizeHint().expandedTo(QSize(80, 30)));
        // Beside the caption, inside the border.
        const QPointF face(6, button.height() / 2.0);
        // The same spot is sampled in both states, so only the checked state can account for the
        // difference.
        const QColor released = test::pixelAt(test::grabbed(button), face);
        button.setChecked(true);
        const QColor checked = test::pixelAt(test::grabbed(button), face);

        QVERIFY2(test::isGrey(released), qPrintable(released.name()));
        QVERIFY2(test::dominantChannel(checked, 40) == 1, qPrintable(checked.name()));
        QVERIFY(checked.green() > released.green() + 40);
    }

    void disabledButtonIsDimmed()
    {
        QPushButton button(QStringLiteral("Пуск"));
        button.resize(100, 32);
        const auto ink = [](const QColor &c) { return c.lightness() > 180; };
        const int enabledInk = test::countPixels(test::grabbed(button), QRectF(button.rect()), ink);
        button.setEnabled(false);
        const int disabledInk = test::countPixels(test::grabbed(button), QRectF(button.rect()), ink);
        // Without this the zero below would prove nothing, as a caption that was never drawn has
        // no light pixels either.
        QVERIFY(enabledInk > 20);
        QCOMPARE(disabledInk, 0);
    }

    void groupBoxTitleIsWritten()
    {
        QGroupBox box(QStringLiteral("Тип насоса"));
        box.resize(220, 80);
        const auto ink = [](const QColor &c) { return c.lightness() > 180; };
        // Only the top 24 rows are counted, so light pixels lower in the box cannot pass for the
        // title.
        const int titleInk = test::countPixels(test::grabbed(box), QRectF(0, 0, box.width(), 24), ink);
        QVERIFY2(titleInk > 20, qPrintable(QString::number(titleInk)));
    }
};

QTEST_MAIN(DarkThemeTest)
#include "tst_widgets_dark_theme.moc"
