/*
 * Sends one image or configuration file to the bootloader in 128-byte blocks. FirmwareJob posts
 * the work to the controller session, where runSessionFirmwareTransfer calls runFirmwareTransfer;
 * the position and the cancel flag are atomics shared between the two sides. The outcome returns
 * through the request's answer and is emitted as finished().
 */
#include "update/firmware/firmware_job.h"

#include "device/controller.h"
#include "update/firmware/firmware_images.h"

#include <algorithm>
#include <cstring>

namespace vepe {

namespace {

// After each configuration block the bootloader says whether it takes the
// file; either byte 1 is a revision error. A status that cannot be read is
// no refusal: the presence check that follows tells a lost controller.
bool revisionRefused(BootloaderLink &link)
{
    std::array<std::uint8_t, 2> status{};
    return link.readConfigStatus(status) && (status[0] == 1 || status[1] == 1);
}

// A bootloader rewrite has to be announced first; if that fails, startImage is not sent.
bool openTransfer(FirmwareJobKind kind, BootloaderLink &link, std::uint32_t size)
{
    switch (kind) {
    case FirmwareJobKind::Firmware: return link.startImage(size);
    case FirmwareJobKind::Bootloader: return link.announceBootRewrite() && link.startImage(size);
    case FirmwareJobKind::Configuration: return link.startConfiguration(size);
    }
    return false;
}

} // namespace

std::array<std::uint8_t, 128> transferBlock(const QByteArray &source, std::uint32_t index)
{
    std::array<std::uint8_t, 128> block{};
    const qsizetype from = static_cast<qsizetype>(index) * static_cast<qsizetype>(block.size());
    // With 300 source bytes, block 2 starts at 256, takes 44 bytes and leaves 84 zeros. For an
    // image the source includes the trailer, so the last block can carry trailer bytes beyond the
    // announced size.
    if (from < source.size()) {
        const auto n = static_cast<std::size_t>(std::min<qsizetype>(source.size() - from, block.size()));
        std::memcpy(block.data(), source.constData() + from, n);
    }
    return block;
}

std::uint32_t announcedSize(FirmwareJobKind kind, const QByteArray &source)
{
    const auto size = static_cast<std::uint32_t>(source.size());
    if (kind == FirmwareJobKind::Configuration)
        return size;
    constexpr auto trailer = static_cast<std::uint32_t>(kImageTrailerSize);
    // An image of 4 bytes or fewer announces 0 instead of wrapping around.
    return size >= trailer ? size - trailer : 0;
}

FirmwareJobOutcome runFirmwareTransfer(const FirmwareJobSpec &spec, BootloaderLink &link,
                                       std::atomic<std::uint32_t> &position,
                                       const std::function<bool()> &present,
                                       const std::function<bool()> &carryOn)
{
    const std::uint32_t size = announcedSize(spec.kind, spec.source);
    position = 0;
    if (!openTransfer(spec.kind, link, size))
        return FirmwareJobOutcome::WriteFailed;
    // Position ends on a block boundary: 300 bytes take three blocks and leave it at 384. Size 0
    // sends no block and counts as complete.
    for (std::uint32_t index = 0; position < size; ++index) {
        if (!carryOn())
            return FirmwareJobOutcome::Cancelled;
        const std::array<std::uint8_t, 128> block = transferBlock(spec.source, index);
        if (!link.writeBlock(block))
            return FirmwareJobOutcome::WriteFailed;
        position += static_cast<std::uint32_t>(block.size());
        // Asked after each block, the last one included, so a refusal there still wins over
        // completion.
        if (spec.kind == FirmwareJobKind::Configuration && revisionRefused(link)) {
            position = 0;
            link.abandonConfiguration(size);
            return FirmwareJobOutcome::RevisionError;
        }
        // A bootloader that leaves after the last block has received everything, so that is no
        // loss.
        if (!present())
            return position >= size ? FirmwareJobOutcome::Complete : FirmwareJobOutcome::ControllerLost;
    }
    return FirmwareJobOutcome::Complete;
}

FirmwareJobOutcome runSessionFirmwareTransfer(const FirmwareJobSpec &spec, std::atomic<std::uint32_t> &position,
                                              const std::function<bool()> &carryOn)
{
    BootloaderLink link = BootloaderLink::ofSession();
    // The session handles no hot-plug event while the job runs: a device
    // that left shows in its failed block.
    const FirmwareJobOutcome outcome = runFirmwareTransfer(spec, link, position, [] { return true; }, carryOn);
    // A failed write alone does not tell why; only when the device has also gone is it reported as
    // lost.
    if (outcome == FirmwareJobOutcome::WriteFailed && !BootloaderLink::sessionDeviceAttached())
        return FirmwareJobOutcome::ControllerLost;
    return outcome;
}

// m_size is computed from m_spec because spec has been moved from; this relies on m_spec being
// declared before m_size.
FirmwareJob::FirmwareJob(FirmwareJobSpec spec, Controller &controller, QObject *parent)
    : QObject(parent),
      m_spec(std::move(spec)),
      m_size(announcedSize(m_spec.kind, m_spec.source)),
      m_controller(controller)
{
}

FirmwareJob::~FirmwareJob()
{
    cancel();
}

// Only sets a flag, which the transfer reads before its next block; a block already being written
// is not interrupted.
void FirmwareJob::cancel()
{
    m_progress->cancel = true;
}

void FirmwareJob::start()
{
    // An object carries out one transfer; a second start() does nothing, even after the first has
    // finished.
    if (m_started)
        return;
    m_started = true;
    // The work captures copies of the spec and of the shared pointer, not this, so it can go on
    // after the object is destroyed.
    m_controller.request(
        this,
        [spec = m_spec, progress = m_progress] {
            return runSessionFirmwareTransfer(spec, progress->position, [progress] { return !progress->cancel.load(); });
        },
        [this](FirmwareJobOutcome outcome) { emit finished(outcome); });
}

} // namespace vepe
