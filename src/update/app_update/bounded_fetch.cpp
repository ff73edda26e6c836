/*
 * Fetches one address at a time over HTTP, into a sink device or into memory, within limits on
 * size, total time and silence. start() resets the state and sends the request; the reply's
 * signals then bring redirects, headers and data while two timers watch. A run ends in fail() or
 * succeed(), which both call end() to clear m_running and let go of the reply before they emit
 * finished. Handlers check m_running, so a late signal does nothing. A restart or the destructor
 * drops a reply without emitting finished.
 */
#include "update/app_update/bounded_fetch.h"

#include "update/app_update/update_address.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vepe {

BoundedFetch::BoundedFetch(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), m_network(network), m_totalTimer(new QTimer(this)), m_silenceTimer(new QTimer(this))
{
    m_totalTimer->setSingleShot(true);
    m_silenceTimer->setSingleShot(true);
    connect(m_totalTimer, &QTimer::timeout, this, [this] {
        // The limit is counted in milliseconds and shown in seconds with up to three significant
        // digits: 1500 becomes 1.5.
        const double seconds = m_limits.total.count() / 1000.0;
        if (m_received == 0)
            fail(Failure::TimedOut, tr("нет ответа за %1 с").arg(seconds, 0, 'g', 3));
        else
            fail(Failure::TimedOut,
                 tr("нет ответа за %1 с: получено только %2 байт").arg(seconds, 0, 'g', 3).arg(m_received));
    });
    connect(m_silenceTimer, &QTimer::timeout, this, [this] {
        fail(Failure::TimedOut, tr("сервер молчит дольше %1 с").arg(m_limits.silence.count() / 1000.0, 0, 'g', 3));
    });
}

BoundedFetch::~BoundedFetch()
{
    if (m_reply) {
        // Disconnected before the abort, because abort() makes the reply emit finished, which
        // would call onFinished on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void BoundedFetch::start(const QUrl &url, const FetchLimits &limits, QIODevice *sink)
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_limits = limits;
    m_url = url;
    m_sink = sink;
    m_body.clear();
    m_received = 0;
    // -1 means that no length was announced; progress passes it on as it is, and onFinished then
    // skips the length comparison.
    m_announced = -1;
    m_failure = Failure::None;
    m_errorText.clear();
    m_running = true;

    if (!isFetchableUrl(url)) {
        // Queued so that finished is not emitted from inside start(). If cancel() comes first,
        // m_running is already false and this call does nothing.
        QMetaObject::invokeMethod(
            this, [this] { fail(Failure::Address, tr("адрес не http или https: %1").arg(m_url.toDisplayString())); },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    // Redirects are checked one by one (onRedirected).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &BoundedFetch::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &BoundedFetch::onReadyRead);
    connect(m_reply, &QNetworkReply::redirected, this, &BoundedFetch::onRedirected);
    connect(m_reply, &QNetworkReply::finished, this, &BoundedFetch::onFinished);

    // A limit of zero leaves its timer unstarted. The total runs once from here, while take()
    // restarts the silence timer whenever data arrives.
    if (limits.total.count() > 0)
        m_totalTimer->start(limits.total);
    if (limits.silence.count() > 0)
        m_silenceTimer->start(limits.silence);
}

// Emits finished(false) before it returns; without a running fetch it does nothing.
void BoundedFetch::cancel()
{
    if (m_running)
        fail(Failure::Cancelled, tr("отменено"));
}

void BoundedFetch::onRedirected(const QUrl &url)
{
    if (!m_running || !m_reply)
        return;
    // m_url stays the address given to start(), so each hop is compared with the first scheme. A
    // step from http to https is refused as well.
    if (url.scheme().compare(m_url.scheme(), Qt::CaseInsensitive) != 0) {
        fail(Failure::Redirect, tr("перенаправление на другую схему: %1").arg(url.toDisplayString()));
        return;
    }
    // Under the user-verified policy the reply waits for this signal before it follows the
    // redirect.
    emit m_reply->redirectAllowed();
}

void BoundedFetch::onMetaData()
{
    if (!m_running || !m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        // An interim answer, or the redirect (checked in onRedirected).
        if (code < 200 || (code >= 300 && code < 400))
            return;
        // Only 200 is accepted; other successes such as 204 or 206 fail too.
        if (code != 200) {
            fail(Failure::Status, tr("ответ сервера %1").arg(code));
            return;
        }
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) {
        m_announced = length.toLongLong();
        // Refuses an oversized answer by its header, before its body is taken. An answer without a
        // length is bounded by the count in take() alone.
        if (m_announced > m_limits.maxBytes)
            fail(Failure::TooLarge, tr("ответ длиннее %1 байт").arg(m_limits.maxBytes));
    }
}

void BoundedFetch::onReadyRead()
{
    if (!m_running || !m_reply)
        return;
    if (take(m_reply->readAll()))
        emit progress(m_received, m_announced);
}

// Counts a piece of the body and stores it. false means that fail() has already ended the run and
// emitted finished, so the caller must stop there.
bool BoundedFetch::take(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    m_received += bytes.size();
    // Tested before storing: with a limit of 100 and 90 bytes held, a piece of 20 is refused and
    // the sink keeps its 90.
    if (m_received > m_limits.maxBytes) {
        fail(Failure::TooLarge, tr("ответ длиннее %1 байт").arg(m_limits.maxBytes));
        return false;
    }
    if (m_sink) {
        // A short write counts as a failure, since the rest of the piece would be lost.
        if (m_sink->write(bytes) != bytes.size()) {
            fail(Failure::Write, tr("не удалось записать: %1").arg(m_sink->errorString()));
            return false;
        }
    } else {
        m_body.append(bytes);
    }
    if (m_limits.silence.count() > 0)
        m_silenceTimer->start(m_limits.silence);
    return true;
}

void BoundedFetch::onFinished()
{
    if (!m_running || !m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Looked at before the reply's error, because Qt reports HTTP error statuses as errors too and
    // the status gives the clearer message. A 3xx here is a redirect that was not followed.
    if (status.isValid() && status.toInt() != 200) {
        const int code = status.toInt();
        if (code < 200)
            fail(Failure::Network, tr("ответ сервера неполон"));
        else if (code >= 300 && code < 400)
            fail(Failure::Redirect, tr("перенаправление не удалось: %1").arg(m_reply->errorString()));
        else
            fail(Failure::Status, tr("ответ сервера %1").arg(code));
        return;
    }
    if (m_reply->error() == QNetworkReply::TooManyRedirectsError
        || m_reply->error() == QNetworkReply::InsecureRedirectError) {
        fail(Failure::Redirect, m_reply->errorString());
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(Failure::Network, m_reply->errorString());
        return;
    }
    // Takes what is still buffered, so that the comparison with the announced length below sees
    // the whole body.
    if (!take(m_reply->readAll()))
        return;
    if (!status.isValid()) {
        fail(Failure::Status, tr("ответ без статуса HTTP"));
        return;
    }
    if (m_announced >= 0 && m_received != m_announced) {
        fail(Failure::Network, tr("ответ оборван: %1 из %2 байт").arg(m_received).arg(m_announced));
        return;
    }
    succeed();
}

void BoundedFetch::end()
{
    m_running = false;
    m_totalTimer->stop();
    m_silenceTimer->stop();
    if (m_reply) {
        // The member is cleared first, so the handlers and a following start() no longer see this
        // reply.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        if (reply->isRunning()) {
            // Not from within the reply's own signal (a wrong status is seen
            // there): the network layer would report the end twice.
            connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
            // The queued abort makes the reply emit finished, and the connection above then
            // deletes it.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        } else {
            reply->deleteLater();
        }
    }
}

void BoundedFetch::fail(Failure failure, const QString &text)
{
    // The first failure wins; a later one cannot change the reason or emit finished again.
    if (!m_running)
        return;
    m_failure = failure;
    m_errorText = text;
    // Drops the partial body held in memory. Bytes already written to a sink stay there, for its
    // owner to deal with.
    m_body.clear();
    end();
    emit finished(false);
}

void BoundedFetch::succeed()
{
    // Ends the run before the signal, so a slot may call start() again from within finished.
    end();
    emit finished(true);
}

} // namespace vepe
