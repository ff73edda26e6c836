/*
 * Turns button clicks into key events, so that the input fields apply one set of rules to the
 * keypad and a real keyboard. Each button is tied to a key code when it is made, and its click
 * runs deliver(), which sends a press and a release to the window's focus widget. The buttons
 * refuse the focus themselves, or a click would take it from the field being filled.
 */
#include "console/input/input_keypad.h"

#include "console/input/input_glyphs.h"
#include "console/input/input_metrics.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace vepe {

namespace {

constexpr int kDigitPixels = 34;
constexpr int kWordPixels = 17;
constexpr QSize kEnterGlyph(64, 64);
constexpr int kDecimalRow = 3;

} // namespace

InputKeypad::InputKeypad(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("keypad"));
    setStyleSheet(input::keyStyleSheet());
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(input::Spacing);

    // 7 8 9 on top, 1 2 3 above the 0 key, as on a numeric keypad.
    for (int digit = 1; digit <= 9; ++digit) {
        const QString text = QString::number(digit);
        QPushButton *key = addKey(qPrintable(QStringLiteral("btKey%1").arg(digit)), text, Qt::Key_0 + digit,
                                  Qt::NoModifier, text);
        key->setAccessibleName(tr("Цифра %1").arg(digit));
        // Rows count from the top: 7 gives row 0, column 0, while 5 gives row 1, column 1 and 3
        // gives row 2, column 2.
        m_grid->addWidget(key, 2 - (digit - 1) / 3, (digit - 1) % 3);
    }
    // Not placed in the grid here: setDecimalKey() at the end of the constructor does that, as the
    // width of this key depends on the decimal key.
    m_zero = addKey("btKey0", QStringLiteral("0"), Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    m_zero->setAccessibleName(tr("Цифра %1").arg(0));
    // Sends a point whatever its caption shows; the field types its own separator in place of it.
    btDecimal = addKey("btDecimal", QStringLiteral(","), Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    m_grid->addWidget(btDecimal, kDecimalRow, 2);
    btDecimal->setAccessibleName(tr("Десятичный разделитель"));

    QPushButton *erase = addKey("btDelete", tr("DELETE"), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    erase->setFont(input::boldFont(font(), kWordPixels));
    // Holding the key down repeats the click, and each click erases once more.
    erase->setAutoRepeat(true);
    m_grid->addWidget(erase, 0, 3);

    QPushButton *enter = addKey("btEnter", QString(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    enter->setAccessibleName(tr("Ввод"));
    enter->setIcon(enterGlyph(kEnterGlyph, palette().color(QPalette::ButtonText)));
    enter->setIconSize(kEnterGlyph);
    m_grid->addWidget(enter, 1, 3, 3, 1);

    setDecimalKey(QLatin1Char(','));
}

QPushButton *InputKeypad::addKey(const char *name, const QString &caption, int key,
                                 Qt::KeyboardModifiers modifiers, const QString &keyText)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default, and an Enter key that reached the dialog could
    // then click one of them.
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setFont(input::boldFont(font(), kDigitPixels));
    connect(button, &QPushButton::clicked, this,
            [this, key, modifiers, keyText] { deliver(key, modifiers, keyText); });
    return button;
}

void InputKeypad::setDecimalKey(QChar separator)
{
    const bool shown = !separator.isNull();
    if (shown)
        btDecimal->setText(QString(separator));
    btDecimal->setVisible(shown);
    // The span is fixed when a widget is added, so the key is taken out and added again: two
    // columns wide beside the decimal key, three without it.
    m_grid->removeWidget(m_zero);
    m_grid->addWidget(m_zero, kDecimalRow, 0, 1, shown ? 2 : 3);
}

void InputKeypad::deliver(int key, Qt::KeyboardModifiers modifiers, const QString &keyText)
{
    // The press may close the window; the release goes only to a widget
    // that is still there.
    const QPointer<QWidget> target = window()->focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, keyText);
    // The event is handled before this call returns, so an Enter press may already have closed the
    // window by the next line.
    QApplication::sendEvent(target, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, keyText);
    QApplication::sendEvent(target, &release);
}

} // namespace vepe
