#pragma once

// Files an operator hands over to the bootloader: a firmware image (an
// application or a bootloader, as the built-in ones: the body and its 4-byte
// version trailer) or a configuration file. Each is read and checked whole
// before anything is sent.

#include <QByteArray>
#include <QString>

namespace vepe {

// A configuration file is a few kilobytes; anything near this is not one.
inline constexpr qint64 kLargestConfigurationFile = 16 * 1024 * 1024;
// No controller's flash holds more than this.
inline constexpr qint64 kLargestFirmwareImage = 1024 * 1024;

struct TransferFile
{
    QByteArray contents;
    QString problem; // why it cannot be sent; empty when it can
};

// The file at path whole, when it reads and holds at most largest bytes.
TransferFile readTransferFile(const QString &path, qint64 largest);

// A firmware image from path: readable, with a body before its trailer and a
// version in the trailer (neither all zeros nor all ones).
TransferFile readFirmwareImageFile(const QString &path);

} // namespace vepe
