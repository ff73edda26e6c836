#include "emulator_server_thread.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// A whole run of the program may take this long on a loaded machine; a
// run that passes it has hung.
constexpr int kRunLimitMs = 120000;

// The exit statuses of vepe-ctl(1).
enum Status { Done = 0, Declined = 1, Usage = 2, NoController = 3, Refused = 4, Lost = 6, Busy = 7 };

struct Run
{
    int status = -1;
    QByteArray out;
    QString err;

    QJsonDocument json() const { return QJsonDocument::fromJson(out); }
};

} // namespace

class VepeCtlTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    EmulatorServerThread emulator;
    QString socket;

    void prepare(QProcess &process, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The locks of this test's programs stay in its own folder.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        environment.remove(QStringLiteral("VEPE_VIRTUAL_LINK"));
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral(VEPE_CTL_PROGRAM));
        // The demo controller needs no link.
        const bool demo = arguments.contains(QStringLiteral("--demo"));
        process.setArguments(demo ? arguments : arguments + QStringList{QStringLiteral("--virtual-link"), socket});
    }

    Run ctl(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        prepare(process, arguments);
        process.start();
        if (!process.waitForStarted(kRunLimitMs))
            return {};
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(kRunLimitMs)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        Run run;
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // A monitor that has the controller: it has written its header and a
    // line of values.
    bool startMonitor(QProcess &monitor)
    {
        prepare(monitor, {QStringLiteral("monitor")});
        monitor.start();
        if (!monitor.waitForStarted(kRunLimitMs))
            return false;
        QByteArray seen;
        return QTest::qWaitFor([&] { return (seen += monitor.readAllStandardOutput()).count('\n') >= 2; },
                               kRunLimitMs);
    }

    QString file(const char *name) const { return folder.filePath(QLatin1String(name)); }

    emu::ControllerState &state(emu::EmulatorServer &server)
    {
        return server.roster().find(0)->controller->state;
    }

    template <typename F>
    void onController(F f)
    {
        emulator.run([&](emu::EmulatorServer &server) {
            const auto lock = server.roster().find(0)->controller->lock();
            f(state(server));
        });
    }

    int requestsTaken()
    {
        int count = 0;
        emulator.run([&](emu::EmulatorServer &server) { count = server.roster().find(0)->controller->requestCount(); });
        return count;
    }

    // The differences diff --json reports, as "section.leaf file controller".
    QStringList differences(const QString &document)
    {
        const Run run = ctl({QStringLiteral("settings"), QStringLiteral("diff"), document, QStringLiteral("--json")});
        if (run.status != Done)
            return {QStringLiteral("status %1: %2").arg(run.status).arg(run.err)};
        QStringList found;
        for (const QJsonValue &d : run.json().object().value(QStringLiteral("differences")).toArray()) {
            const QJsonObject o = d.toObject();
            found << QStringLiteral("%1.%2 %3 %4")
                         .arg(o[QStringLiteral("section")].toString(), o[QStringLiteral("leaf")].toString(),
                              o[QStringLiteral("file")].toString(), o[QStringLiteral("controller")].toString());
        }
        return found;
    }

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        socket = folder.filePath(QStringLiteral("link.sock"));
        QVERIFY(emulator.start(socket));
    }

    void cleanup() { emulator.stop(); }

    void listAndInfoAsJson()
    {
        onController([](emu::ControllerState &s) {
            s.serialNumber = 4711;
            s.pumpType = PumpPE;
            s.language = 1;
        });
        const Run list = ctl({QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(list.status, int(Done));
        const QJsonArray controllers = list.json().array();
        QCOMPARE(controllers.size(), 1);
        const QJsonObject listed = controllers.first().toObject();
        QCOMPARE(listed[QStringLiteral("identity")].toString(), QStringLiteral("application"));
        QCOMPARE(listed[QStringLiteral("serialNumber")].toInt(), 4711);
        QCOMPARE(listed[QStringLiteral("firmwareVersion")].toString(), QStringLiteral("1.4.2.0"));
        QVERIFY(listed[QStringLiteral("bootloaderVersion")].isNull());

        const Run info = ctl({QStringLiteral("info"), QStringLiteral("--json"), QStringLiteral("--device"),
                              listed[QStringLiteral("node")].toString()});
        QCOMPARE(info.status, int(Done));
        const QJsonObject o = info.json().object();
        QCOMPARE(o[QStringLiteral("connection")].toString(), QStringLiteral("application"));
        QCOMPARE(o[QStringLiteral("serialNumber")].toInt(), 4711);
        QCOMPARE(o[QStringLiteral("pumpType")].toString(), QStringLiteral("PE"));
        QCOMPARE(o[QStringLiteral("language")].toString(), QStringLiteral("en"));
        QVERIFY(o.contains(QStringLiteral("sensorType")));
        QVERIFY(o.contains(QStringLiteral("controlMode")));
        // Reading changed nothing: the controller keeps its own language.
        onController([](emu::ControllerState &s) { QCOMPARE(int(s.language), 1); });

        // By serial number as well; another one is not there.
        QCOMPARE(ctl({QStringLiteral("info"), QStringLiteral("--device"), QStringLiteral("4711")}).status, int(Done));
        QCOMPARE(ctl({QStringLiteral("info"), QStringLiteral("--device"), QStringLiteral("4712")}).status,
                 int(NoController));
    }

    // The demo controller answers like a controller's application, without
    // a language of its own; the one on the link is not asked.
    void infoOfTheDemoController()
    {
        const int before = requestsTaken();
        const Run info = ctl({QStringLiteral("--demo"), QStringLiteral("info"), QStringLiteral("--json")});
        QCOMPARE(info.status, int(Done));
        const QJsonObject o = info.json().object();
        QCOMPARE(o[QStringLiteral("connection")].toString(), QStringLiteral("demo"));
        QCOMPARE(o[QStringLiteral("serialNumber")].toInt(), 150);
        QCOMPARE(o[QStringLiteral("sensorType")].toString(), QStringLiteral("inductive"));
        QVERIFY(!o.contains(QStringLiteral("language")));
        QCOMPARE(requestsTaken(), before);
    }

    void settingsSaveDiffWriteDiff()
    {
        const QString saved = file("saved.cfg");
        const Run save = ctl({QStringLiteral("settings"), QStringLiteral("save"), saved});
        QCOMPARE(save.status, int(Done));
        QVERIFY(save.out.isEmpty()); // messages go to standard error
        QCOMPARE(differences(saved), QStringList());

        std::uint16_t original = 0;
        onController([&](emu::ControllerState &s) {
            original = s.regTableVE[0];
            s.regTableVE[0] = static_cast<std::uint16_t>(original + 7);
            s.protectionLevels[2] = 21;
        });
        QCOMPARE(differences(saved), QStringList({QStringLiteral("ProtectValue.LVarVolt 20 21"),
                                                  QStringLiteral("PID_VE.I_KP %1 %2").arg(original).arg(original + 7)}));

        const Run write = ctl({QStringLiteral("settings"), QStringLiteral("write"), saved, QStringLiteral("--yes"),
                               QStringLiteral("--groups"), QStringLiteral("regulator-ve,protection")});
        QCOMPARE(write.status, int(Done));
        QVERIFY2(write.err.contains(saved), qPrintable(write.err)); // it said what it writes from where
        QCOMPARE(differences(saved), QStringList());
        onController([&](emu::ControllerState &s) {
            QCOMPARE(s.regTableVE[0], original);
            QCOMPARE(s.protectionLevels[2], std::uint16_t(20));
        });
    }

    void writeAsksFirst_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("written");
        QTest::newRow("no") << QByteArray("n\n") << int(Declined) << false;
        QTest::newRow("nothing typed") << QByteArray() << int(Declined) << false;
        QTest::newRow("yes") << QByteArray("y\n") << int(Done) << true;
    }

    void writeAsksFirst()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, written);
        const QString saved = file("asked.cfg");
        QCOMPARE(ctl({QStringLiteral("settings"), QStringLiteral("save"), saved}).status, int(Done));
        onController([](emu::ControllerState &s) { s.regTablePE[1] = 999; });
        const Run write = ctl({QStringLiteral("settings"), QStringLiteral("write"), saved, QStringLiteral("--groups"),
                               QStringLiteral("regulator-pe")},
                              answer);
        QCOMPARE(write.status, status);
        onController([&](emu::ControllerState &s) { QCOMPARE(s.regTablePE[1] != 999, written); });
    }

    void badInputIsRefusedBeforeTheController_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("not XML") << QByteArray("garbage");
        QTest::newRow("another root") << QByteArray("<Other/>");
        QTest::newRow("cut short") << QByteArray("<Setings><PidControllInd><PConst>1</PConst>");
        QTest::newRow("no file") << QByteArray();
    }

    void badInputIsRefusedBeforeTheController()
    {
        QFETCH(QByteArray, document);
        const QString path = file("input.cfg");
        QFile::remove(path);
        if (!document.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(document);
        }
        const int before = requestsTaken();
        for (const QString &action : {QStringLiteral("diff"), QStringLiteral("write")}) {
            const Run run = ctl({QStringLiteral("settings"), action, path, QStringLiteral("--yes")});
            QCOMPARE(run.status, int(Refused));
            QVERIFY(!run.err.isEmpty());
            QVERIFY(run.out.isEmpty());
        }
        QCOMPARE(requestsTaken(), before);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{"flash"};
        QTest::newRow("file missing") << QStringList{"settings", "save"};
        QTest::newRow("unknown option") << QStringList{"info", "--colour"};
        QTest::newRow("count zero") << QStringList{"monitor", "--count", "0"};
        QTest::newRow("unknown format") << QStringList{"monitor", "--format", "xml"};
        QTest::newRow("unknown group") << QStringList{"settings", "diff", "x.cfg", "--groups", "pid"};
        QTest::newRow("timeout not a number") << QStringList{"info", "--timeout", "soon"};
        QTest::newRow("quiet and verbose") << QStringList{"info", "-q", "-v"};
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = ctl(arguments);
        QCOMPARE(run.status, int(Usage));
        QVERIFY(run.err.startsWith(QStringLiteral("vepe-ctl: ")));
        QVERIFY(run.out.isEmpty());
    }

    void monitorWritesOneLinePerCycle_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("csv") << "csv";
        QTest::newRow("jsonl") << "jsonl";
    }

    void monitorWritesOneLinePerCycle()
    {
        QFETCH(QString, format);
        onController([](emu::ControllerState &s) { s.podMeasured = 812; });
        const Run run = ctl({QStringLiteral("monitor"), QStringLiteral("--count"), QStringLiteral("3"),
                             QStringLiteral("--format"), format});
        QCOMPARE(run.status, int(Done));
        QList<QByteArray> lines = run.out.trimmed().split('\n');
        if (format == QLatin1String("csv")) {
            const QList<QByteArray> header = lines.takeFirst().split(',');
            QCOMPARE(header.first(), QByteArray("time"));
            const qsizetype column = header.indexOf("podMeasured");
            QCOMPARE(lines.size(), 3);
            for (const QByteArray &line : lines)
                QCOMPARE(line.split(',').value(column), QByteArray("812"));
        } else {
            QCOMPARE(lines.size(), 3);
            for (const QByteArray &line : lines) {
                const QJsonObject o = QJsonDocument::fromJson(line).object();
                QCOMPARE(o[QStringLiteral("podMeasured")].toInt(), 812);
                QVERIFY(!o[QStringLiteral("time")].toString().isEmpty());
            }
        }
    }

    void secondProgramOnTheControllerIsRefused()
    {
        QProcess monitor;
        QVERIFY(startMonitor(monitor));

        for (const QString &command : {QStringLiteral("info"), QStringLiteral("list")}) {
            const Run second = ctl({command});
            QCOMPARE(second.status, int(Busy));
            QVERIFY2(second.err.contains(QStringLiteral("vepe-ctl")), qPrintable(second.err));
            QVERIFY2(second.err.contains(QString::number(monitor.processId())), qPrintable(second.err));
        }
        QVERIFY(monitor.state() == QProcess::Running);

        monitor.terminate();
        QVERIFY(monitor.waitForFinished(kRunLimitMs));
        QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(monitor.exitCode(), int(Done));
        QCOMPARE(ctl({QStringLiteral("info")}).status, int(Done));
    }

    void aLockLeftByAKilledProgramIsTakenOver()
    {
        QProcess monitor;
        QVERIFY(startMonitor(monitor));
        monitor.kill();
        QVERIFY(monitor.waitForFinished(kRunLimitMs));
        QCOMPARE(ctl({QStringLiteral("info")}).status, int(Done));
    }

    void aControllerThatLeavesIsReportedLost()
    {
        QProcess monitor;
        QVERIFY(startMonitor(monitor));
        QCOMPARE(emulator.command(QStringLiteral("detach 0")).left(2), QStringLiteral("ok"));
        QVERIFY(monitor.waitForFinished(kRunLimitMs));
        QCOMPARE(monitor.exitCode(), int(Lost));
        QVERIFY(!monitor.readAllStandardError().isEmpty());
    }

    void noControllerWhereNothingAnswers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("info") << QStringList{"info"};
        QTest::newRow("list") << QStringList{"list"};
        QTest::newRow("save") << QStringList{"settings", "save", "never.cfg"};
    }

    void noControllerWhereNothingAnswers()
    {
        QFETCH(QStringList, arguments);
        emulator.stop();
        const Run run = ctl(arguments);
        QCOMPARE(run.status, int(NoController));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(file("never.cfg")));
    }
};

QTEST_GUILESS_MAIN(VepeCtlTest)
#include "tst_vepe_ctl.moc"
