/*
 * Turns termination signals into one Qt signal and a lasting flag, through a single instance that
 * installs its handler once.
 */
#include "ctl/interruption.h"

#include "base/termination_signals.h"

namespace vepe::ctl {

Interruption &Interruption::instance()
{
    static Interruption interruption;
    return interruption;
}

void Interruption::arm()
{
    if (m_armed)
        return;
    m_armed = true;
    onTerminationSignals([this] {
        m_requested = true;
        emit interrupted();
    });
}

} // namespace vepe::ctl
