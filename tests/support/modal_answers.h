#pragma once

// Answers, in order, the modal windows that a handler opens one after the
// other (a file dialog, then a question, then a message), and remembers
// what each message box said as "title|text".

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace vepe::test {

class ModalAnswers
{
public:
    using Answer = std::function<void(QWidget *modal)>;

    ModalAnswers()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    }

    ModalAnswers &then(Answer answer)
    {
        m_answers.push_back(std::move(answer));
        m_timer.start();
        return *this;
    }

    // Presses a button of a message box.
    ModalAnswers &press(QMessageBox::StandardButton button)
    {
        return then([button](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->button(button))
                box->button(button)->click();
        });
    }

    // Chooses path in a file dialog.
    ModalAnswers &choose(const QString &path)
    {
        return then([path](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                dialog->selectFile(path);
                // selectFile leaves the name field alone while it has the
                // focus, as it has in a dialog just opened.
                if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                static_cast<QDialog *>(dialog)->accept();
            }
        });
    }

    QStringList seen;
    // The object names of the modal windows in the order they came.
    QStringList names;
    bool done() const { return m_answers.empty(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || m_answers.empty())
            return;
        m_last = modal;
        names << modal->objectName();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
        Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        if (m_answers.empty())
            m_timer.stop();
        answer(modal);
    }

    QTimer m_timer;
    std::deque<Answer> m_answers;
    QPointer<QWidget> m_last;
};

} // namespace vepe::test
