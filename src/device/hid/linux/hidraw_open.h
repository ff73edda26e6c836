#pragma once

#include "device/private_header.h"

// Opens a hidraw node for transfers. Right after a node appears udev is
// still setting its permissions, so a refused open may be tried again a
// few times.

#include <QByteArray>

#include <chrono>

namespace vepe {

struct OpenRetry
{
    int retries = 0;
    std::chrono::milliseconds interval{0};
};

// For a node that has just arrived: up to 10 more tries 50 ms apart. This
// runs on the main thread, so it stays short.
inline constexpr OpenRetry kRetryAfterArrival{10, std::chrono::milliseconds(50)};

// The open file descriptor (O_RDWR, close-on-exec) or -1. Only EACCES is
// tried again.
int openHidrawNode(const QByteArray &path, OpenRetry retry = {});

} // namespace vepe
