#pragma once

// Answering the message box a handler is about to show modally. For tests
// that link Qt Widgets.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace vepe::test {

// Answers the next message box with the given button, and remembers its
// title and text as "title|text".
inline void answerNextQuestion(QMessageBox::StandardButton button, QString *text)
{
    QTimer::singleShot(0, [button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(button)->click();
    });
}

} // namespace vepe::test
