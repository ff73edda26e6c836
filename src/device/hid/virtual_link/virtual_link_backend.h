#pragma once

#include "device/private_header.h"

// The HID access layer of the virtual link: the controller emulator (or any
// device speaking docs/virtual-link.md) runs in another process and the
// console reaches it over a Unix stream socket. Devices appear as
// "vlink:<id>".
//
// Transfers block the calling thread until the reply comes or the reply
// time-out passes; the event loop does not run meanwhile. Arrivals and
// removals, also those read while a transfer waited for its reply, are
// emitted later from the event loop, in the order the device sent them.
// When the link ends (time-out, malformed data, closed socket) every known
// device is reported removed and every call fails until start() connects
// anew.

#include "device/hid/hid_backend.h"

#include <QTimer>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace vepe {

namespace vlink {
class LinkSession;
struct LinkEvent;
} // namespace vlink

class VirtualLinkBackend : public HidBackend
{
    Q_OBJECT
public:
    static constexpr int kDefaultReplyTimeoutMs = 2000;

    explicit VirtualLinkBackend(QString socketPath, QObject *parent = nullptr);
    ~VirtualLinkBackend() override;

    // Longest wait for the handshake and for each reply, from the next
    // request on.
    void setReplyTimeout(int ms);
    QString socketPath() const { return m_socketPath; }
    bool isConnected() const;

    // Connects and agrees on the protocol version; false when nothing
    // listens, the device refuses or it does not answer in time.
    bool start() override;
    // From start() on, a link that is down (never came up, or ended) is
    // tried again after a pause that grows to about a second; start() then
    // succeeds even when the first try does not. The devices of a link that
    // comes up arrive as usual.
    void setReconnecting(bool on) { m_reconnecting = on; }
    QString waitingFor() const override;
    QString lockNode(const QString &) const override { return m_socketPath; }
    QList<HidInterfaceInfo> enumerate() override;
    HidHandlePtr open(const QString &path) override;

private:
    static constexpr int kFirstRetryMs = 50;
    static constexpr int kLongestRetryMs = 1000;

    bool connectLink();
    void linkEnded();
    void retryLater();
    void queueEvent(const vlink::LinkEvent &event);
    // An empty path stands for the end of the link.
    void queue(bool arrived, const QString &path);
    void deliverEvents();

    QString m_socketPath;
    int m_replyTimeoutMs = kDefaultReplyTimeoutMs;
    std::shared_ptr<vlink::LinkSession> m_session;
    std::size_t pendingCount() const
    {
        const std::lock_guard lock(m_pendingMutex);
        return m_pending.size();
    }

    // Events come from the link on the console's thread and on the I/O
    // thread; they are delivered on the console's.
    mutable std::mutex m_pendingMutex;
    std::deque<std::pair<bool, QString>> m_pending; // arrived?, path
    bool m_deliveryScheduled = false;
    bool m_linkEnded = false;

    bool m_reconnecting = false;
    QTimer *m_retry = nullptr;
    int m_retryDelayMs = kFirstRetryMs;
};

} // namespace vepe
