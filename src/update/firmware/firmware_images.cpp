/*
 * Loads a built-in firmware image from the resources and reads the version from its last four
 * bytes. The image is read anew on each call.
 */
#include "update/firmware/firmware_images.h"

#include "base/numeric.h"

#include <QFile>

namespace vepe {

namespace {

QString resourcePath(FirmwareImage which)
{
    return which == FirmwareImage::Application ? QStringLiteral(":/firmware/UPD")
                                               : QStringLiteral(":/firmware/B_UPD");
}

} // namespace

QByteArray firmwareImage(FirmwareImage which)
{
    QFile file(resourcePath(which));
    // An image that cannot be opened comes back empty, which imageVersion then turns into no
    // version.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::optional<std::uint32_t> imageVersion(const QByteArray &image)
{
    // Keeps the pointer below from starting before the data.
    if (image.size() < kImageTrailerSize)
        return std::nullopt;
    return readLE32(reinterpret_cast<const std::uint8_t *>(image.constData()) + image.size() - kImageTrailerSize);
}

std::optional<std::uint32_t> firmwareImageVersion(FirmwareImage which)
{
    return imageVersion(firmwareImage(which));
}

} // namespace vepe
