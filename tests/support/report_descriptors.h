#pragma once

// HID report descriptors of the devices the tests put on a bus.

#include <QByteArray>

namespace vepe::test {

// The controller: one vendor-defined application collection with a single
// 64-byte feature report and no report ids.
inline QByteArray controllerReportDescriptor()
{
    return QByteArray::fromHex("0600ff" // Usage Page (vendor 0xFF00)
                               "0901"   // Usage (1)
                               "a101"   // Collection (Application)
                               "0902"   //   Usage (2)
                               "1500"   //   Logical Minimum (0)
                               "26ff00" //   Logical Maximum (255)
                               "7508"   //   Report Size (8)
                               "9540"   //   Report Count (64)
                               "b102"   //   Feature (Data, Variable, Absolute)
                               "c0");   // End Collection
}

} // namespace vepe::test
