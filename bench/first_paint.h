#pragma once

// The end of a start-up measurement (bench/start_cost.sh): once a window has
// painted for the first time, print its size and end the process at once.
// The time from the program's start to its exit is then the time to the
// first paint; the teardown, which an operator never waits for, is skipped.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

class FirstPaintEnd : public QObject
{
public:
    explicit FirstPaintEnd(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            // The window's children paint in the same pass; the timer fires
            // once the whole pass is done.
            QTimer::singleShot(0, this, [this] {
                std::printf("size %dx%d\n", m_window->width(), m_window->height());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget *m_window;
};

inline void endAtFirstPaint(QWidget *window)
{
    new FirstPaintEnd(window);
}
