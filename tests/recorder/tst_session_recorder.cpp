// The session recorder: a run on a controller session recorded and read
// back, the file's size for a working day, a recording process killed half
// way, and the emulator playing a file back.

#include "device/commands.h"
#include "emulator/server/report_log.h"
#include "emulator/server/session_replay.h"
#include "recorder/session_file.h"
#include "recorder/session_reader.h"
#include "recorder/session_recorder.h"
#include "recorder/session_writer.h"
#include "session_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vepe;
using namespace vepe::test;

namespace {

// An upper limit of 30 s for slow machines. The waits that use it end as soon as their condition
// holds, so a large value costs time only when a test fails.
constexpr int kWaitMs = 30000;

// The one session file in folder, read back; none while it is not there.
std::optional<RecordedSession> readOnlySession(const QString &folder, QString *error = nullptr)
{
    // The pattern must match the whole name, so the "-wal" and "-shm" files beside a database are
    // not counted. With no session file or more than one the result is empty and *error stays as
    // it was, which lets callers poll this before the recorder has made its file.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.sqlite")}, QDir::Files);
    if (files.size() != 1)
        return std::nullopt;
    QString why;
    // A caller that passes no error still gives the reader a valid string to write to.
    return readSessionFile(QDir(folder).filePath(files.first()), error ? error : &why);
}

const RecordedEvent *findEvent(const RecordedSession &s, const QString &kind, const QString &name)
{
    // Finds the first match in recorded order. The pointer leads into s.events, so it holds only
    // while that session lives and its events are unchanged.
    const auto found = std::find_if(s.events.begin(), s.events.end(),
                                    [&](const RecordedEvent &e) { return e.kind == kind && e.name == name; });
    return found == s.events.end() ? nullptr : &*found;
}

} // namespace

// The tests that need a second process take the program's path from a macro set at build time, and
// each test keeps its files in its own temporary folder.
class TestSessionRecorder : public QObject
{
    Q_OBJECT

private slots:
    void recordsARunOnTheSession()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        SessionFixture fx;
        // The serial number set here has to come back twice: in the name of the session file and
        // in its facts.
        QVERIFY(fx.setUp([](emu::ControllerState &s) { s.serialNumber = 777; }));
        SessionRecorder recorder(folder.path(), QStringLiteral("1.4.0.6"));
        // Both signals are connected before the recorder starts, so device changes and polls reach
        // it from the first one on.
        connect(fx.session.get(), &Controller::deviceChanged, &recorder, &SessionRecorder::recordDevice);
        connect(fx.session.get(), &Controller::polled, &recorder, &SessionRecorder::recordPoll);
        // The fixture was set up before the signals were connected, so the device as it stands now
        // is handed over by hand. Without this the recorder would know of it only through a later
        // deviceChanged, and start() would lack the serial number that the file name check below
        // expects.
        recorder.recordDevice(fx.session->device());
        recorder.start();
        QVERIFY(recorder.isRecording());
        QVERIFY(QFileInfo(recorder.fileName()).fileName().startsWith(QStringLiteral("session-777-")));

        // Values changing, one poll each.
        int polls = 0;
        // The number of failed reads in each live poll is kept to compare with the recorded
        // samples. A read that fails in the fixture must be recorded as failed, not turned into a
        // value.
        QList<int> failedLive;
        connect(fx.session.get(), &Controller::polled, this, [&](const PollSnapshot &values) {
            ++polls;
            failedLive << values.failedReads();
        });
        for (std::uint16_t rack : {1000, 1200, 1400}) {
            // The value is set before the poll and the fixture settles before the next round, so
            // each poll sees one value and the order 1000, 1200, 1400 can be checked exactly.
            fx.state()->podMeasured = rack;
            fx.session->pollNow();
            QVERIFY(fx.settle());
        }
        QTRY_COMPARE_WITH_TIMEOUT(polls, 3, kWaitMs);
        // A write the console sends, and a read that is no write.
        bool written = false;
        // The object passed as the asker is recorded by its class name, and the command's two
        // arguments as the text "1500 1". Both are checked below.
        fx.session->request(this, [] { return WritePodSetpoint(1500, 1); }, [&written](bool ok) { written = ok; });
        // The answer has to arrive before the controller is detached further down, or the write
        // could fail and be recorded as not ok.
        QTRY_VERIFY_WITH_TIMEOUT(written, kWaitMs);
        // The alarm trips, as its read shows it.
        TProtectionFlags flags{};
        // Byte 2 of the seven is set, which the recording must show as "00 00 01 00 00 00 00".
        flags[2] = 1;
        recorder.recordProtection(flags);
        recorder.recordProtection(flags); // unchanged: not recorded again
        // The controller goes.
        fx.busOwner->detach(fx.path);
        // The session has to notice the loss while the recorder still runs. Stopping earlier would
        // leave the "disconnected" event out of the file.
        QTRY_COMPARE_WITH_TIMEOUT(fx.session->device().connection, ConnectionState::Disconnected, kWaitMs);
        recorder.stop();

        std::optional<RecordedSession> s;
        // The file is read again and again until the disconnection, the last event this test
        // causes, is in it. So the test doesn't rely on everything being on disk when stop()
        // returns. The assignment inside the condition keeps the session of the successful read
        // for the checks below.
        QTRY_VERIFY_WITH_TIMEOUT((s = readOnlySession(folder.path())) && findEvent(*s, "connection", "disconnected"),
                                 kWaitMs);
        QCOMPARE(s->facts.value(QStringLiteral("serial_number")), QStringLiteral("777"));
        QCOMPARE(s->facts.value(QStringLiteral("console_version")), QStringLiteral("1.4.0.6"));
        QCOMPARE(s->facts.value(QStringLiteral("firmware_version")), QStringLiteral("1.4.2.0"));
        QCOMPARE(int(s->samples.size()), 3);
        QList<int> racks;
        QList<int> failedRecorded;
        for (const PollSnapshot &sample : s->samples) {
            racks << sample.podMeasured.value_or(-1);
            failedRecorded << sample.failedReads();
            QVERIFY(sample.readAtMs >= s->startedMs);
        }
        QCOMPARE(racks, (QList<int>{1000, 1200, 1400}));
        QCOMPARE(failedRecorded, failedLive);
        const RecordedEvent *write = findEvent(*s, "write", "WritePodSetpoint");
        // The macro leaves the test on failure, so the lines below don't follow a null pointer.
        QVERIFY(write);
        QCOMPARE(write->value, QStringLiteral("1500 1"));
        QCOMPARE(write->asker, QStringLiteral("TestSessionRecorder"));
        QVERIFY(write->ok);
        // The polls above read values as well. Such reads belong in the samples and must not
        // appear among the writes.
        QVERIFY(!findEvent(*s, "write", "ReadPodMeasured"));
        // Flags were handed over twice without a change between, and one event is expected.
        const auto protections = std::count_if(s->events.begin(), s->events.end(),
                                               [](const RecordedEvent &e) { return e.kind == "protection"; });
        QCOMPARE(protections, 1);
        QCOMPARE(findEvent(*s, "protection", "flags")->value, QStringLiteral("00 00 01 00 00 00 00"));
        QVERIFY(findEvent(*s, "connection", "connected"));
    }

    void failedReadsAreEmptyColumns()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("s.sqlite"));
        {
            // The block destroys the writer before the file is opened for reading. There is no
            // close() here: the sample relies on the commit.
            SessionWriter writer;
            QString error;
            QVERIFY2(writer.open(path, 1000, &error), qPrintable(error));
            writer.setFacts({{QString::fromLatin1(session::kStartedMs), QStringLiteral("1000")}});
            PollSnapshot values;
            values.readAtMs = 1200;
            // Two of the values are set. The others stay without one, as after a failed read, and
            // must come back that way and not as 0.
            values.podMeasured = 5;
            values.sound = 1;
            writer.addSample(values);
            QVERIFY(writer.commit());
        }
        QString error;
        const std::optional<RecordedSession> s = readSessionFile(path, &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(int(s->samples.size()), 1);
        QCOMPARE(s->samples[0].readAtMs, qint64(1200));
        // All reads but the two set above count as failed.
        QCOMPARE(s->samples[0].failedReads(), PollSnapshot::kReads - 2);
        QCOMPARE(s->samples[0].sound, std::optional<std::uint8_t>(1));
        // The duration runs from the session's start to its last sample: 1200 - 1000 = 200 ms,
        // even with a single sample.
        QCOMPARE(s->durationMs(), qint64(200));
    }

    // Eight hours at 5 Hz with every value moving.
    void aWorkingDayStaysUnderTwentyMegabytes()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("day.sqlite"));
        // 8 h of 3600 s at 5 samples a second make 144,000 samples.
        constexpr int kSamples = 8 * 3600 * 5;
        const qint64 started = 1'700'000'000'000;
        {
            SessionWriter writer;
            QString error;
            QVERIFY2(writer.open(path, started, &error), qPrintable(error));
            for (int i = 0; i < kSamples; ++i) {
                PollSnapshot v;
                // Up to 6 ms of jitter is added to the 200 ms cycle, so the gaps are 201 ms, or
                // 194 ms when i % 7 falls back to 0. Perfectly even times could be stored in less
                // space than real ones.
                v.readAtMs = started + qint64(i) * 200 + (i % 7);
                // Moves with each sample and stays between 600 and 4599: i = 0, 1, 2 give 600,
                // 637, 674.
                v.podMeasured = std::uint16_t(600 + (i * 37) % 4000);
                v.sensorType = 0;
                v.controlMode = std::uint8_t(i / 5000 % 2);
                v.podCurrent = std::uint16_t((i * 13) % 300);
                // The integer division holds a value for 50 samples, that is 10 s, before it moves
                // on. The temperature below holds for 300 samples, one minute, so quick and slow
                // values are mixed.
                v.podSetpoint = std::uint16_t(600 + (i / 50 * 97) % 4000);
                v.operSetpoint = std::uint16_t(i / 1000 % 100);
                v.temperature = std::uint16_t(200 + (i / 300) % 600);
                v.operCurrent = std::uint16_t((i * 7) % 2000);
                v.sound = 1;
                writer.addSample(v);
                // Commits fall at i = 0, 5000 and so on up to 140,000. The 3999 samples after that
                // are still open when close() is called.
                if (i % 5000 == 0)
                    QVERIFY(writer.commit());
            }
            writer.close();
        }
        // Pages can still lie in SQLite's write-ahead log, so its size counts too. QFileInfo gives
        // 0 for a file that doesn't exist, so the sum also holds once the log is gone.
        const qint64 size = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
        qInfo("8 h at 5 Hz: %lld bytes", size);
        // The limit is 20,971,520 bytes, which leaves about 145 bytes for each of the 144,000
        // samples.
        QVERIFY2(size < 20 * 1024 * 1024, qPrintable(QString::number(size)));
    }

    // Killed half way, the file holds every sample committed before the
    // kill, in order and without a gap.
    void aKilledRecordingKeepsWhatWasCommitted()
    {
        QTemporaryDir folder;
        QProcess helper;
        // The helper takes the folder as its one argument and leaves with status 2 without it. It
        // feeds a sample every 20 ms with values counting up from 0.
        helper.start(QStringLiteral(VEPE_RECORD_HELPER), {folder.path()});
        QVERIFY(helper.waitForStarted(kWaitMs));
        // Some commits have gone through: what a reader saw committed
        // before the kill must be there after it.
        std::size_t seen = 0;
        // The database is read while the helper is still writing to it. A try that finds no
        // readable file counts as 0 samples. At 20 ms each, 30 samples take at least 0.6 s, so the
        // kill lands in a running recording and not in its start.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const std::optional<RecordedSession> before = readOnlySession(folder.path());
                seen = before ? before->samples.size() : 0;
                return seen >= 30;
            }(),
            kWaitMs);
        helper.kill(); // SIGKILL
        QVERIFY(helper.waitForFinished(kWaitMs));
        // Shows that the kill ended the helper. Had it left by itself, the file might have been
        // closed in order and the test would prove nothing.
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        // The helper flushes after each line, so what it had reported before the kill can still be
        // read from the pipe.
        const QList<QByteArray> lines = helper.readAllStandardOutput().split('\n');
        qint64 lastFedMs = 0;
        // Splitting "fed 12 1700000000000" at the blanks puts the read time at index 2. The last
        // such line wins, which gives the time of the newest sample reported.
        for (const QByteArray &line : lines)
            if (line.startsWith("fed "))
                lastFedMs = line.split(' ').value(2).toLongLong();
        QVERIFY(lastFedMs > 0);

        QString error;
        const std::optional<RecordedSession> s = readOnlySession(folder.path(), &error);
        QVERIFY2(s, qPrintable(error));
        QCOMPARE(s->facts.value(QStringLiteral("serial_number")), QStringLiteral("4242"));
        // The helper's values count from 0, so each sample must equal its own index. A lost,
        // doubled or swapped sample breaks this at the first place it occurs.
        for (std::size_t i = 0; i < s->samples.size(); ++i)
            QCOMPARE(int(s->samples[i].podMeasured.value_or(-1)), int(i));
        // More samples than before are welcome, since the helper went on after the last look.
        // Fewer would mean that committed data was lost.
        QVERIFY(s->samples.size() >= seen);
        // How much the kill took is a matter of the machine's load (the
        // writer commits twice a second of its own time): told, not tested.
        qInfo("lost the last %lld ms", lastFedMs - s->samples.back().readAtMs);
    }

    void replayPlaysTheRecordedValuesInTime()
    {
        // The session is built in memory: the replay takes a RecordedSession, so no database is
        // involved here.
        RecordedSession s;
        s.startedMs = 10'000;
        s.facts.insert(QString::fromLatin1(session::kSerialNumber), QStringLiteral("555"));
        s.facts.insert(QString::fromLatin1(session::kFirmwareVersion), QStringLiteral("1.3.0.1"));
        for (int i = 0; i < 3; ++i) {
            PollSnapshot v;
            // The samples lie 0, 200 and 400 ms after the start. The middle one has no
            // temperature, which stands for a failed read.
            v.readAtMs = s.startedMs + i * 200;
            v.podMeasured = std::uint16_t(1000 + i);
            v.temperature = i == 1 ? std::nullopt : std::optional<std::uint16_t>(300 + i);
            s.samples.push_back(v);
        }
        // Both events fall between the second and the third sample, at 300 and 350 ms, so the step
        // to 400 ms has to play them together with that sample.
        s.events.push_back({s.startedMs + 300, "protection", "flags", "00 01 00 00 00 00 00", {}, true});
        s.events.push_back({s.startedMs + 350, "write", "WriteSound", "0", "vepe::MainWindow", true});
        QTemporaryDir folder;
        // Declared before the report log that is given its address, so it outlives it.
        QFile log(folder.filePath(QStringLiteral("log")));
        QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Text));
        emu::ReportLog reportLog(&log);
        auto controller = std::make_shared<emu::ControllerEmulator>();
        emu::SessionReplay replay(s, controller, reportLog, 1.0);

        // Returns a copy of the state at the time of the call, so each check below sees what the
        // last step left.
        const auto state = [&] { return controller->state; };
        // playUntil takes milliseconds from the session's start. The test moves the time itself,
        // in rising steps, and needs no real waiting.
        replay.playUntil(0);
        QCOMPARE(state().podMeasured, std::uint16_t(1000));
        QCOMPARE(state().temperature, std::uint16_t(300));
        replay.playUntil(200);
        QCOMPARE(state().podMeasured, std::uint16_t(1001));
        QCOMPARE(state().temperature, std::uint16_t(300)); // a failed read keeps the value
        replay.playUntil(400);
        QCOMPARE(state().podMeasured, std::uint16_t(1002));
        QCOMPARE(state().protectionFlags[1], std::uint8_t(1));
        // Closing flushes what the report log wrote. The file was open for writing, so it is
        // opened anew to be read from the beginning.
        log.close();
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray written = log.readAll();
        QVERIFY2(written.contains("WriteSound 0 (vepe::MainWindow)"), written.constData());
    }

    // A recorded run played back by the emulator as a controller on the
    // virtual link: another program's poll (vepe-ctl monitor, the
    // controller session's own poll) reads the recorded values and the
    // recorded identity back. The run holds its values for ten minutes,
    // so that however slow the machine the reads fall inside it.
    void aReplayedSessionIsPolledBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("session-31-20251206-100000.sqlite"));
        const qint64 started = 1'765'000'000'000;
        {
            SessionWriter writer;
            QString error;
            QVERIFY2(writer.open(path, started, &error), qPrintable(error));
            // The identity comes from these facts alone, and the info command below must report
            // it. The pump type is stored as the number 2 and reported by its name, "PE".
            writer.setFacts({{QString::fromLatin1(session::kStartedMs), QString::number(started)},
                             {QString::fromLatin1(session::kSerialNumber), QStringLiteral("31")},
                             {QString::fromLatin1(session::kFirmwareVersion), QStringLiteral("1.3.0.1")},
                             {QString::fromLatin1(session::kPumpType), QStringLiteral("2")}});
            // 10 min of 60 s at 5 samples a second are 3000 samples, all with the same values, so
            // it doesn't matter at which moment of the replay a poll arrives.
            for (int i = 0; i < 10 * 60 * 5; ++i) {
                PollSnapshot v;
                v.readAtMs = started + qint64(i) * 200;
                v.podMeasured = 2345;
                v.sensorType = 1;
                v.controlMode = 1;
                v.podCurrent = 123;
                v.podSetpoint = 2400;
                v.operSetpoint = 55;
                v.temperature = 412;
                v.operCurrent = 789;
                v.sound = 0;
                writer.addSample(v);
            }
            writer.close();
        }
        const QString socket = folder.filePath(QStringLiteral("link.sock"));
        QProcess emulator;
        emulator.start(QStringLiteral(VEPE_EMULATOR_PROGRAM), {QStringLiteral("--replay"), path, socket});
        QVERIFY(emulator.waitForStarted(kWaitMs));
        // The socket appearing is the sign that the emulator can be reached. Running vepe-ctl
        // before that could find nothing to connect to.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), kWaitMs);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path()); // the locks stay here
        // Runs vepe-ctl to its end and gives back the exit code and what it printed. Waiting
        // blocks this process, but the emulator runs in one of its own and goes on answering. The
        // link arguments are added after those of the command.
        const auto ctl = [&](const QStringList &arguments) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(QStringLiteral(VEPE_CTL_PROGRAM),
                          arguments + QStringList{QStringLiteral("--virtual-link"), socket});
            process.waitForFinished(kWaitMs);
            return std::pair{process.exitCode(), process.readAllStandardOutput()};
        };
        const auto [infoStatus, info] = ctl({QStringLiteral("info"), QStringLiteral("--json")});
        QCOMPARE(infoStatus, 0);
        const QJsonObject identity = QJsonDocument::fromJson(info).object();
        QCOMPARE(identity[QStringLiteral("serialNumber")].toInt(), 31);
        QCOMPARE(identity[QStringLiteral("firmwareVersion")].toString(), QStringLiteral("1.3.0.1"));
        QCOMPARE(identity[QStringLiteral("pumpType")].toString(), QStringLiteral("PE"));

        const auto [status, out] = ctl({QStringLiteral("monitor"), QStringLiteral("--count"), QStringLiteral("3"),
                                        QStringLiteral("--format"), QStringLiteral("jsonl")});
        QCOMPARE(status, 0);
        // Each line of the jsonl output is one JSON object. The output is trimmed first because
        // the final newline would otherwise give a fourth, empty line.
        const QList<QByteArray> lines = out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        const QList<std::pair<const char *, int>> recorded{
            {"podMeasured", 2345}, {"sensorType", 1},   {"controlMode", 1},  {"podCurrent", 123}, {"podSetpoint", 2400},
            {"operSetpoint", 55},  {"temperature", 412}, {"operCurrent", 789}, {"sound", 0}};
        for (const QByteArray &line : lines) {
            const QJsonObject values = QJsonDocument::fromJson(line).object();
            // A key that is missing or isn't a number reads as -1, which is none of the recorded
            // values. With the usual default of 0 a lost "sound" would pass for the recorded 0.
            for (const auto &[name, value] : recorded)
                QCOMPARE(values[QLatin1String(name)].toInt(-1), value);
        }
        emulator.terminate();
        QVERIFY(emulator.waitForFinished(kWaitMs));
    }

    void replayRefusesWhatIsNoSession_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("these are not the samples\n");
        QTest::newRow("empty") << QByteArray();
        // Begins like a database, but the header's sixteenth byte, zero in a real one, is 0x7f
        // like the 4000 bytes filled in. A check of the visible header text alone would let it
        // through.
        QTest::newRow("damaged database") << QByteArray("SQLite format 3").append(4000, '\x7f');
    }
    void replayRefusesWhatIsNoSession()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bad.sqlite"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closed before the emulator starts, so that the bytes are on disk and not in this
        // process's buffer.
        file.close();
        QProcess emulator;
        emulator.start(QStringLiteral(VEPE_EMULATOR_PROGRAM),
                       {QStringLiteral("--replay"), path, folder.filePath(QStringLiteral("link.sock"))});
        // The emulator has to end by itself. If it took the file for a session and began to serve
        // it, this wait would run out.
        QVERIFY(emulator.waitForFinished(kWaitMs));
        QCOMPARE(emulator.exitStatus(), QProcess::NormalExit);
        QCOMPARE(emulator.exitCode(), 1);
        const QByteArray err = emulator.readAllStandardError();
        QVERIFY2(err.contains("cannot replay") && err.contains("bad.sqlite"), err.constData());
        // The refusal must leave no socket behind, since other programs, like the test above,
        // could take it for a working link.
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("link.sock"))));
    }
};

QTEST_GUILESS_MAIN(TestSessionRecorder)
#include "tst_session_recorder.moc"
