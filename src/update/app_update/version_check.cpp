/*
 * Fetches the version document and keeps the newest version it names. start() hands the address to
 * one reused BoundedFetch, whose finished() leads to finish(); that parses the body and emits
 * either checked() or failed(). State is updated before the signal, so slots read the new values.
 */
#include "update/app_update/version_check.h"

#include "update/app_update/bounded_fetch.h"
#include "update/app_update/update_address.h"
#include "update/app_update/version_document.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>

namespace vepe {

namespace {
// Why a check failed; off unless QT_LOGGING_RULES="vepe.update.info=true".
Q_LOGGING_CATEGORY(lcUpdate, "vepe.update", QtWarningMsg)
}

AppVersionCheck::AppVersionCheck(QObject *parent) : QObject(parent) {}

AppVersionCheck::~AppVersionCheck() = default;

bool AppVersionCheck::isRunning() const
{
    return m_fetch && m_fetch->isRunning();
}

void AppVersionCheck::start(const QUrl &documentUrl)
{
    // The network is set up with the first check: a console without an
    // update address never needs it.
    if (!m_fetch) {
        // Created and connected only once, so repeated checks do not make finish() run several
        // times for one result. Both objects belong to this one.
        m_fetch = new BoundedFetch(new QNetworkAccessManager(this), this);
        connect(m_fetch, &BoundedFetch::finished, this, &AppVersionCheck::finish);
    }
    m_url = documentUrl;
    m_failure.clear();
    // The silence limit stays zero: the total time alone bounds a stalled connection.
    FetchLimits limits;
    limits.total = m_timeLimit;
    limits.maxBytes = kLargestDocument;
    m_fetch->start(documentUrl, limits);
}

void AppVersionCheck::finish(bool ok)
{
    if (!ok) {
        // A failure also discards the version an earlier check found. At 0 nothing is offered, and
        // the window shows dashes.
        m_newest = 0;
        m_failure = m_fetch->errorText();
        qCInfo(lcUpdate) << "version check failed:" << m_failure;
        emit failed(m_failure);
        return;
    }
    QString why;
    // A document that arrived intact can still be refused here, and then counts as a failed check
    // with the parser's reason.
    const std::optional<VersionDocument> document =
        parseVersionDocument(m_fetch->body(), QLatin1String(kUpdateProduct), m_url, &why);
    if (!document) {
        m_newest = 0;
        m_failure = why;
        qCInfo(lcUpdate) << "version document refused:" << why;
        emit failed(m_failure);
        return;
    }
    m_newest = document->version;
    qCInfo(lcUpdate) << "newest version" << m_newest;
    emit checked(m_newest);
}

} // namespace vepe
