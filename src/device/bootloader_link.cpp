/*
 * Sends the bootloader's transfer commands and data blocks and reads its status words, all over
 * one device handle. A link keeps the handle it was built with, and the methods report failure as
 * false and leave retries and the order of calls to the caller.
 */
#include "device/bootloader_link.h"

#include "base/numeric.h"
#include "device/command_request.h"
#include "device/device_state.h"

#include <algorithm>
#include <cstring>

namespace vepe {

// The link does not follow the session: once another device is opened there, a new link has to be
// taken.
BootloaderLink BootloaderLink::ofSession()
{
    return BootloaderLink(deviceContext().DeviceHandle);
}

bool BootloaderLink::sessionDeviceAttached()
{
    const DeviceContext &ctx = deviceContext();
    if (!ctx.hid)
        return false;
    // The bootloader's path is preferred while that device is marked present; the bus is then
    // listed afresh and searched for exactly this path.
    const QString &path = ctx.BootDevice.Present ? ctx.BootDevice.Path : ctx.AppDevice.Path;
    const QList<HidInterfaceInfo> attached = ctx.hid->enumerate();
    return std::any_of(attached.begin(), attached.end(),
                       [&path](const HidInterfaceInfo &info) { return info.path == path; });
}

bool BootloaderLink::sendSize(const CommandDef &command, std::uint32_t size)
{
    // The commands passed in are sent as long requests with a Dword layout, so the size starts at
    // d0.
    TDeviceRequest request = requestFor(command);
    putLongDword(request, 0, size);
    return sendCommandOn(m_handle, command, request);
}

bool BootloaderLink::startImage(std::uint32_t size) { return sendSize(cmd::BootStartImage, size); }
bool BootloaderLink::startConfiguration(std::uint32_t size) { return sendSize(cmd::BootStartConfigFile, size); }
bool BootloaderLink::abandonConfiguration(std::uint32_t size) { return sendSize(cmd::BootAbandonConfigFile, size); }

bool BootloaderLink::announceBootRewrite()
{
    return sendCommandOn(m_handle, cmd::BootPrepareBootRewrite, requestFor(cmd::BootPrepareBootRewrite));
}

bool BootloaderLink::writeBlock(BootBlock block)
{
    // The invalid handle sends nothing; that is no success here.
    return m_handle && WriteRawBlocks(m_handle, block.data(), static_cast<std::uint32_t>(block.size()));
}

bool BootloaderLink::readConfigStatus(std::array<std::uint8_t, 2> &status)
{
    // Read into a local first, so status keeps its old content when the read fails.
    std::array<std::uint8_t, cmd::kConfigBlockStatusLength> answer{};
    if (!m_handle || !ReadAnswer(m_handle, answer.data(), answer.size()))
        return false;
    status = answer;
    return true;
}

bool BootloaderLink::readStatus(std::uint32_t &word)
{
    std::uint8_t answer[cmd::kBootStatusLength];
    if (!m_handle || !ReadAnswer(m_handle, answer, sizeof answer))
        return false;
    word = readLE32(answer);
    return true;
}

bool BootloaderLink::readyAfterRewrite()
{
    // A failed read counts as not ready, just like the marker word itself.
    std::uint32_t word = cmd::kBootNotReady;
    return readStatus(word) && word != cmd::kBootNotReady;
}

} // namespace vepe
