#pragma once

#include "device/private_header.h"

// Owning pointers for the libudev objects, released with their unref call.

#include <libudev.h>

#include <memory>

namespace vepe::udevptr {

template <typename T, T *(*Unref)(T *)>
struct Unreffer
{
    void operator()(T *p) const { Unref(p); }
};

using Context = std::unique_ptr<udev, Unreffer<udev, udev_unref>>;
using Device = std::unique_ptr<udev_device, Unreffer<udev_device, udev_device_unref>>;
using Enumerate = std::unique_ptr<udev_enumerate, Unreffer<udev_enumerate, udev_enumerate_unref>>;
using Monitor = std::unique_ptr<udev_monitor, Unreffer<udev_monitor, udev_monitor_unref>>;

} // namespace vepe::udevptr
