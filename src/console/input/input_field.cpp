#include "console/input/input_field.h"

#include "console/input/input_text.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vepe {

namespace {

bool isSeparatorKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period
        || event->text() == QLatin1String(",") || event->text() == QLatin1String(".");
}

bool isAllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

InputField::InputField(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    // The window has its own keypad; a system on-screen keyboard would cover
    // it and would type past the key rules below.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, &InputField::correct);
}

void InputField::setLimit(double limit, QChar separator)
{
    m_limit = limit;
    m_separator = separator;
    // As many characters as the limit has when written as a decimal.
    setMaxLength(int(limitText(limit, QLatin1Char('.')).size()));
    correct();
}

void InputField::setFieldText(const QString &text)
{
    setText(text);
    correct();
}

void InputField::correct()
{
    if (m_correcting)
        return;
    const std::optional<TextCorrection> correction = correctedText(text(), m_limit, m_separator);
    if (!correction) {
        showLimitReached(false);
        return;
    }
    // The typed number went above the limit and the limit stands instead:
    // the operator sees it before Enter.
    showLimitReached(fieldNumber(text(), m_separator) > m_limit
                     && correction->text == limitText(m_limit, m_separator));
    m_correcting = true;
    setText(correction->text);
    m_correcting = false;
    if (correction->selectAll)
        selectAll();
}

void InputField::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->matches(QKeySequence::Paste)) {
        insertDigits(QGuiApplication::clipboard()->text());
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit entered();
    } else if (key == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    } else if (!command && key >= Qt::Key_0 && key <= Qt::Key_9) {
        insert(QString(QChar(u'0' + (key - Qt::Key_0))));
    } else if (!command && isSeparatorKey(event)) {
        typeSeparator();
    } else {
        // Not typed: Escape and the rest are the window's.
        event->ignore();
        return;
    }
    event->accept();
}

// In decimal mode the separator key types the locale's separator, once; a
// separator inside the selection does not count, as typing replaces it.
void InputField::typeSeparator()
{
    if (m_separator.isNull())
        return;
    QString kept = text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectedText().size());
    if (!kept.contains(m_separator))
        insert(QString(m_separator));
}

void InputField::insertDigits(const QString &text)
{
    const QString digits = text.trimmed();
    if (isAllDigits(digits))
        insert(digits);
}

// A tap on the field selects its whole text, so that the digits typed next
// replace it, as they do when the window opens.
void InputField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    m_selectOnPress = event->reason() == Qt::MouseFocusReason;
}

void InputField::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = event->position().toPoint();
    QLineEdit::mousePressEvent(event);
    if (m_selectOnPress) {
        m_selectOnPress = false;
        selectAll();
    }
}

void InputField::showLimitReached(bool reached)
{
    if (reached == m_limitReached)
        return;
    m_limitReached = reached;
    setStyleSheet(reached ? QStringLiteral("QLineEdit { color: #000000; background: #FFB000; }") : QString());
    setToolTip(reached ? tr("не больше %1").arg(limitText(m_limit, m_separator)) : QString());
    emit limitReachedChanged(reached);
}

// The middle button pastes the primary selection on X11: digits only here too.
void InputField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        insertDigits(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    // A click, also on the field that has the focus already, selects the
    // whole text: the digits typed next replace it and never mix with the
    // old number. A drag still selects what it covers.
    const bool click = (event->position().toPoint() - m_pressedAt).manhattanLength()
                       < QApplication::startDragDistance();
    if (event->button() == Qt::LeftButton && click)
        selectAll();
}

} // namespace vepe
