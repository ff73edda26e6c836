#include "device/hid/linux/hidraw_handle.h"

#include <cerrno>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vepe {

namespace {

// A transfer interrupted by signals this often in a row is given up on.
constexpr int kMaxInterruptions = 16;

} // namespace

HidrawHandle::HidrawHandle(UniqueFd fd, QByteArray path) : m_fd(std::move(fd)), m_path(std::move(path)) {}

bool HidrawHandle::setFeature(const FeatureReport &report)
{
    FeatureReport out = report;
    out[0] = 0;
    return transfer(HIDIOCSFEATURE(kFeatureReportSize), out);
}

bool HidrawHandle::getFeature(FeatureReport &report)
{
    report.fill(0);
    const bool ok = transfer(HIDIOCGFEATURE(kFeatureReportSize), report);
    if (!ok)
        report.fill(0); // no half answers
    return ok;
}

bool HidrawHandle::transfer(unsigned long request, FeatureReport &buffer)
{
    if (m_givenUp.load())
        return false;
    for (int attempt = 0; attempt < kMaxInterruptions; ++attempt) {
        const int result = ::ioctl(m_fd.get(), request, buffer.data());
        if (result >= 0)
            return result == kFeatureReportSize;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (meansDeviceLost(error))
            m_givenUp.store(true);
        return false;
    }
    return false;
}

// ESHUTDOWN: the host controller is gone. ENODEV and EIO count only when
// the node vanished with the device; otherwise they fail one transfer, as
// do EPIPE (a stall), EPROTO and EILSEQ (bus errors). ETIMEDOUT (the
// kernel's 5 s on USB) is a controller that did not answer this time: the
// transfer ran on the session's thread, so no window waited for it, and the next
// one asks again.
bool HidrawHandle::meansDeviceLost(int error) const
{
    switch (error) {
    case ESHUTDOWN:
        return true;
    case ENODEV:
    case EIO:
        return ::access(m_path.constData(), F_OK) != 0 && errno == ENOENT;
    default:
        return false;
    }
}

} // namespace vepe
