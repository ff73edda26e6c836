/*
 * Turns a device snapshot into pairs of name and text for the session file. How much it gives
 * depends on the connection: nothing when disconnected, otherwise the serial number, the versions
 * and the demo flag, and the model, pump type and connected info only while connected() holds.
 */
#include "recorder/session_facts.h"

#include "base/version_text.h"
#include "recorder/session_file.h"

#include <QByteArray>

namespace vepe {

SessionFacts controllerFacts(const DeviceSnapshot &device)
{
    if (device.connection == ConnectionState::Disconnected)
        return {};
    const auto fact = [](const char *name, const QString &value) {
        return QPair<QString, QString>(QString::fromLatin1(name), value);
    };
    SessionFacts facts{
        fact(session::kSerialNumber, QString::number(device.serialNumber)),
        fact(session::kFirmwareVersion, versionDotted(device.firmwareVersion)),
        fact(session::kBootVersion, versionDotted(device.bootVersion)),
        fact(session::kDemo, device.demo ? QStringLiteral("1") : QStringLiteral("0")),
    };
    if (device.connected())
        facts << fact(session::kModel, QStringLiteral("%1 %2").arg(device.model.Model).arg(device.model.Brand))
              << fact(session::kPumpType, QString::number(device.pumpType))
              << fact(session::kConnectedInfo, hexBytes(device.connectedInfo.data(), device.connectedInfo.size()));
    return facts;
}

// Lowercase digits with a space between bytes: 0, 10 and 255 give "00 0a ff". A size of 0 gives an
// empty text.
QString hexBytes(const std::uint8_t *data, std::size_t size)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).toHex(' '));
}

} // namespace vepe
