#pragma once

// Writes one session file: it keeps what it is given and commits it in one
// transaction every kCommitIntervalMs, with the commands the console sent
// meanwhile (SentCommandLog, open while the file is). It lives on the
// recorder's thread; a failed commit keeps the rows for the next one and
// says so with failed().

#include "device/mailbox.h"
#include "device/poll_cycle.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace vepe {

struct SessionEvent
{
    qint64 atMs = 0; // since the epoch
    QString kind;    // session::k…Event
    QString name;
    QString value;
    QString asker;
    bool ok = true;
};

using SessionFacts = QList<QPair<QString, QString>>;

class SessionWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCommitIntervalMs = 500;

    explicit SessionWriter(QObject *parent = nullptr);
    ~SessionWriter() override;

    // Creates the file; its times count from startedMs (since the epoch).
    bool open(const QString &path, qint64 startedMs, QString *error);
    bool isOpen() const { return !m_connection.isEmpty(); }
    // Facts replace the ones of the same name.
    void setFacts(const SessionFacts &facts);
    void addSample(const PollSnapshot &values);
    void addEvent(const SessionEvent &event);
    // Writes everything kept so far; false (and failed()) when the file
    // refused it.
    bool commit();
    // Commits and closes the file.
    void close();

    // Runs work on the writer's thread, after the work handed over before
    // it; the hand-over goes through a mailbox that ThreadSanitizer sees.
    void post(std::function<void()> work);

signals:
    // open() failed for the file at path (emitted by openOrSay()).
    void openFailed(const QString &path, const QString &message);
    void failed(const QString &message);
    // A commit went through after failed ones.
    void recovered();

public:
    // Opens the file and writes its first facts, or says openFailed().
    void openOrSay(const QString &path, qint64 startedMs, const SessionFacts &facts);

private:
    Q_INVOKABLE void takeWork();
    bool writeFacts(QSqlDatabase &db);
    bool writeSamples(QSqlDatabase &db);
    bool writeEvents(QSqlDatabase &db);
    void takeSentCommands();

    QString m_connection;
    qint64 m_startedMs = 0;
    SessionFacts m_facts;
    std::vector<PollSnapshot> m_samples;
    std::vector<SessionEvent> m_events;
    QString m_lastError;
    bool m_failing = false;
    QTimer m_commitTimer{this}; // a child: it moves to the recorder's thread with the writer
    Mailbox m_mailbox;
};

} // namespace vepe
