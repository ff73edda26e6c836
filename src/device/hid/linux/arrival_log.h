#pragma once

#include "device/private_header.h"

// When each hidraw node last arrived, to tell a node that udev may still be
// setting up from one that has been there a while.

#include <QHash>
#include <QString>

#include <chrono>

namespace vepe {

class ArrivalLog
{
public:
    using Clock = std::chrono::steady_clock;
    // How long after its arrival a node counts as new.
    static constexpr std::chrono::milliseconds kNewFor{2000};

    void arrived(const QString &path, Clock::time_point at);
    void removed(const QString &path);
    bool isNew(const QString &path, Clock::time_point now) const;

private:
    QHash<QString, Clock::time_point> m_arrivals;
};

} // namespace vepe
