#pragma once

#include "device/private_header.h"

// One connection of the console to a virtual link device: the handshake,
// strictly one request at a time with a bounded wait for its reply, and the
// record of which devices are present. Events that arrive before a reply or
// while the link is idle update that record and are handed on, in order,
// through the eventTaken callback; the caller delivers them later through
// the event loop. Any fault of the link (time-out, malformed or unexpected
// frame, closed socket) ends the session: every device counts as removed
// and every later call fails.
//
// Thread-safe: the console's thread connects, enumerates, opens and reads
// events while idle; transfers come from the controller session's thread. One request
// is on the link at a time.

#include "device/hid/virtual_link/virtual_link_messages.h"
#include "device/hid/virtual_link/virtual_link_socket.h"

#include <QList>
#include <QSocketNotifier>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace vepe::vlink {

struct LinkEvent
{
    bool arrived = false;
    std::uint32_t device = 0;
    bool ended = false; // the link itself ended (after every device left)
};

class LinkSession
{
public:
    // Events not yet delivered when the session ends the link as flooded.
    static constexpr int kMaxUndeliveredEvents = 1024;

    LinkSession(int replyTimeoutMs, std::function<void(const LinkEvent &)> eventTaken);
    ~LinkSession();
    LinkSession(const LinkSession &) = delete;
    LinkSession &operator=(const LinkSession &) = delete;

    // Connects, agrees on the protocol version and learns the devices present.
    bool connectTo(const QString &socketPath);
    bool isOpen() const
    {
        const std::lock_guard lock(m_mutex);
        return linked();
    }
    void setReplyTimeout(int ms)
    {
        const std::lock_guard lock(m_mutex);
        m_replyTimeoutMs = ms;
    }
    // The caller delivered every event handed on so far.
    void eventsDelivered()
    {
        const std::lock_guard lock(m_mutex);
        m_undelivered = 0;
    }

    std::optional<QList<DeviceEntry>> enumerate();
    std::optional<std::uint32_t> open(std::uint32_t device);
    bool setFeature(std::uint32_t handle, const FeatureReport &report);
    bool getFeature(std::uint32_t handle, FeatureReport &report);
    // The handle is closed before the next request goes out.
    void release(std::uint32_t handle);

    // The generation of a present device: it changes every time the
    // device leaves, so a handle can tell that its device went away.
    std::optional<int> presentGeneration(std::uint32_t device) const;

private:
    struct DeviceRecord
    {
        bool present = false;
        int generation = 0;
    };

    // How long the idle reads rest while a transfer holds the link.
    static constexpr int kIdlePauseMs = 5;

    bool linked() const { return m_stream.isOpen(); }
    std::optional<QList<DeviceEntry>> enumerateDevices();
    std::optional<Frame> request(MessageType type, const QByteArray &payload);
    std::optional<Frame> exchange(MessageType type, const QByteArray &payload);
    template <typename T>
    std::optional<T> parsed(const std::optional<Frame> &reply, std::optional<T> (*parse)(const QByteArray &));
    void closeReleasedHandles();
    bool receive(QDeadlineTimer deadline);
    void readWhileIdle();
    void takeUnsolicited();
    bool takeEvent(const Frame &frame);
    void adoptEnumeration(const QList<DeviceEntry> &devices);
    // false when the device cannot be recorded and the link was ended.
    bool markPresent(std::uint32_t device);
    // false when the device was not present.
    bool markAbsent(std::uint32_t device);
    void drop(const char *reason);

    mutable std::mutex m_mutex;
    int m_replyTimeoutMs;
    std::function<void(const LinkEvent &)> m_eventTaken;
    UnixStream m_stream;
    FrameReader m_reader{Side::Device};
    std::unique_ptr<QSocketNotifier> m_idleReads;
    std::map<std::uint32_t, DeviceRecord> m_devices;
    std::deque<std::uint32_t> m_released;
    int m_undelivered = 0;
    int m_generations = 0;
    bool m_inIdleRead = false;
};

} // namespace vepe::vlink
