#pragma once

// Included by the headers that only the device library itself (and its
// tests, the emulator's end of the virtual link and the benchmarks) may
// use: the raw request builders and the HID access layers' internals.
// Everything else reaches the controller through device/commands.h.

#ifndef VEPE_DEVICE_INTERNALS
#error "This header is private to the device library; use device/commands.h and device/transport.h."
#endif
