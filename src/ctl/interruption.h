#pragma once

// Ctrl-C (SIGINT) and SIGTERM while vepe-ctl talks to the controller: from
// arm() on they no longer end the process at once; the command that runs
// finishes the exchange under way and ends at a safe point.

#include <QObject>

namespace vepe::ctl {

class Interruption : public QObject
{
    Q_OBJECT
public:
    static Interruption &instance();
    // From now on a signal is caught and reported; before, it ends the
    // program as usual (nothing has been sent yet).
    void arm();
    bool requested() const { return m_requested; }

signals:
    void interrupted();

private:
    Interruption() = default;
    bool m_armed = false;
    bool m_requested = false;
};

} // namespace vepe::ctl
