#pragma once

// Writing a whole file or none: the bytes go to a temporary file beside the
// target, which replaces the target only when every byte was written.
//
// Every writer of this program names its temporary files alike:
// "<target's name>.vepe-XXXXXX" (six letters or digits), created afresh
// beside the target and locked (flock) by the writer as long as it writes.
// A writer killed half-way (SIGKILL, a power loss) leaves its temporary
// file behind; the next write into the same folder removes it. A temporary
// file is only removed when nobody holds its lock (the kernel drops the
// lock of a process that died) and it has not been touched for
// kStaleTemporaryAge: a writer that has just created its file and not yet
// locked it is thereby never robbed of it. Files of other names, folders
// and links are never touched.

#include <QByteArray>
#include <QString>

#include <chrono>

namespace vepe {

inline constexpr std::chrono::seconds kStaleTemporaryAge{60};

// On failure the target keeps what it held, and error (when given) says why.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

// Removes the stale temporary files of this program's writers in folder
// (see above); returns how many it removed. Every writer calls it.
int removeStaleTemporaries(const QString &folder, std::chrono::seconds olderThan = kStaleTemporaryAge);

// Whether name has the form of one of those temporary files.
bool isTemporaryFileName(const QString &name);

// A temporary file beside target for a writer that must hand a file name
// to a library (which then writes it by name): created, locked and its
// folder cleaned up when constructed, removed when destroyed unless
// commit() put it in the target's place.
class TemporaryBeside
{
public:
    explicit TemporaryBeside(const QString &target);
    ~TemporaryBeside();
    TemporaryBeside(const TemporaryBeside &) = delete;
    TemporaryBeside &operator=(const TemporaryBeside &) = delete;

    bool isValid() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // Why the file could not be made, written or committed.
    QString errorString() const { return m_error; }

    // Appends data through the writer's own handle.
    bool write(const QByteArray &data);
    // The file's bytes to the disc, then the file in the target's place
    // (a link as target: the file it points to). False with errorString().
    bool commit();

private:
    QString m_target;
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_committed = false;
};

} // namespace vepe
