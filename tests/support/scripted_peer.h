#pragma once

// A bare HID device for transport tests: it keeps the reports set on it
// and answers every read with a report whose bytes count on from a seed,
// so a test can tell which read delivered which byte.

#include "emulator/hid_peer.h"

#include <QList>

namespace vepe::test {

class ScriptedPeer : public emu::HidPeer
{
public:
    bool onSetFeature(const FeatureReport &report) override
    {
        if (setsBeforeFailure == 0)
            return false;
        if (setsBeforeFailure > 0)
            --setsBeforeFailure;
        received.append(report);
        return true;
    }

    bool onGetFeature(FeatureReport &report) override
    {
        if (getsBeforeFailure == 0)
            return false;
        if (getsBeforeFailure > 0)
            --getsBeforeFailure;
        report[0] = 0;
        for (int i = 1; i < kFeatureReportSize; ++i)
            report[i] = static_cast<std::uint8_t>(nextByte++);
        ++gets;
        return true;
    }

    QList<FeatureReport> received;
    int gets = 0;
    int nextByte = 1;
    int setsBeforeFailure = -1; // -1: never fails
    int getsBeforeFailure = -1;
};

} // namespace vepe::test
