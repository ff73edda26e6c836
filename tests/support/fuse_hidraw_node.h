#pragma once

// A hidraw node for tests without a kernel HID device: a FUSE filesystem
// with one file that answers the hidraw ioctls the console uses from a
// HidPeer. It is mounted in a temporary folder, served from a thread of its
// own and unmounted when the object goes. Faults that real devices show can
// be switched on.
//
// The peer is called on the serving thread while the caller waits in its
// ioctl, so calls to it never overlap. Like the controller, the node has no
// numbered reports: a transfer for a report id other than 0 is stalled.

#include "emulator/hid_peer.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <memory>

namespace vepe::test {

struct HidrawNodeFaults
{
    int getAnswerBytes = kFeatureReportSize; // fewer: a GET answers short
    int getDelayMs = 0;                      // each GET waits this long first
    int getErrno = 0;                        // each GET fails with this error
    int setErrno = 0;                        // each SET fails with this error
    int interruptions = 0;                   // the next this many transfers fail with EINTR
    int refusedOpens = 0;                    // the next this many opens fail with openErrno
    int openErrno = EACCES;
    bool vanished = false; // the node is gone from its folder; the info ioctls fail with ENODEV

    // The device has left: the node is gone and every call fails with ENODEV.
    static HidrawNodeFaults removed()
    {
        HidrawNodeFaults faults;
        faults.getErrno = faults.setErrno = ENODEV;
        faults.vanished = true;
        return faults;
    }
};

struct HidrawNodeIdentity
{
    std::uint16_t vendorId = 0x03EB;
    std::uint16_t productId = 0x6305;
    QByteArray reportDescriptor;
};

class FuseHidrawNode
{
public:
    // An empty report descriptor stands for the controller's.
    explicit FuseHidrawNode(std::shared_ptr<emu::HidPeer> peer, HidrawNodeIdentity identity = {});
    ~FuseHidrawNode();
    FuseHidrawNode(const FuseHidrawNode &) = delete;
    FuseHidrawNode &operator=(const FuseHidrawNode &) = delete;

    // Empty once mounted; otherwise what went wrong.
    QString error() const;
    QString path() const;

    void setFaults(const HidrawNodeFaults &faults);

    // What reached the node.
    int ioctls() const; // every ioctl, failed and interrupted ones included
    int opens() const;  // every open, refused ones included
    // The bytes of each SET as they arrived, whatever their length.
    QList<QByteArray> setPayloads() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace vepe::test
