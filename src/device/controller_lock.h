#pragma once

// One program per controller: a lock file per controller, keyed by its
// serial number or by the node it sits on, in $XDG_RUNTIME_DIR (the temporary
// folder when that is not set). The file holds the process id and the
// program's name, so that a second program can say who has the controller
// instead of interleaving its requests with the first one's. A lock whose
// process is gone (killed, crashed) is taken over.

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

#include <cstdint>
#include <optional>

namespace vepe {

class ControllerLock
{
    Q_DECLARE_TR_FUNCTIONS(ControllerLock)
public:
    // The program that holds a lock.
    struct Holder
    {
        qint64 pid = 0;
        QString program;
        QString host;
    };

    static QString keyForSerial(std::uint32_t serial);
    // A hidraw node, or the socket of a virtual link.
    static QString keyForNode(const QString &node);
    // $XDG_RUNTIME_DIR, or the temporary folder.
    static QString defaultFolder();

    explicit ControllerLock(const QString &key, const QString &folder = defaultFolder());
    // Releases the lock when held.
    ~ControllerLock() = default;
    ControllerLock(const ControllerLock &) = delete;
    ControllerLock &operator=(const ControllerLock &) = delete;

    // Takes the lock at once, or fails without waiting: false when another
    // live process holds it (see holder()) or the file cannot be written.
    bool tryLock();
    bool isLocked() const { return m_file.isLocked(); }
    void unlock() { m_file.unlock(); }

    QString key() const { return m_key; }
    QString filePath() const { return m_path; }
    // Who holds the lock now; nothing when nobody does or the file cannot
    // be read.
    std::optional<Holder> holder() const;
    // Why tryLock() failed, in the interface language: who holds the
    // controller, or why the lock file could not be made.
    QString refusal() const;

private:
    QString m_key;
    QString m_path;
    QLockFile m_file;
    QLockFile::LockError m_error = QLockFile::NoError;
};

} // namespace vepe
