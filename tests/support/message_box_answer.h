#pragma once

// Answering the message box a handler is about to show modally. For tests
// that link Qt Widgets.

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>

namespace vepe::test {

// Runs answer on the next modal window once it is open: at once for one a
// handler opens straight away, or when an answer of the controller that
// the handler waits for has come. Gives up after timeoutMs.
inline void whenModal(std::function<void(QWidget *modal)> answer, int timeoutMs = 20000)
{
    auto *watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(5);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(watch, &QTimer::timeout, [watch, deadline, answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool open = modal && modal->isVisible();
        if (!open && !deadline.hasExpired())
            return;
        watch->stop();
        watch->deleteLater();
        if (open)
            answer(modal);
    });
    watch->start();
}

// Answers the next message box with the given button, and remembers its
// title and text as "title|text".
inline void answerNextQuestion(QMessageBox::StandardButton button, QString *text)
{
    whenModal([button, text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        *text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(button)->click();
    });
}

} // namespace vepe::test
