/*
 * Reads a file chosen for transfer and returns either its bytes or the reason it is refused.
 * readFirmwareImageFile builds on readTransferFile and adds the checks of the version trailer; in
 * both, a file with a problem comes back without contents.
 */
#include "update/firmware/firmware_files.h"

#include "base/version_text.h"
#include "update/firmware/firmware_images.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <optional>

namespace vepe {

namespace {

class FirmwareFiles
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareFiles)
public:
    static QString tooLarge(qint64 size) { return tr("файл слишком велик (%1 байт)").arg(size); }
    static QString tooShort() { return tr("это не образ прошивки: нет данных перед версией в последних 4 байтах"); }
    static QString noVersion() { return tr("это не образ прошивки: последние 4 байта не содержат версии"); }
};

} // namespace

TransferFile readTransferFile(const QString &path, qint64 largest)
{
    TransferFile file;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        file.problem = source.errorString();
        return file;
    }
    // Checked before reading, so an oversized file is never loaded into memory.
    if (source.size() > largest) {
        file.problem = FirmwareFiles::tooLarge(source.size());
        return file;
    }
    file.contents = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        // A read that broke off may have left part of the file, which must not be sent.
        file.contents.clear();
        file.problem = source.errorString();
    }
    return file;
}

TransferFile readFirmwareImageFile(const QString &path)
{
    TransferFile file = readTransferFile(path, kLargestFirmwareImage);
    if (!file.problem.isEmpty())
        return file;
    const std::optional<std::uint32_t> version = imageVersion(file.contents);
    // A file of exactly 4 bytes has a readable version but no body, so 5 bytes is the least that
    // passes.
    if (file.contents.size() <= kImageTrailerSize)
        file.problem = FirmwareFiles::tooShort();
    else if (!version || *version == 0 || *version == NoVersion)
        file.problem = FirmwareFiles::noVersion();
    if (!file.problem.isEmpty())
        file.contents.clear();
    return file;
}

} // namespace vepe
