#pragma once

// A HID layer that shows one interface of another: the program that was
// told which controller to use (a node) sees only that node, so the
// connection sequence never opens another controller.

#include "device/hid/hid_backend.h"

namespace vepe {

// The layer made by factory, narrowed to the interface at path.
HidBackendFactory singleInterface(HidBackendFactory factory, const QString &path);

} // namespace vepe
