#pragma once

#include "device/private_header.h"

// The list of hidraw nodes present in the system, behind an interface so
// that the backend can be fed a made-up list.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace vepe {

struct HidrawRecord
{
    QString devnode; // /dev/hidrawN
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    // The raw report descriptor; empty when it could not be read.
    QByteArray reportDescriptor;
};

class HidrawEnumerator
{
public:
    virtual ~HidrawEnumerator() = default;
    // Nodes whose vendor and product ids are known, in system order.
    virtual QList<HidrawRecord> list() = 0;
};

} // namespace vepe
