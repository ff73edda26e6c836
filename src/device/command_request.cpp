/*
 * Turns a catalogue command into a request, sends it through the transport its sender names, and
 * reads the answer back. A caller starts with requestFor, fills Data through the put helpers, then
 * passes both command and request to sendCommand or queryCommand. queryCommand sends through
 * sendCommand, which checks the device state, delegates to sendCommandOn and logs the outcome.
 * Calling sendCommandOn directly skips both the state check and the log.
 */
#include "device/command_request.h"

#include "device/device_state.h"
#include "device/sent_command_log.h"

#include <QDateTime>
#include <QStringList>

#include <cstring>
#include <vector>

namespace vepe {

namespace {

// The values of a request as its layout reads them, for people.
QString requestValues(const CommandDef &command, const TDeviceRequest &request)
{
    const auto &d = request.Data;
    const bool isShort = command.sender == Sender::Short;
    // Indexes count Data entries, not values. A short word spans two entries, so 0x34, 0x12 reads
    // as 0x1234; a long word is one entry.
    const auto word = [&](int at) { return isShort ? unsigned(d[at] & 0xFF) | unsigned(d[at + 1] & 0xFF) << 8 : unsigned(d[at]); };
    const auto dword = [&](int at) { return isShort ? word(at) | word(at + 2) << 16 : word(at) | word(at + 1) << 16; };
    const int dwordStep = isShort ? 4 : 2;
    QStringList values;
    switch (command.layout) {
    case RequestLayout::None:
    // Framed data does not travel in the request, so there is nothing in Data to show.
    case RequestLayout::Framed4:
        break;
    case RequestLayout::Byte:
        values << QString::number(d[0] & 0xFF);
        break;
    case RequestLayout::Word:
        values << QString::number(word(0));
        break;
    case RequestLayout::WordFlag:
        values << QString::number(word(0)) << QString::number(d[isShort ? 2 : 1] & 0xFF);
        break;
    case RequestLayout::Dword:
        values << QString::number(dword(0));
        break;
    case RequestLayout::TwoDwords:
        values << QString::number(dword(0)) << QString::number(dword(dwordStep));
        break;
    case RequestLayout::Words:
        for (int i = 0; i < command.wordCount; ++i)
            values << QString::number(d[i]);
        break;
    }
    return values.join(QLatin1Char(' '));
}

void logSent(const CommandDef &command, const TDeviceRequest &request, bool ok)
{
    // Checked first so that no text is built for a command that will not be logged.
    if (!SentCommandLog::isOpen() || !SentCommandLog::changesController(command))
        return;
    SentCommandLog::add({QDateTime::currentMSecsSinceEpoch(), QString::fromLatin1(command.name),
                         requestValues(command, request), CommandAskerScope::current(), ok});
}

} // namespace

TDeviceRequest requestFor(const CommandDef &command)
{
    TDeviceRequest request;
    request.Group = command.group;
    request.Code = command.code;
    return request;
}

void putShortWord(TDeviceRequest &request, int dataByte, std::uint16_t value)
{
    // 0x1234 at dataByte 0 gives Data[0] = 0x34 and Data[1] = 0x12.
    request.Data[dataByte] = value & 0xFF;
    request.Data[dataByte + 1] = value >> 8;
}

void putShortDword(TDeviceRequest &request, int dataByte, std::uint32_t value)
{
    putShortWord(request, dataByte, static_cast<std::uint16_t>(value & 0xFFFF));
    putShortWord(request, dataByte + 2, static_cast<std::uint16_t>(value >> 16));
}

void putLongDword(TDeviceRequest &request, int word, std::uint32_t value)
{
    request.Data[word] = static_cast<std::uint16_t>(value & 0xFFFF);
    request.Data[word + 1] = static_cast<std::uint16_t>(value >> 16);
}

bool sendCommand(const CommandDef &command, const TDeviceRequest &request)
{
    // A request refused here never reaches logSent, whereas one the transport fails to send is
    // logged with ok false.
    const DeviceContext &ctx = deviceContext();
    // A window's timer may still run while the controller is in its
    // bootloader: the application's requests are not for it.
    if (ctx.BootDevice.Present && !ctx.AppDevice.Present && !cmd::answeredByBootloader(command))
        return false;
    const bool sent = sendCommandOn(ctx.DeviceHandle, command, request);
    logSent(command, request, sent);
    return sent;
}

bool sendCommandOn(const HidHandlePtr &handle, const CommandDef &command, const TDeviceRequest &request)
{
    switch (command.sender) {
    case Sender::Short:
        return SendShortRequest(handle, request);
    case Sender::Long:
        return SendLongRequest(handle, request);
    case Sender::Framed:
        break;
    }
    return false; // framed data goes through WriteFramedBlocks
}

bool queryCommand(const CommandDef &command, const TDeviceRequest &request, void *destination,
                  std::uint32_t n)
{
    if (!sendCommand(command, request))
        return false;
    // Read into a copy so that a read failing half-way leaves the caller's
    // variables as they were.
    std::uint8_t small[128];
    std::vector<std::uint8_t> large;
    std::uint8_t *buffer = small;
    // Exactly 128 bytes still fit the stack buffer; only longer answers allocate.
    if (n > sizeof small) {
        large.resize(n);
        buffer = large.data();
    }
    // Seeding the copy means that a byte ReadAnswer leaves unwritten goes back to the caller
    // unchanged. The test on n keeps memcpy from seeing a null destination when no bytes are
    // wanted.
    if (n > 0)
        std::memcpy(buffer, destination, n);
    if (!ReadAnswer(deviceContext().DeviceHandle, buffer, n))
        return false;
    if (n > 0)
        std::memcpy(destination, buffer, n);
    return true;
}

bool queryCommand(const CommandDef &command, const TDeviceRequest &request, void *destination)
{
    // The length comes from the catalogue, so destination must have room for answerLength bytes.
    return queryCommand(command, request, destination, command.answerLength);
}

} // namespace vepe
