#pragma once

// The maker's version document. The console reads the newest version of
// its product; the updater also reads the packages offered for it:
//
//   <updates>
//     <ZarvoVE-1>
//       <version>17039367</version>
//       <package os="linux" arch="x86_64" format="tar.gz" url="..."
//                size="..." sha256="..." signature="..."/>
//     </ZarvoVE-1>
//   </updates>
//
// docs/updates.md describes it for whoever publishes an update.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace vepe {

struct UpdatePackage
{
    QString os;
    QString arch;
    QString format;      // "tar.gz" or "deb"
    QUrl url;            // resolved against the document's address
    qint64 size = -1;
    QByteArray sha256;   // 32 bytes
    QByteArray signature; // Ed25519 over the package's manifest (product, version, size, SHA-256), 64 bytes
    // Why the element cannot be used; empty when it can.
    QString problem;
};

struct VersionDocument
{
    std::uint32_t version = 0;
    QList<UpdatePackage> packages;
};

// A version in the document's packed decimal form ("17039366" is 1.4.0.6):
// digits only, from 1 to 0xFFFFFFFF.
std::optional<std::uint32_t> parseVersionNumber(const QString &text);

// The document element's child element named product and its "version";
// none when the document is not well-formed XML or has no usable version
// (error, when given, says why). Packages with a problem are kept, marked.
std::optional<VersionDocument> parseVersionDocument(const QByteArray &text, const QString &product,
                                                    const QUrl &documentUrl, QString *error = nullptr);

// The first package for this os, architecture and format; none when there
// is none or it has a problem (error says which).
std::optional<UpdatePackage> choosePackage(const VersionDocument &document, const QString &os,
                                           const QString &arch, const QString &format,
                                           QString *error = nullptr);

} // namespace vepe
