/*
 * A line edit that cannot be typed into and instead reports left clicks and the Enter key as
 * signals.
 */
#include "widgets/value_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vepe {

ValueEdit::ValueEdit(const char *name, QWidget *parent) : QLineEdit(QStringLiteral("0"), parent)
{
    setObjectName(QString::fromLatin1(name));
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignCenter);
}

void ValueEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void ValueEdit::keyPressEvent(QKeyEvent *event)
{
    // Return is the main key and Enter the keypad's; neither reaches QLineEdit's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit entered();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vepe
