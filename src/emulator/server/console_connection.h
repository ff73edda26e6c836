#pragma once

// One console on the emulator's socket. It must say HELLO first (within
// the greeting time); from then on each request gets its reply, and while
// it is the active console it is told every arrival and removal. Any
// breach of the protocol closes the connection without a reply.

#include "device/hid/virtual_link/virtual_link_protocol.h"
#include "emulator/server/device_roster.h"
#include "emulator/server/report_log.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <map>

class QLocalSocket;

namespace vepe::emu {

class ConsoleConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxOpenHandles = 64;
    // Replies the console has not read yet, beyond which it is dropped.
    static constexpr qint64 kMaxUnsentBytes = 64 * 1024;
    // How long a closing connection may take to hand out its last replies.
    static constexpr int kFlushGraceMs = 1000;

    // Takes the socket over.
    ConsoleConnection(QLocalSocket *socket, DeviceRoster &roster, ReportLog &log, int number, int greetingTimeoutMs,
                      QObject *parent = nullptr);
    ~ConsoleConnection() override;

    QString name() const;
    bool greeted() const { return m_greeted; }
    int openHandles() const { return static_cast<int>(m_handles.size()); }

    void sendEvent(vlink::MessageType type, std::uint32_t device);
    void close(const QString &reason);

signals:
    // HELLO accepted: this console wants the link.
    void greetedNow();
    // The connection is over; the object may be deleted later.
    void finished();

private:
    void readIncoming();
    void handle(const vlink::Frame &frame);
    void hello(const QByteArray &payload);
    void open(const QByteArray &payload);
    void closeHandle(const QByteArray &payload);
    void setFeature(const QByteArray &payload);
    void getFeature(const QByteArray &payload);
    void malformed();
    const DeviceBinding *binding(std::uint32_t handle) const;
    void send(vlink::MessageType type, const QByteArray &payload);
    void reply(vlink::MessageType request, const QByteArray &payload);
    // Closes the connection; with flush the replies already written go
    // out first. A violation gets no reply of its own either way.
    void end(const QString &reason, bool flush);
    void finish();

    QLocalSocket *m_socket;
    DeviceRoster &m_roster;
    ReportLog &m_log;
    int m_number;
    vlink::FrameReader m_reader{vlink::Side::Console};
    QTimer m_greetingTimer;
    bool m_greeted = false;
    bool m_ended = false;
    bool m_finished = false;
    std::map<std::uint32_t, DeviceBinding> m_handles;
    std::uint32_t m_lastHandle = 0;
};

} // namespace vepe::emu
