#pragma once

// A timer for the live poll: its handler runs on the main thread every
// interval, or back to back when it takes longer, and never overlaps
// itself, also when the handler processes events.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace vepe {

class PollTimer : public QObject
{
    Q_OBJECT
public:
    explicit PollTimer(QObject *parent = nullptr);

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    std::function<void()> OnTimer;

private:
    void fire();
    void scheduleAfter(qint64 handlerMs);

    QTimer m_timer;
    int m_interval = 200;
    bool m_enabled = false;
    bool m_running = false;
};

} // namespace vepe
