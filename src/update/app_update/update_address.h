#pragma once

// Where the console looks for newer versions of itself: the address of the
// maker's version document. A build setting gives the default, the
// operator's own setting overrides it; with neither, no check is made.

#include <QString>
#include <QUrl>

namespace vepe {

// The element under the document element that describes this product.
inline constexpr char kUpdateProduct[] = "ZarvoVE-1";
// The document's path when the setting names only a host.
inline constexpr char kVersionDocumentPath[] = "/sites/default/files/version_update.xml";

// The address this build was configured with; empty when none.
QString buildUpdateAddress();

// The document's address for a setting: a full address is taken as it is;
// a bare host name becomes https://host/sites/default/files/version_update.xml.
// Invalid (the check is skipped) for an empty setting, an address without
// a host, or a scheme other than http and https.
QUrl versionDocumentUrl(const QString &setting);

// Only http and https are fetched.
bool isFetchableUrl(const QUrl &url);

} // namespace vepe
