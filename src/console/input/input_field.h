#pragma once

// A field of the input window: the value field and each preset field. It
// takes digits, Backspace and, in decimal mode, one decimal separator, and
// holds its text to the rules of input_text.h after every change. Enter is
// reported by entered(); Escape and the other keys go on to the window.
// There is no context menu and no way to paste anything but digits.

#include <QChar>
#include <QLineEdit>

namespace vepe {

class InputField : public QLineEdit
{
    Q_OBJECT
public:
    explicit InputField(QWidget *parent = nullptr);

    // The largest value the field accepts and the decimal separator (the
    // null QChar: whole numbers only). The field is never longer than the
    // limit's text. The text is corrected at once.
    void setLimit(double limit, QChar separator);
    double limit() const { return m_limit; }
    QChar separator() const { return m_separator; }

    // Sets the text and corrects it, also when it is the field's text already.
    void setFieldText(const QString &text);

    // The last change typed a number above the limit, which the field
    // replaced by the limit: shown in a warning colour, with the limit in
    // the tool tip, until the next change.
    bool limitReached() const { return m_limitReached; }

signals:
    void limitReachedChanged(bool reached);

    void entered();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void correct();
    void typeSeparator();
    void insertDigits(const QString &text);

    double m_limit = 0.0;
    QChar m_separator;
    void showLimitReached(bool reached);

    bool m_correcting = false;
    bool m_selectOnPress = false;
    bool m_limitReached = false;
    QPoint m_pressedAt;
};

} // namespace vepe
