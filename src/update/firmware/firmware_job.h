#pragma once

// One transfer into the controller's bootloader, run as one job on the
// controller session: an application firmware image, a bootloader image or
// a configuration file, in blocks of 128 bytes. No other request reaches
// the controller between its blocks. The window watches the position; the
// outcome comes back on the window's thread.

#include "device/bootloader_link.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace vepe {

enum class FirmwareJobKind { Firmware, Bootloader, Configuration };

enum class FirmwareJobOutcome {
    Complete,       // every block went out
    WriteFailed,    // a block was refused: the transfer stopped there
    ControllerLost, // the bootloader left the bus during the transfer
    RevisionError,  // the bootloader refused the configuration file
    Cancelled,      // the console is closing
};

// Block index of a transfer source: 128 bytes from index x 128; zeros
// after the source's end.
std::array<std::uint8_t, 128> transferBlock(const QByteArray &source, std::uint32_t index);
// Bytes announced to the bootloader: an image without its 4-byte version
// trailer, a configuration file whole.
std::uint32_t announcedSize(FirmwareJobKind kind, const QByteArray &source);

struct FirmwareJobSpec
{
    FirmwareJobKind kind = FirmwareJobKind::Firmware;
    // An image with its trailer, or the configuration file.
    QByteArray source;
};

// The transfer itself, on the calling thread: the commands that open it,
// then the blocks until the announced size is covered. present says
// whether the bootloader is still on the bus; carryOn is asked before
// every block. position grows by whole blocks.
FirmwareJobOutcome runFirmwareTransfer(const FirmwareJobSpec &spec, BootloaderLink &link,
                                       std::atomic<std::uint32_t> &position,
                                       const std::function<bool()> &present,
                                       const std::function<bool()> &carryOn);

class Controller;

// The transfer as a job of the session running on the calling thread, on
// the device it has open: a block that fails on a device no longer on the
// bus is a lost controller.
FirmwareJobOutcome runSessionFirmwareTransfer(const FirmwareJobSpec &spec, std::atomic<std::uint32_t> &position,
                                              const std::function<bool()> &carryOn);

class FirmwareJob : public QObject
{
    Q_OBJECT
public:
    FirmwareJob(FirmwareJobSpec spec, Controller &controller, QObject *parent = nullptr);
    // Stops a transfer still under way after its current block; its
    // outcome is no longer reported.
    ~FirmwareJob() override;

    void start();
    // Stops the transfer after the block under way; finished() still comes,
    // Cancelled unless that block was the last.
    void cancel();
    FirmwareJobKind kind() const { return m_spec.kind; }
    std::uint32_t size() const { return m_size; }
    std::uint32_t position() const { return m_progress->position.load(std::memory_order_relaxed); }

signals:
    void finished(vepe::FirmwareJobOutcome outcome);

private:
    // Shared with the job on the session, which may outlive this object.
    struct Progress
    {
        std::atomic<std::uint32_t> position{0};
        std::atomic<bool> cancel{false};
    };

    const FirmwareJobSpec m_spec;
    const std::uint32_t m_size;
    Controller &m_controller;
    std::shared_ptr<Progress> m_progress = std::make_shared<Progress>();
    bool m_started = false;
};

} // namespace vepe
