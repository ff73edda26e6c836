// The version document the console fetches from the maker's address:
// whatever a server, or someone between it and the console, sends.
//
// Properties: the reader gives a document or says why not; a document has
// a version from 1 on; a package the reader lets through has an http(s)
// address with a host, a size within the limit, a 32-byte SHA-256 and a
// 64-byte signature, and the package chosen for an update is always one of
// those.

#include "fuzz_support.h"
#include "update/app_update/version_document.h"

using namespace vepe;

namespace {

bool usable(const UpdatePackage &p)
{
    const QString scheme = p.url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !p.url.host().isEmpty()
        && p.size > 0 && p.sha256.size() == 32 && p.signature.size() == 64;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    static const QUrl address(QStringLiteral("https://updates.example.org/files/version_update.xml"));
    QString error;
    const std::optional<VersionDocument> document =
        parseVersionDocument(fuzz::bytesOf(data, size), QStringLiteral("ZarvoVE-1"), address, &error);
    VEPE_FUZZ_CHECK(document.has_value() || !error.isEmpty());
    if (!document)
        return 0;
    VEPE_FUZZ_CHECK(document->version != 0);
    for (const UpdatePackage &p : document->packages)
        VEPE_FUZZ_CHECK(!p.problem.isEmpty() || usable(p));
    const std::optional<UpdatePackage> chosen =
        choosePackage(*document, QStringLiteral("linux"), QStringLiteral("x86_64"), QStringLiteral("deb"));
    if (chosen)
        VEPE_FUZZ_CHECK(chosen->problem.isEmpty() && usable(*chosen));
    return 0;
}
