/*
 * Opens a node, sleeping between tries while permission is refused.
 */
#include "device/hid/linux/hidraw_open.h"

#include <cerrno>
#include <fcntl.h>
#include <thread>

namespace vepe {

int openHidrawNode(const QByteArray &path, OpenRetry retry)
{
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        // Ten retries make at most 11 opens and 500 ms asleep.
        if (errno != EACCES || attempt >= retry.retries)
            return -1;
        std::this_thread::sleep_for(retry.interval);
    }
}

} // namespace vepe
