/*
 * Collects the bootloader's data reports into blocks and finishes a transfer once its announced
 * size has arrived. Each full block is counted and, for a configuration, answered with a status;
 * completion then stores the data by kind and starts the application after firmware. The failBlock
 * and vanishAfterBlock settings make a chosen block fail or the device disappear.
 */
#include "emulator/command_handlers.h"

#include "base/numeric.h"
#include "device/command_catalogue.h"

namespace vepe::emu {

namespace {

using Transfer = BootloaderState::Transfer;

constexpr int kReportDataBytes = kFeatureReportSize - 1;

// The revision check of a configuration file, made on its first block.
bool revisionAccepted(const BootloaderState &boot)
{
    // The cast matters where char is signed: a revision byte of 0x90 would otherwise compare as
    // -112 and be refused.
    return boot.blocks.isEmpty() || static_cast<std::uint8_t>(boot.blocks.at(0)) >= boot.minimumConfigRevision;
}

void takeConfigurationBlock(CommandContext &context)
{
    BootloaderState &boot = context.state.boot;
    std::uint8_t status[cmd::kConfigBlockStatusLength] = {0, 0};
    // The count already includes the current block, so 1 means the first. With a minimum of 3, a
    // first byte of 2 sets status 1 and closes the transfer, which also keeps the caller from
    // completing it.
    if (boot.blocksReceived == 1 && !revisionAccepted(boot)) {
        status[0] = 1;
        boot.transfer = Transfer::None; // the host abandons it with 8
    }
    context.answer.addBytes(status, sizeof status);
}

} // namespace

bool takeBootloaderData(CommandContext &context, const FeatureReport &report)
{
    BootloaderState &boot = context.state.boot;
    const bool firstOfBlock = boot.blocks.size() % cmd::kBootBlockSize == 0;
    // Block numbers count from 0: failBlock 2 refuses the first report of the third block. Nothing
    // is stored, so a repeated report meets the same refusal.
    if (firstOfBlock && boot.blocksReceived == boot.failBlock)
        return false;
    // The report's first byte is not block data and is skipped.
    boot.blocks.append(reinterpret_cast<const char *>(report.data()) + 1, kReportDataBytes);
    if (boot.blocks.size() % cmd::kBootBlockSize != 0)
        return true;

    ++boot.blocksReceived;
    if (boot.transfer == Transfer::Configuration)
        takeConfigurationBlock(context);
    // Checked before completion, so vanishing after the last block leaves the transfer unfinished.
    if (boot.blocksReceived - 1 == boot.vanishAfterBlock) {
        boot.transfer = Transfer::None;
        context.vanish();
        return true;
    }
    if (boot.transfer != Transfer::None && static_cast<std::uint32_t>(boot.blocks.size()) >= boot.announced)
        completeBootloaderTransfer(context);
    return true;
}

void completeBootloaderTransfer(CommandContext &context)
{
    ControllerState &s = context.state;
    BootloaderState &boot = s.boot;
    // Data arrives in whole blocks and may run past the announced size. With 1000 announced and
    // 1024 held, the first 1000 bytes are the data and bytes 1000 to 1003 the trailer. If fewer
    // than 4 bytes follow, the old version is kept.
    const QByteArray data = boot.blocks.left(boot.announced);
    // The image's version trailer follows its announced bytes in the last block.
    const QByteArray trailer = boot.blocks.mid(boot.announced, 4);
    const auto trailerVersion = [&trailer](std::uint32_t otherwise) {
        return trailer.size() == 4 ? readLE32(reinterpret_cast<const std::uint8_t *>(trailer.constData()))
                                   : otherwise;
    };
    const Transfer finished = boot.transfer;
    // Closed before the result is handled, so the same transfer cannot complete twice.
    boot.transfer = Transfer::None;
    switch (finished) {
    case Transfer::Firmware:
        boot.firmwareReceived = data;
        boot.lastImageBlocks = boot.blocks;
        ++boot.imagesReceived;
        // Set before the application starts, so it comes up with the new version.
        s.firmwareVersion = trailerVersion(s.firmwareVersion);
        context.startApplication();
        break;
    case Transfer::Bootloader:
        boot.bootloaderReceived = data;
        boot.lastImageBlocks = boot.blocks;
        ++boot.imagesReceived;
        s.bootVersion = trailerVersion(s.bootVersion);
        boot.busyReadsLeft = boot.busyReadsAfterRewrite;
        break;
    case Transfer::Configuration: boot.configurationReceived = data; break;
    case Transfer::None: break;
    }
}

} // namespace vepe::emu
