#pragma once

// One HTTP(S) GET that cannot run away: a time limit for the whole request
// and one for a silent connection, a largest body, redirects only within
// the same scheme (at most five), and nothing but status 200 accepted.
// Every way it can end is a failure with a reason, reported once through
// finished().

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace vepe {

struct FetchLimits
{
    // The whole request, from start to the last byte, however steadily the
    // bytes come; zero: no limit.
    std::chrono::milliseconds total{0};
    // The longest wait for the next byte; zero: no limit.
    std::chrono::milliseconds silence{0};
    // A longer body (announced or received) fails the request.
    qint64 maxBytes = 0;
    int maxRedirects = 5;
};

class BoundedFetch : public QObject
{
    Q_OBJECT
public:
    enum class Failure {
        None,
        Address,   // not an http or https address
        Network,   // the connection failed or broke off
        Status,    // an answer other than 200
        Redirect,  // sent to another scheme, or too often
        TooLarge,  // more than maxBytes
        TimedOut,  // past one of the time limits
        Cancelled, // cancel()
        Write,     // the sink refused the bytes
    };
    Q_ENUM(Failure)

    explicit BoundedFetch(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~BoundedFetch() override;

    // Starts the request. With a sink the body is written there as it
    // arrives; without one it is kept for body(). finished() always comes
    // later, never from within start().
    void start(const QUrl &url, const FetchLimits &limits, QIODevice *sink = nullptr);
    void cancel();

    bool isRunning() const { return m_running; }
    QByteArray body() const { return m_body; }
    qint64 received() const { return m_received; }
    Failure failure() const { return m_failure; }
    // What went wrong, for a person to read; empty after success.
    QString errorText() const { return m_errorText; }

signals:
    // total is -1 while the server has not said.
    void progress(qint64 received, qint64 total);
    void finished(bool ok);

private:
    void onMetaData();
    void onReadyRead();
    void onRedirected(const QUrl &url);
    void onFinished();
    bool take(const QByteArray &bytes);
    void fail(Failure failure, const QString &text);
    void succeed();
    void end();

    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QIODevice *m_sink = nullptr;
    QTimer *m_totalTimer;
    QTimer *m_silenceTimer;
    FetchLimits m_limits;
    QUrl m_url;
    QByteArray m_body;
    qint64 m_received = 0;
    qint64 m_announced = -1;
    bool m_running = false;
    Failure m_failure = Failure::None;
    QString m_errorText;
};

} // namespace vepe
