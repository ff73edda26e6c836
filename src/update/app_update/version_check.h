#pragma once

// The console's check for a newer version of itself: one background GET of
// the maker's version document at start-up. The newest version stays 0
// until a check succeeds; a failed check (no address, no network, a wrong
// status, a redirect to another scheme, a body too large, a malformed
// document, no answer in time) changes nothing and shows nothing.

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>


namespace vepe {

class BoundedFetch;

class AppVersionCheck : public QObject
{
    Q_OBJECT
public:
    // The whole request, connection included.
    static constexpr std::chrono::milliseconds kTimeLimit{10000};
    // The document is a few hundred bytes.
    static constexpr qint64 kLargestDocument = 64 * 1024;

    explicit AppVersionCheck(QObject *parent = nullptr);
    ~AppVersionCheck() override;

    // Fetches the document; an invalid address fetches nothing and only
    // reports the failure. A check under way is abandoned.
    void start(const QUrl &documentUrl);
    bool isRunning() const;

    // The newest version of the last check that succeeded; 0 before.
    std::uint32_t newestVersion() const { return m_newest; }
    // The address of the last check started (passed on to the updater).
    QUrl documentUrl() const { return m_url; }
    // Why the last check failed; empty after success.
    QString failureText() const { return m_failure; }

    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

signals:
    // The document said which version is the newest.
    void checked(std::uint32_t newest);
    void failed(const QString &reason);

private:
    void finish(bool ok);

    BoundedFetch *m_fetch = nullptr;
    QUrl m_url;
    std::uint32_t m_newest = 0;
    QString m_failure;
    std::chrono::milliseconds m_timeLimit = kTimeLimit;
};

} // namespace vepe
