#pragma once

// One transfer into the controller's bootloader, run off the main thread:
// an application firmware image, a bootloader image or a configuration
// file, in blocks of 128 bytes. The main thread watches the position; the
// outcome comes back to the job's own thread.

#include "device/bootloader_link.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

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

class FirmwareJob : public QObject
{
    Q_OBJECT
public:
    // presence is kept by the main thread (true while the bootloader is
    // connected) and read by the job after every block.
    FirmwareJob(FirmwareJobSpec spec, HidHandlePtr handle, std::shared_ptr<const std::atomic<bool>> presence,
                QObject *parent = nullptr);
    // Stops a transfer still under way after its current block.
    ~FirmwareJob() override;

    void start();
    FirmwareJobKind kind() const { return m_spec.kind; }
    std::uint32_t size() const { return m_size; }
    std::uint32_t position() const { return m_position.load(std::memory_order_relaxed); }

signals:
    void finished(vepe::FirmwareJobOutcome outcome);

private:
    const FirmwareJobSpec m_spec;
    const std::uint32_t m_size;
    HidHandlePtr m_handle;
    std::shared_ptr<const std::atomic<bool>> m_presence;
    std::atomic<std::uint32_t> m_position{0};
    std::atomic<bool> m_cancel{false};
    std::thread m_thread;
};

} // namespace vepe
