#pragma once

// The on-screen keypad of the input window. Its keys never take the focus:
// each one sends a real key press and release to the window's focus widget,
// which takes them as if they were typed on a keyboard.
//   btKey0 ... btKey9  the digits (Qt::Key_0 ... Qt::Key_9)
//   btDelete           Backspace
//   btEnter            Enter (Qt::Key_Return)
//   btDecimal          the numeric keypad's decimal key (decimal mode only)

#include <QWidget>

class QGridLayout;
class QPushButton;

namespace vepe {

class InputKeypad : public QWidget
{
    Q_OBJECT
public:
    explicit InputKeypad(QWidget *parent = nullptr);

    // Shows the decimal key with the separator as its caption; the null
    // QChar hides it and widens the 0 key into its place.
    void setDecimalKey(QChar separator);

    QPushButton *btDecimal = nullptr;

private:
    QPushButton *addKey(const char *name, const QString &caption, int key, Qt::KeyboardModifiers modifiers,
                        const QString &keyText);
    void deliver(int key, Qt::KeyboardModifiers modifiers, const QString &keyText);

    QGridLayout *m_grid = nullptr;
    QPushButton *m_zero = nullptr;
};

} // namespace vepe
