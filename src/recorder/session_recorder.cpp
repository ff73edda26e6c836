/*
 * Decides when a recording begins and ends and passes what belongs in it to a SessionWriter on a
 * separate thread. Device, poll and protection data arrive at the record methods, which drop
 * repeated states and post the rest as work that the writer runs in the order posted. The
 * recording state here changes at once, while the file is opened later on the other thread, so a
 * failed opening comes back as a signal and ends the recording. The last device snapshot is kept
 * even when idle, because the file name and the first facts are made from it.
 */
#include "recorder/session_recorder.h"

#include "device/sent_command_log.h"
#include "recorder/session_facts.h"
#include "recorder/session_file.h"
#include "recorder/session_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vepe {

namespace {

class SessionRecorderTexts
{
    Q_DECLARE_TR_FUNCTIONS(SessionRecorderTexts)
public:
    static QString cannotCreate(const QString &path, const QString &why)
    {
        return tr("Не удалось создать файл записи %1: %2").arg(QDir::toNativeSeparators(path), why);
    }
};

// These texts are stored in the events table, so changing one changes what the files hold.
QString connectionName(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Connected:
        return QStringLiteral("connected");
    case ConnectionState::Bootloader:
        return QStringLiteral("bootloader");
    case ConnectionState::Disconnected:
        break;
    }
    return QStringLiteral("disconnected");
}

} // namespace

SessionRecorder::SessionRecorder(QString folder, QString consoleVersion, QObject *parent)
    : QObject(parent), m_folder(std::move(folder)), m_consoleVersion(std::move(consoleVersion))
{
    m_thread.setObjectName(QStringLiteral("session recorder"));
    // Created without a parent, because Qt does not move an object that has one to another thread.
    // The finished connection below deletes it instead.
    m_writer = new SessionWriter;
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_writer, &SessionWriter::openFailed, this, &SessionRecorder::openFailed);
    connect(m_writer, &SessionWriter::failed, this, &SessionRecorder::recordingFailed);
    connect(m_writer, &SessionWriter::recovered, this, &SessionRecorder::recordingRecovered);
    m_thread.start();
}

SessionRecorder::~SessionRecorder()
{
    // The closing work is posted before the thread is told to quit. wait() then blocks until the
    // thread has ended, since destroying a QThread that still runs aborts the program.
    onWriter([writer = m_writer] { writer->close(); });
    m_thread.quit();
    m_thread.wait();
}

QString SessionRecorder::sessionFileName(std::uint32_t serialNumber, const QDateTime &started)
{
    return QStringLiteral("session-%1-%2.sqlite")
        .arg(QString::number(serialNumber), started.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString SessionRecorder::uniquePath(const QDateTime &started) const
{
    const QString name = sessionFileName(m_device.serialNumber, started);
    QString path = QDir(m_folder).filePath(name);
    // File names resolve to one second, so a second recording for the same serial number within
    // that second gets "-2" before the extension, and the next one "-3".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(m_folder).filePath(QFileInfo(name).completeBaseName() + QStringLiteral("-%1.sqlite").arg(n));
    return path;
}

void SessionRecorder::setAutomatic(bool on)
{
    // Switching this on with a controller already connected starts recording at once; switching it
    // off leaves a running recording alone.
    m_automatic = on;
    if (on && m_device.connected() && !m_recording)
        start();
}

void SessionRecorder::setRecording(bool on)
{
    if (on)
        start();
    else
        stop();
}

void SessionRecorder::start()
{
    if (m_recording)
        return;
    m_startedAt = QDateTime::currentDateTime();
    m_fileName = uniquePath(m_startedAt);
    m_recording = true;
    // Forgetting the last states makes the first connection state and the first protection flags
    // of each recording count as changes, so the file holds a starting value for both.
    m_lastConnection.reset();
    m_lastFlags.reset();
    const qint64 startedMs = m_startedAt.toMSecsSinceEpoch();
    SessionFacts facts{
        {QString::fromLatin1(session::kFormat), QString::number(session::kFormatVersion)},
        {QString::fromLatin1(session::kStartedMs), QString::number(startedMs)},
        {QString::fromLatin1(session::kStarted), m_startedAt.toString(Qt::ISODateWithMs)},
        {QString::fromLatin1(session::kConsoleVersion), m_consoleVersion},
    };
    facts += controllerFacts(m_device);
    QDir().mkpath(m_folder);
    // The commands sent from now on are kept, also those sent before the
    // writer's thread has opened the file; its commits take them.
    SentCommandLog::open();
    onWriter([writer = m_writer, path = m_fileName, startedMs, facts] { writer->openOrSay(path, startedMs, facts); });
    // Passing the start time itself puts this first event at t = 0.
    recordConnection(m_device, startedMs);
    emit recordingChanged(true, m_fileName, m_startedAt);
}

void SessionRecorder::onWriter(std::function<void()> work)
{
    m_writer->post(std::move(work));
}

void SessionRecorder::openFailed(const QString &path, const QString &message)
{
    // The answer comes from another thread and may arrive after the recording was stopped or
    // another begun, so only a failure for the current file counts.
    if (!m_recording || path != m_fileName)
        return;
    stop();
    emit recordingFailed(SessionRecorderTexts::cannotCreate(path, message));
}

void SessionRecorder::stop()
{
    if (!m_recording)
        return;
    // Cleared before the work is posted, so no further samples are accepted; those already posted
    // run ahead of the close.
    m_recording = false;
    // The last commit takes the commands still waiting; then the log closes.
    onWriter([writer = m_writer] {
        writer->close();
        SentCommandLog::close();
    });
    emit recordingChanged(false, m_fileName, m_startedAt);
}

void SessionRecorder::recordDevice(const DeviceSnapshot &device)
{
    // Compared before m_device is overwritten. The new snapshot must be stored before start(),
    // which reads it for the file name and the facts.
    const bool serialChanged = device.serialNumber != m_device.serialNumber;
    m_device = device;
    if (!m_recording) {
        if (m_automatic && device.connected())
            start();
        return;
    }
    recordConnection(device, QDateTime::currentMSecsSinceEpoch());
    // Facts replace earlier ones of the same name, so a plain disconnection, with the serial
    // number unchanged, sends none and leaves those of the connected controller in place.
    if (serialChanged || device.connection != ConnectionState::Disconnected)
        onWriter([writer = m_writer, facts = controllerFacts(device)] { writer->setFacts(facts); });
}

void SessionRecorder::recordConnection(const DeviceSnapshot &device, qint64 atMs)
{
    if (m_lastConnection == device.connection)
        return;
    m_lastConnection = device.connection;
    SessionEvent event{atMs, QString::fromLatin1(session::kConnectionEvent), connectionName(device.connection),
                       device.connection == ConnectionState::Disconnected ? QString()
                                                                           : QString::number(device.serialNumber),
                       {}, true};
    onWriter([writer = m_writer, event] { writer->addEvent(event); });
}

void SessionRecorder::recordPoll(const PollSnapshot &values)
{
    // The values are captured by copy because the work runs later, on the writer's thread.
    if (m_recording)
        onWriter([writer = m_writer, values] { writer->addSample(values); });
}

void SessionRecorder::recordProtection(const TProtectionFlags &flags)
{
    // An empty m_lastFlags equals no flags, so the first call of a recording passes; after that
    // only a difference does.
    if (!m_recording || m_lastFlags == flags)
        return;
    m_lastFlags = flags;
    SessionEvent event{QDateTime::currentMSecsSinceEpoch(), QString::fromLatin1(session::kProtectionEvent),
                       QStringLiteral("flags"), hexBytes(flags.data(), flags.size()), {}, true};
    onWriter([writer = m_writer, event] { writer->addEvent(event); });
}

} // namespace vepe
