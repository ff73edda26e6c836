// The recorded sessions as the sessions window sees them: listing a folder,
// exporting a session to CSV (matching the database row for row) and
// deleting one; damaged files and stopped exports leave nothing half made.

#include "recorder/session_catalogue.h"
#include "recorder/session_csv.h"
#include "recorder/session_reader.h"
#include "session_file_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// RFC 4180 as the export writes it.
QList<QStringList> parseCsv(const QByteArray &bytes)
{
    // A small state machine: quoted tells whether commas and newlines are text or separators. A
    // row is handed over at its '\n', so characters after the last newline are dropped, and a row
    // count that comes out right also shows that the export ended its last line.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    const QString text = QString::fromUtf8(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote. The look-ahead is
            // checked against the end of the text, and the extra ++i skips the second quote, which
            // would otherwise close the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                // A lone quote ends the quoting but not the field: the field goes into the row at
                // the next comma or newline.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // The newline closes the last field as well as the row. A '\r' before it gets no
            // special treatment and would stay in that field, so the comparisons of the last
            // column would fail on CRLF line ends.
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

QByteArray readAll(const QString &path)
{
    // A file that can't be opened reads as empty. The callers compare the result with content that
    // isn't empty, so a missing file fails there.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed read has no value and becomes an empty string, which is what an empty CSV column parses
// to. The 8-bit value is promoted to int, so 1 gives "1" and not a control character.
QString number(const std::optional<std::uint8_t> &v) { return v ? QString::number(*v) : QString(); }
QString number(const std::optional<std::uint16_t> &v) { return v ? QString::number(*v) : QString(); }

QStringList leftovers(const QString &folder)
{
    // Without QDir::Hidden the listing would pass over names that begin with a dot. The pattern
    // takes names with ".vepe-" anywhere in them, and the callers expect an empty list.
    return QDir(folder).entryList({QStringLiteral("*.vepe-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// Each test works in a temporary folder of its own, so the tests don't depend on their order and
// the folder goes with the test, whatever files it still holds.
class TestSessionFiles : public QObject
{
    Q_OBJECT

private slots:
    void listsTheFolderNewestFirst()
    {
        QTemporaryDir folder;
        QString error;
        // 26 samples and serial number 7: the summary of the second row is checked against both
        // further down.
        QVERIFY2(writeFixtureSession(folder.filePath("session-7-20251206-100000.sqlite"), 26, 7, &error),
                 qPrintable(error));
        // A later start sorts first, whatever the names say.
        {
            // The date in this name is some eleven months before the other file's, while its
            // recorded start is one minute after it. Sorting by the date in the name would put it
            // second. The block ends the writer's life before the folder is listed.
            SessionWriter writer;
            QVERIFY(writer.open(folder.filePath("session-9-20250101-000000.sqlite"), kFixtureStartMs + 60'000, &error));
            // Facts are stored as text, numbers included. The demo flag is written as "1" and has
            // to come back as true in the summary.
            writer.setFacts({{QString::fromLatin1(session::kStartedMs), QString::number(kFixtureStartMs + 60'000)},
                             {QString::fromLatin1(session::kDemo), QStringLiteral("1")}});
            writer.close();
        }
        QFile junk(folder.filePath("session-0-20240101-000000.sqlite"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is no database, only a file with the name of one");
        // Without a start of its own it sorts by its modification time.
        QVERIFY(junk.flush());
        // The bytes are flushed first because a buffered write that reached the disk later would
        // move the modification time to now. 86'400'000 ms is one day, so the file sorts behind
        // both real sessions, at index 2.
        QVERIFY(junk.setFileTime(QDateTime::fromMSecsSinceEpoch(kFixtureStartMs - 86'400'000),
                                 QFileDevice::FileModificationTime));
        junk.close();
        // A file of another kind in the same folder must not be listed: the count below is 3, not
        // 4.
        QFile other(folder.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        const std::vector<SessionSummary> list = listSessions(folder.path());
        QCOMPARE(int(list.size()), 3);
        QVERIFY(list[0].demo);
        QCOMPARE(list[0].started, QDateTime::fromMSecsSinceEpoch(kFixtureStartMs + 60'000));
        const SessionSummary &run = list[1];
        QCOMPARE(run.serialNumber, std::optional<std::uint32_t>(7));
        QVERIFY(!run.demo);
        QCOMPARE(run.samples, qint64(26));
        // 26 samples 200 ms apart have 25 gaps between them, so the run lasts 5000 ms and not
        // 5200.
        QCOMPARE(run.durationMs, qint64(25 * 200));
        QVERIFY(run.sizeBytes > 0);
        QVERIFY(run.problem.isEmpty());
        // The damaged file is listed with what is wrong, to be deleted.
        QVERIFY(list[2].path.endsWith("session-0-20240101-000000.sqlite"));
        // A file that can't be read costs neither its own row nor the rest of the list: the two
        // good sessions above are complete.
        QVERIFY(!list[2].problem.isEmpty());
    }

    // One row per sample, the values and the failed reads as in the
    // database; the events beside them with their texts intact.
    void theCsvMatchesTheDatabase()
    {
        QTemporaryDir folder;
        const QString session = folder.filePath("session-7-20251206-100000.sqlite");
        QString error;
        QVERIFY2(writeFixtureSession(session, 1203, 7, &error), qPrintable(error));
        const QString target = folder.filePath("out/run.csv");
        QVERIFY(QDir().mkpath(folder.filePath("out")));
        // The callback keeps the last progress it was told and returns true to let the export go
        // on.
        qint64 lastDone = 0, total = 0;
        QVERIFY2(exportSessionCsv(session, target,
                                  [&](qint64 done, qint64 all) {
                                      lastDone = done;
                                      total = all;
                                      return true;
                                  },
                                  &error),
                 qPrintable(error));
        // Samples and events share one progress count: 1203 samples and 2 events give 1205. The
        // last report has to reach the total, or a progress display would stop short of its end.
        QCOMPARE(total, qint64(1203 + 2));
        QCOMPARE(lastDone, total);

        // The reference is what the reader gets from the file, so the CSV is compared with the
        // database and not with the code that made the fixture.
        const std::optional<RecordedSession> db = readSessionFile(session, &error);
        QVERIFY2(db, qPrintable(error));
        const QList<QStringList> samples = parseCsv(readAll(target));
        QCOMPARE(samples.size(), 1 + 1203);
        QCOMPARE(samples[0], (QStringList{"t_ms", "time", "pod_measured", "sensor_type", "control_mode", "pod_current",
                                          "pod_setpoint", "oper_setpoint", "temperature", "oper_current", "sound"}));
        for (int i = 0; i < 1203; ++i) {
            const PollSnapshot &s = db->samples[std::size_t(i)];
            // The first column counts milliseconds from the session's start. The time column uses
            // the UTC offset that held at the start for the whole run, so a clock change half way
            // would not make the local times jump.
            const QStringList expected{QString::number(s.readAtMs - kFixtureStartMs),
                                       QDateTime::fromMSecsSinceEpoch(s.readAtMs).toOffsetFromUtc(
                                           QDateTime::fromMSecsSinceEpoch(kFixtureStartMs).offsetFromUtc())
                                           .toString(Qt::ISODateWithMs),
                                       number(s.podMeasured),  number(s.sensorType),   number(s.controlMode),
                                       number(s.podCurrent),   number(s.podSetpoint),  number(s.operSetpoint),
                                       number(s.temperature),  number(s.operCurrent),  number(s.sound)};
            QCOMPARE(samples[i + 1], expected);
        }
        // The instant in the time column is the sample's own.
        QCOMPARE(QDateTime::fromString(samples[2][1], Qt::ISODateWithMs).toMSecsSinceEpoch(), kFixtureStartMs + 200);

        // The events go into a second file named after the target: run.csv gives run-events.csv.
        // The name is spelled out here, which pins the rule itself.
        const QList<QStringList> events = parseCsv(readAll(folder.filePath("out/run-events.csv")));
        QCOMPARE(events.size(), 3);
        QCOMPARE(events[0], (QStringList{"t_ms", "time", "kind", "name", "value", "asker", "ok"}));
        // mid(2) leaves out the two time columns. The asker holds a comma, quotes and Cyrillic
        // letters, so this row fails if the quoting or the UTF-8 encoding breaks. The failed write
        // shows as "0".
        QCOMPARE(events[2].mid(2), (QStringList{"write", "WritePodSetpoint", "1500 1",
                                                "vepe::MainWindow, \"ИЗМЕНИТЬ\"", "0"}));
        QCOMPARE(events[1][0], QStringLiteral("50"));
    }

    // What cannot be exported leaves the targets as they were.
    void aFailedOrStoppedExportLeavesTheTargets_data()
    {
        QTest::addColumn<QByteArray>("sessionBytes"); // empty: a good session
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("says");
        QTest::newRow("stopped") << QByteArray() << true << QStringLiteral("Экспорт прерван");
        // The length is given because the text has a zero byte inside, where the plain constructor
        // would stop. The 24 bytes are 15 of the header text, the zero, 7 of "garbage" and the
        // closing zero. A real header says "format 3".
        QTest::newRow("not a database") << QByteArray("SQLite format 2\0garbage", 24) << false
                                        << QStringLiteral("не является файлом записи сеанса");
        QTest::newRow("empty file") << QByteArray("") << false << QStringLiteral("не является файлом записи сеанса");
    }

    void aFailedOrStoppedExportLeavesTheTargets()
    {
        QFETCH(QByteArray, sessionBytes);
        QFETCH(bool, stop);
        QFETCH(QString, says);
        QTemporaryDir folder;
        const QString session = folder.filePath("session-1-20251206-100000.sqlite");
        QString error;
        // The stop flag picks the kind of session, not the bytes: a stopped export needs a good
        // file that is long enough to be stopped on the way.
        if (stop) {
            QVERIFY(writeFixtureSession(session, 2000, 1, &error));
        } else {
            QFile f(session);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(sessionBytes);
        }
        const QString target = folder.filePath("run.csv");
        // Both targets exist beforehand with known content, so an export that truncates or
        // replaces either of them before it has succeeded is caught.
        for (const QString &path : {target, eventsCsvPathFor(target)}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        // Returning false asks for a stop, here from 1000 rows on, while the good session has
        // 2000. The damaged files have to fail for their own reason, which the message check tells
        // apart from a stop.
        QVERIFY(!exportSessionCsv(session, target, [](qint64 done, qint64) { return done < 1000; }, &error));
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(readAll(target), QByteArray("kept"));
        QCOMPARE(readAll(eventsCsvPathFor(target)), QByteArray("kept"));
        // The unchanged targets are not enough: a temporary file left beside them would show up
        // here.
        QCOMPARE(leftovers(folder.path()), QStringList());
    }

    void deletingTakesTheLogAlong()
    {
        QTemporaryDir folder;
        const QString session = folder.filePath("session-1-20251206-100000.sqlite");
        QString error;
        QVERIFY(writeFixtureSession(session, 5, 1, &error));
        // The log and shared-memory files that SQLite keeps beside a database are made by hand,
        // since a clean close normally removes them. This way the deletion does have them to take
        // along.
        for (const char *suffix : {"-wal", "-shm"}) {
            QFile f(session + QLatin1String(suffix));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY2(deleteSessionFile(session, &error), qPrintable(error));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        QVERIFY(listSessions(folder.path()).empty());
    }
};

QTEST_GUILESS_MAIN(TestSessionFiles)
#include "tst_session_files.moc"
