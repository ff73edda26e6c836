/*
 * Turns the address setting into a URL that may be fetched, or an invalid one, with the same test
 * the updater's command line has to pass.
 */
#include "update/app_update/update_address.h"

namespace vepe {

bool isFetchableUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

QUrl versionDocumentUrl(const QString &setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url;
    if (text.contains(QLatin1String("://"))) {
        url = QUrl(text, QUrl::StrictMode);
    } else {
        // A host (with a port, perhaps) and nothing else: the secure form.
        url.setScheme(QStringLiteral("https"));
        // QUrl would read the "host" of "host:8443" as a scheme, so text without "://" is set as
        // the authority, which keeps the port.
        url.setAuthority(text, QUrl::StrictMode);
        url.setPath(QLatin1String(kVersionDocumentPath));
    }
    return isFetchableUrl(url) ? url : QUrl();
}

} // namespace vepe
