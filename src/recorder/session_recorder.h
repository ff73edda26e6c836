#pragma once

// The session recorder: while it records, every poll snapshot, every
// change of the connection, the alarm's protection flags whenever they
// change and every command the console sends that changes the controller
// go to a session file (session_file.h) in its folder, named by the
// controller's serial number and the time the recording began. The file is
// written on a thread of the recorder's own; nothing here ever talks to the
// controller. The console feeds it from the controller's snapshots and the
// alarm's reads, and shows what it says.

#include "device/device_records.h"
#include "device/device_snapshot.h"
#include "device/poll_cycle.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <optional>

namespace vepe {

class SessionWriter;

class SessionRecorder : public QObject
{
    Q_OBJECT
public:
    // folder: where the session files go (made when missing);
    // consoleVersion: a fact of every file.
    SessionRecorder(QString folder, QString consoleVersion, QObject *parent = nullptr);
    // Ends a recording: what it kept is committed before the thread ends.
    ~SessionRecorder() override;

    bool isRecording() const { return m_recording; }
    QString fileName() const { return m_fileName; }
    QDateTime startedAt() const { return m_startedAt; }
    QString folder() const { return m_folder; }
    // Records every session: a recording begins whenever a controller is
    // connected and none is under way.
    void setAutomatic(bool on);
    bool automatic() const { return m_automatic; }

    void setRecording(bool on);
    void start();
    void stop();

    // What the controller session published; kept while not recording, so
    // that a recording begins with the controller's facts.
    void recordDevice(const vepe::DeviceSnapshot &device);
    void recordPoll(const vepe::PollSnapshot &values);
    void recordProtection(const vepe::TProtectionFlags &flags);

    // The file name a recording that begins at started gets.
    static QString sessionFileName(std::uint32_t serialNumber, const QDateTime &started);

signals:
    void recordingChanged(bool on, const QString &fileName, const QDateTime &started);
    // A write of the file failed (the recording goes on and tries again), or
    // the file could not be made (the recording stops).
    void recordingFailed(const QString &message);
    // Writes go through again after a failure.
    void recordingRecovered();

private:
    // Runs work on the writer's thread, in the order asked.
    void onWriter(std::function<void()> work);
    QString uniquePath(const QDateTime &started) const;
    void recordConnection(const DeviceSnapshot &device, qint64 atMs);
    void openFailed(const QString &path, const QString &message);

    QString m_folder;
    QString m_consoleVersion;
    QThread m_thread;
    SessionWriter *m_writer = nullptr; // lives on m_thread
    DeviceSnapshot m_device;
    bool m_recording = false;
    bool m_automatic = false;
    QString m_fileName;
    QDateTime m_startedAt;
    std::optional<ConnectionState> m_lastConnection;
    std::optional<TProtectionFlags> m_lastFlags;
};

} // namespace vepe
