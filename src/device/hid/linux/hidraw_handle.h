#pragma once

#include "device/private_header.h"

// An open hidraw node carrying 65-byte feature reports with report id 0.
//
// A node that once timed out or reported its device gone is given up: every
// later transfer fails at once without asking the kernel, so a controller
// that stopped answering costs one time-out, not one per transfer. Opening
// the node again gives a fresh handle.

#include "device/hid/hid_backend.h"
#include "device/hid/linux/unique_fd.h"

#include <QByteArray>

#include <atomic>

namespace vepe {

class HidrawHandle final : public HidHandle
{
public:
    // Takes over the open node; path tells later whether the node vanished.
    HidrawHandle(UniqueFd fd, QByteArray path);

    bool setFeature(const FeatureReport &report) override;
    bool getFeature(FeatureReport &report) override;

private:
    bool transfer(unsigned long request, FeatureReport &buffer);
    bool meansDeviceLost(int error) const;

    UniqueFd m_fd;
    QByteArray m_path;
    std::atomic<bool> m_givenUp{false};
};

} // namespace vepe
