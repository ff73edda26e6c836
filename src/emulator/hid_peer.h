#pragma once

// A device as seen from a HID bus: it receives the feature reports that a
// host sets and answers the feature reports that a host gets.

#include "device/hid/hid_backend.h"

namespace vepe::emu {

class HidPeer
{
public:
    virtual ~HidPeer() = default;
    virtual bool onSetFeature(const FeatureReport &report) = 0;
    virtual bool onGetFeature(FeatureReport &report) = 0;
};

} // namespace vepe::emu
