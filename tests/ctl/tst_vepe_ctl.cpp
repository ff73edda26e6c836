/*
 * Runs vepe-ctl as a process of its own against an emulated controller and checks its exit status,
 * its two output streams and what the controller holds afterwards. init() starts a server with a
 * new controller on a socket in a temporary folder and cleanup() stops it, so controller state
 * does not pass from one test to the next, while files in the folder do. A test typically sets up
 * the controller through onController(), runs the program to its end with ctl(), then looks at the
 * controller again. Tests that must act while the program is still running start a QProcess
 * themselves, after prepare() has pointed it at the emulator.
 */
#include "emulator_server_thread.h"
#include "device/controller_ids.h"
#include "settings_file/device_params.h"
#include "update/firmware/firmware_images.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace vepe;
using namespace vepe::test;

namespace {

// A whole run of the program may take this long on a loaded machine; a
// run that passes it has hung.
constexpr int kRunLimitMs = 120000;

// The exit statuses of vepe-ctl(1).
enum Status { Done = 0, Declined = 1, Usage = 2, NoController = 3, Refused = 4, TransferFailed = 5, Lost = 6, Busy = 7, Interrupted = 130 };

using Setup = std::function<void(vepe::emu::ControllerState &)>;

// Gives the entries consecutive values, so that a table which is shifted, cut short or swapped
// with its neighbour no longer compares equal: tuned(100) holds 100, 101, 102 and so on,
// tuned(200) holds 200, 201, 202.
TRegulatorTable tuned(std::uint16_t first)
{
    TRegulatorTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint16_t>(first + i);
    return table;
}

// A controller with its own tables and a firmware newer than the built-in
// image, so that a flash visibly changes its version; its bootloader is as
// built in unless a test makes it older.
void tunedController(vepe::emu::ControllerState &s)
{
    // One byte for each part of the version, highest first: this is 1.5.0.0.
    s.firmwareVersion = 0x01050000;
    // An equal version gives a flash no older bootloader to replace, so a test that starts from
    // here has just the application image to transfer.
    s.bootVersion = firmwareImageVersion(FirmwareImage::Bootloader).value_or(0);
    s.regTableVE = tuned(100);
    s.regTablePE = tuned(200);
}

// The form in which the emulator is expected to have received an image: the version trailer at the
// end belongs to the file and is not among the bytes compared with the controller's flash.
QByteArray withoutTrailer(const QByteArray &image)
{
    return image.left(image.size() - kImageTrailerSize);
}

// What one finished run left behind. The status stays -1 if the program did not start, hung or
// crashed; no entry of Status has that value, so such a run cannot pass for an expected outcome.
struct Run
{
    int status = -1;
    QByteArray out;
    QString err;

    // Output that is not JSON gives a null document, whose object and array are empty, so the
    // checks on its members fail instead of the parsing.
    QJsonDocument json() const { return QJsonDocument::fromJson(out); }
};

} // namespace

// Lets a test data column carry a function: QTest stores its columns as QVariant, which needs the
// type declared, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Setup)

class VepeCtlTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Declared after the folder and so destroyed before it: the server is stopped while the
    // directory of its socket still exists.
    EmulatorServerThread emulator;
    QString socket;

    // Sets up a run without starting it. The link goes behind the arguments given, so {"info"}
    // becomes: info --virtual-link <socket>. The process inherits the rest of the environment.
    void prepare(QProcess &process, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The locks of this test's programs stay in its own folder.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        // A link named in the environment of whoever runs the tests must not get in; the one in
        // the arguments is to decide.
        environment.remove(QStringLiteral("VEPE_VIRTUAL_LINK"));
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral(VEPE_CTL_PROGRAM));
        // The demo controller needs no link.
        const bool demo = arguments.contains(QStringLiteral("--demo"));
        process.setArguments(demo ? arguments : arguments + QStringList{QStringLiteral("--virtual-link"), socket});
    }

    // Runs the program to its end and blocks this thread meanwhile. That works because the
    // emulator answers from a thread of its own; on this thread's event loop it could not reply
    // and the run would wait until the limit.
    Run ctl(const QStringList &arguments, const QByteArray &input = {})
    {
        QProcess process;
        prepare(process, arguments);
        process.start();
        if (!process.waitForStarted(kRunLimitMs))
            return {};
        process.write(input);
        // Ends the program's standard input once the text is written. A question that finds no
        // answer then reads the end of input instead of waiting for somebody to type.
        process.closeWriteChannel();
        if (!process.waitForFinished(kRunLimitMs)) {
            // A hung program is ended and waited for here, so that it does not hold the
            // controller's lock into the next run.
            process.kill();
            process.waitForFinished();
            return {};
        }
        Run run;
        // After a crash exitCode() means nothing, so it is replaced by the -1 that matches no
        // status.
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // A monitor that has the controller: it has written its header and a
    // line of values.
    bool startMonitor(QProcess &monitor)
    {
        // The process belongs to the caller, who decides how it ends. No --count is given, so the
        // monitor is still running when this returns true.
        prepare(monitor, {QStringLiteral("monitor")});
        monitor.start();
        if (!monitor.waitForStarted(kRunLimitMs))
            return false;
        // Reading takes the output out of the process, and a line may arrive in pieces, so the
        // pieces are gathered here between the polls. What was read here is gone for the caller.
        QByteArray seen;
        return QTest::qWaitFor([&] { return (seen += monitor.readAllStandardOutput()).count('\n') >= 2; },
                               kRunLimitMs);
    }

    // Builds a path in the test's folder; nothing is created or checked.
    QString file(const char *name) const { return folder.filePath(QLatin1String(name)); }

    // Returns the full path, or an empty string if the file could not be opened or took fewer
    // bytes than given. The file is closed on return, before a program gets to read it.
    QString writeFile(const char *name, const QByteArray &contents) const
    {
        QFile f(file(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size())
            return {};
        return f.fileName();
    }

    // Names without their folder. A folder that does not exist gives an empty list, which is how a
    // test sees that no backup was made.
    QStringList backups() const
    {
        return QDir(file("backups")).entryList({QStringLiteral("backup-*.cfg")}, QDir::Files);
    }

    // Builds the arguments of a flash without running it. --yes answers the question beforehand,
    // and the backups go to the folder that init() empties, so that backups() counts those of the
    // current test.
    QStringList flash(const QStringList &more = {}) const
    {
        return QStringList{QStringLiteral("firmware"), QStringLiteral("flash"), QStringLiteral("--yes"),
                           QStringLiteral("--backup-folder"), file("backups")}
               + more;
    }

    // The reference points into the live controller: use it on the server's thread and under the
    // controller's lock, as onController() does. Controller 0 is the one that start() attached;
    // the lookup is not checked.
    emu::ControllerState &state(emu::EmulatorServer &server)
    {
        return server.roster().find(0)->controller->state;
    }

    // Calls f with the controller's state and returns when f is done, so f may capture the test's
    // locals by reference and fill them in. A QCOMPARE that fails inside f is recorded and leaves
    // f, not the test function around it, which carries on.
    template <typename F>
    void onController(F f)
    {
        emulator.run([&](emu::EmulatorServer &server) {
            // Held until f returns, so that f sees and changes the state in one piece.
            const auto lock = server.roster().find(0)->controller->lock();
            f(state(server));
        });
    }

    // Asks the roster entry rather than the controller, so the controller's lock is not needed.
    // The wait after a restart polls this.
    bool onTheBus()
    {
        bool present = false;
        emulator.run([&](emu::EmulatorServer &server) { present = server.roster().find(0)->present; });
        return present;
    }

    // The number of requests the controller has taken so far. Tests compare it before and after a
    // run; an equal count shows that the run asked the controller nothing, which the exit status
    // alone would not tell.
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
        // A failed run becomes a list with one entry that holds its status and message. It equals
        // no expected list, not even the empty one, and the failed comparison prints the reason.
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
    // Runs before each test function and before each row of its data. The server and its
    // controller are new every time, but the folder lives as long as the test object, so the
    // backups of the row before are cleared; a folder that is not there counts as removed.
    void init()
    {
        QVERIFY(folder.isValid());
        socket = folder.filePath(QStringLiteral("link.sock"));
        QVERIFY(emulator.start(socket));
        QVERIFY(QDir(file("backups")).removeRecursively());
    }

    // Runs after a failed test too. A test may have stopped the emulator already; stop() then
    // returns at once.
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
        // The key has to be there with the value null: a missing key would read as undefined, for
        // which isNull() is false.
        QVERIFY(listed[QStringLiteral("bootloaderVersion")].isNull());

        // The node that list printed is given back as --device, so the output of the one command
        // has to be usable as the input of the other.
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
        // The emulator runs during this test as well, so a demo run that went to the link after
        // all would raise the count.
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
        // Standard output stays free for data, so that scripts can read it.
        QVERIFY(save.out.isEmpty()); // messages go to standard error
        // Nothing has changed since the save, so a difference here would mean that a value does
        // not survive the way into the file and back.
        QCOMPARE(differences(saved), QStringList());

        std::uint16_t original = 0;
        // One value in each of two groups is moved away from the saved file: the regulator entry
        // by 7, the protection level from 20 to 21.
        onController([&](emu::ControllerState &s) {
            original = s.regTableVE[0];
            s.regTableVE[0] = static_cast<std::uint16_t>(original + 7);
            s.protectionLevels[2] = 21;
        });
        // The file's value comes first, then the controller's. The lists are compared in order, so
        // the protection section has to be reported before the regulator.
        QCOMPARE(differences(saved), QStringList({QStringLiteral("ProtectValue.LVarVolt 20 21"),
                                                  QStringLiteral("PID_VE.I_KP %1 %2").arg(original).arg(original + 7)}));

        // The two groups named cover both of the changed values, which is why the diff that
        // follows can expect an empty list for the whole file.
        const Run write = ctl({QStringLiteral("settings"), QStringLiteral("write"), saved, QStringLiteral("--yes"),
                               QStringLiteral("--groups"), QStringLiteral("regulator-ve,protection")});
        QCOMPARE(write.status, int(Done));
        QVERIFY2(write.err.contains(saved), qPrintable(write.err)); // it said what it writes from where
        QCOMPARE(differences(saved), QStringList());
        // Looks at the controller itself, so the result does not rest on the program's own diff.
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
        // Standard input ends without a line. That has to count as a no, so a script that forgets
        // --yes changes nothing.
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
        // Changed after the save, so the file still has the earlier value. Afterwards 999 means
        // that nothing was written and another value that the file went in.
        onController([](emu::ControllerState &s) { s.regTablePE[1] = 999; });
        // Without --yes, so that the program has to ask; the answer is waiting on its standard
        // input.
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
        // The start is well formed and holds a value, but the root is not closed. The value read
        // up to there must not be used.
        QTest::newRow("cut short") << QByteArray("<Setings><PidControllInd><PConst>1</PConst>");
        // Empty contents stand for a file that does not exist; the test then creates none.
        QTest::newRow("no file") << QByteArray();
    }

    void badInputIsRefusedBeforeTheController()
    {
        QFETCH(QByteArray, document);
        const QString path = file("input.cfg");
        // The rows share one folder and one name, so the file of the row before has to go or the
        // row without a file would find it.
        QFile::remove(path);
        if (!document.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(document);
        }
        const int before = requestsTaken();
        // With --yes the write has no question to stop at, so the refusal has to come from reading
        // the file.
        for (const QString &action : {QStringLiteral("diff"), QStringLiteral("write")}) {
            const Run run = ctl({QStringLiteral("settings"), action, path, QStringLiteral("--yes")});
            QCOMPARE(run.status, int(Refused));
            QVERIFY(!run.err.isEmpty());
            QVERIFY(run.out.isEmpty());
        }
        // One count for both runs: neither may have sent the controller a request, not even to
        // identify it.
        QCOMPARE(requestsTaken(), before);
    }

    // The bootloader is older than the built-in one: it is rewritten first,
    // asked until it is ready, then the application image follows; the
    // default tables go in last and the backup brings the tuned ones back.
    void flashRewritesAnOldBootloaderThenRestoreTables()
    {
        onController([](emu::ControllerState &s) {
            tunedController(s);
            s.serialNumber = 5150;
            s.bootVersion = 0x01000002;
            // The first look after the rewrite finds the bootloader busy, so the program has to
            // ask again before it sends the application. The count is checked to be used up at the
            // end.
            s.boot.busyReadsAfterRewrite = 1;
        });
        const Run run = ctl(flash());
        QVERIFY2(run.status == Done, qPrintable(run.err));
        const QByteArray application = firmwareImage(FirmwareImage::Application);
        const QByteArray bootloader = firmwareImage(FirmwareImage::Bootloader);
        const TDeviceParams defaults = defaultDeviceParams();
        onController([&](emu::ControllerState &s) {
            // Two images, bootloader and application. A flash that skipped the bootloader would
            // leave 1 here.
            QCOMPARE(s.boot.imagesReceived, 2);
            QCOMPARE(s.boot.bootloaderReceived, withoutTrailer(bootloader));
            QCOMPARE(s.boot.firmwareReceived, withoutTrailer(application));
            QCOMPARE(s.bootVersion, *imageVersion(bootloader));
            QCOMPARE(s.firmwareVersion, *imageVersion(application));
            QCOMPARE(s.boot.busyReadsLeft, 0);
            // The controller is back in its application and no longer in the bootloader.
            QCOMPARE(s.identityWord, kAppIdentityWord);
            QCOMPARE(s.regTableVE, defaults.PID_VE);
            QCOMPARE(s.regTablePE, defaults.PID_PE);
        });
        // The backup was made first, and the end says how to restore it.
        QCOMPARE(backups().size(), 1);
        // The comparison above leaves the test unless there is exactly one backup, so first() has
        // an entry to return.
        const QString backup = QDir(file("backups")).filePath(backups().first());
        QVERIFY(backups().first().startsWith(QStringLiteral("backup-5150-")));
        // The command is looked for with the full path, in the form in which a user would copy it;
        // the run below does what it says.
        QVERIFY2(run.err.contains(QStringLiteral("vepe-ctl firmware restore-tables %1").arg(backup)),
                 qPrintable(run.err));

        const Run restore = ctl({QStringLiteral("firmware"), QStringLiteral("restore-tables"), backup,
                                 QStringLiteral("--yes")});
        QVERIFY2(restore.status == Done, qPrintable(restore.err));
        QVERIFY(restore.err.contains(backup)); // it said from where
        onController([](emu::ControllerState &s) {
            QCOMPARE(s.regTableVE, tuned(100));
            QCOMPARE(s.regTablePE, tuned(200));
        });
    }

    void flashFailures_data()
    {
        QTest::addColumn<Setup>("fault");
        QTest::addColumn<int>("status");
        // Each fault is applied on top of tunedController(). The numbers count blocks of the
        // application image, so the built-in image has to be long enough to reach block 100.
        QTest::newRow("gone after block 50") << Setup([](emu::ControllerState &s) { s.boot.vanishAfterBlock = 50; })
                                             << int(Lost);
        QTest::newRow("block 100 refused") << Setup([](emu::ControllerState &s) { s.boot.failBlock = 100; })
                                           << int(TransferFailed);
    }

    // A transfer that ends short says so with its status and leaves the
    // controller's tables alone: the defaults go only after a whole image.
    void flashFailures()
    {
        QFETCH(Setup, fault);
        QFETCH(int, status);
        onController([&](emu::ControllerState &s) {
            tunedController(s);
            fault(s);
        });
        const Run run = ctl(flash());
        QCOMPARE(run.status, status);
        QVERIFY(run.err.contains(QStringLiteral("vepe-ctl: ")));
        // The message has to name the command that goes on from here, since the controller is left
        // without a complete image.
        QVERIFY2(run.err.contains(QStringLiteral("vepe-ctl firmware flash")), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        onController([](emu::ControllerState &s) {
            // Part of the image was sent, but the controller did not count it as received.
            QCOMPARE(s.boot.imagesReceived, 0);
            QCOMPARE(s.regTableVE, tuned(100));
            QCOMPARE(s.regTablePE, tuned(200));
        });
        QCOMPARE(backups().size(), 1); // made before the flash
    }

    void badFilesAreRefusedWithNothingSent_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("contents");
        // Long enough to be more than a trailer, so that in the rows that use it the version is
        // what is wrong.
        const QByteArray body(300, '\x5A');
        for (const QString &option : {QStringLiteral("--image"), QStringLiteral("--bootloader-image")}) {
            const QByteArray name = option.toLatin1();
            QTest::addRow("%s: empty", name.constData()) << option << QByteArray();
            QTest::addRow("%s: only a trailer", name.constData()) << option << QByteArray("\x00\x02\x04\x01", 4);
            QTest::addRow("%s: zero version", name.constData()) << option << body + QByteArray(4, '\0');
            QTest::addRow("%s: erased version", name.constData()) << option << body + QByteArray(4, '\xFF');
            QTest::addRow("%s: larger than any flash", name.constData())
                << option << QByteArray(2 * 1024 * 1024, '\x01');
            // The contents "-" mark a path where no file is written. Empty contents cannot do so
            // here, as an empty file is a case of its own.
            QTest::addRow("%s: no file", name.constData()) << option << QByteArray("-");
        }
        QTest::newRow("--config: no file") << QStringLiteral("--config") << QByteArray("-");
    }

    void badFilesAreRefusedWithNothingSent()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, contents);
        const QString path = contents == "-" ? file("missing.bin") : writeFile("image.bin", contents);
        QVERIFY(!path.isEmpty());
        const int before = requestsTaken();
        const Run run = ctl(flash({option, path}));
        // The refusal has to come before the first request and before the backup, so a wrong path
        // costs the controller nothing and leaves no file behind.
        QCOMPARE(run.status, int(Refused));
        QVERIFY2(run.err.contains(path), qPrintable(run.err));
        QCOMPARE(requestsTaken(), before);
        QVERIFY(backups().isEmpty());
    }

    // An image from a file goes out as it is; a backup can be left out.
    void flashAnImageFromAFileWithoutBackup()
    {
        onController(tunedController);
        // The length is no multiple of 128, the block size: seven blocks make 896 bytes and 104
        // remain. The last, short block has to arrive as those bytes, without filling.
        QByteArray image(1000, '\x11');
        image += QByteArray("\x03\x01\x04\x01", 4); // 1.4.1.3
        const Run run = ctl(flash({QStringLiteral("--image"), writeFile("custom.bin", image),
                                   QStringLiteral("--no-backup")}));
        QVERIFY2(run.status == Done, qPrintable(run.err));
        onController([&](emu::ControllerState &s) {
            QCOMPARE(s.boot.firmwareReceived, withoutTrailer(image));
            QCOMPARE(s.firmwareVersion, 0x01040103u);
        });
        QVERIFY(backups().isEmpty());
    }

    // Ctrl-C in the middle of the image: the transfer ends after a whole
    // block, the program says where the controller is and how to go on, and
    // going on as it says finishes the update.
    void ctrlCStopsAFlashAtABlockBoundary()
    {
        onController(tunedController);
        // Not through ctl(), which returns when the program has ended; the signal has to reach it
        // while it is sending.
        QProcess flashing;
        prepare(flashing, flash({QStringLiteral("--json")}));
        flashing.start();
        QVERIFY(flashing.waitForStarted(kRunLimitMs));
        // Progress events on standard error: signal once blocks are going out.
        QByteArray err;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Gathered across the polls, as an event may arrive in two pieces. The pattern
                // wants a first digit other than 0, so an event with nothing done yet does not
                // count. The wait also ends if the program does, and the check below then fails at
                // once instead of after the limit.
                err += flashing.readAllStandardError();
                static const QRegularExpression sending(QStringLiteral("\"progress\":\\{\"done\":[1-9]"));
                return sending.match(QString::fromUtf8(err)).hasMatch() || flashing.state() != QProcess::Running;
            },
            kRunLimitMs));
        QCOMPARE(flashing.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(flashing.processId()), SIGINT);
        QVERIFY(flashing.waitForFinished(kRunLimitMs));
        err += flashing.readAllStandardError();
        // A normal exit shows that the program caught the signal and finished by itself; a program
        // ended by the signal would be reported as a crash.
        QCOMPARE(flashing.exitStatus(), QProcess::NormalExit);
        QCOMPARE(flashing.exitCode(), int(Interrupted));
        QVERIFY2(err.contains("vepe-ctl firmware flash"), err.constData());

        const QByteArray image = firmwareImage(FirmwareImage::Application);
        onController([&](emu::ControllerState &s) {
            // The controller still waits in its bootloader with part of an image, which is why the
            // program has to say how to go on.
            QCOMPARE(s.identityWord, kBootIdentityWord);
            QCOMPARE(s.boot.transfer, emu::BootloaderState::Transfer::Firmware); // open, never finished
            QVERIFY(s.boot.blocksReceived > 0);
            // Less than the image: the signal came in time. If the whole image had gone out, the
            // test would have shown nothing about stopping.
            QVERIFY(s.boot.blocks.size() < image.size());
            QCOMPARE(s.boot.blocks.size() % 128, 0); // whole blocks only
            QCOMPARE(s.boot.imagesReceived, 0);
            QCOMPARE(s.regTableVE, tuned(100));
        });

        // Switched off and on, as the message says: the bootloader starts
        // afresh, without the transfer.
        onController([](emu::ControllerState &s) { s.boot.transfer = emu::BootloaderState::Transfer::None; });
        QCOMPARE(emulator.command(QStringLiteral("boot 0")).left(2), QStringLiteral("ok"));
        // The controller may take a moment to appear on the bus again, and a flash started before
        // that would find none.
        QVERIFY(QTest::qWaitFor([this] { return onTheBus(); }, kRunLimitMs));
        const Run again = ctl(flash());
        QVERIFY2(again.status == Done, qPrintable(again.err));
        onController([&](emu::ControllerState &s) { QCOMPARE(s.boot.firmwareReceived, withoutTrailer(image)); });
    }

    // Some rows name files that this test does not create. They still expect Usage and not
    // Refused, so the arguments have to be judged before a file is opened. ctl() adds the link to
    // these rows too, so "no command" is a run with nothing but that option.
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
        QTest::newRow("firmware alone") << QStringList{"firmware"};
        QTest::newRow("restore-tables without a file") << QStringList{"firmware", "restore-tables"};
        QTest::newRow("config with an image") << QStringList{"firmware", "flash", "--config", "a.hupd", "--image", "b"};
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
        // Trimmed first, because the newline after the last line would otherwise give one more,
        // empty entry and spoil the count.
        QList<QByteArray> lines = run.out.trimmed().split('\n');
        if (format == QLatin1String("csv")) {
            // Takes the header out of the list, so of the four lines of a csv run three are left,
            // one for each cycle. The jsonl output has no header and starts with three.
            const QList<QByteArray> header = lines.takeFirst().split(',');
            QCOMPARE(header.first(), QByteArray("time"));
            // Found by name, so columns may be added or moved. If the name is missing the index is
            // -1, value() gives an empty field and the comparison with 812 fails.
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

    // The monitor holds the controller for the whole loop. The refusal has to name the program and
    // its process id, so that the user can find what to close; list is refused as well, since it
    // too would have to talk to the controller.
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
        // The refused programs must not have disturbed the one that has the controller.
        QVERIFY(monitor.state() == QProcess::Running);

        // A request to end, which the monitor follows by itself: it exits normally with Done,
        // where an interrupted flash gives Interrupted. The last run shows that the controller is
        // free again.
        monitor.terminate();
        QVERIFY(monitor.waitForFinished(kRunLimitMs));
        QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(monitor.exitCode(), int(Done));
        QCOMPARE(ctl({QStringLiteral("info")}).status, int(Done));
    }

    // Unlike terminate(), kill() gives the monitor no chance to tidy up. The next program has to
    // see that the owner is gone and go ahead without being told to.
    void aLockLeftByAKilledProgramIsTakenOver()
    {
        QProcess monitor;
        QVERIFY(startMonitor(monitor));
        monitor.kill();
        QVERIFY(monitor.waitForFinished(kRunLimitMs));
        QCOMPARE(ctl({QStringLiteral("info")}).status, int(Done));
    }

    // The controller goes while the server and its link stay, so the monitor has to notice the
    // silence of the controller itself, end without a signal and give a reason.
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
        // Stopped before the run, so nothing listens at the socket path that ctl() passes on. The
        // stop in cleanup() then has nothing left to do.
        emulator.stop();
        const Run run = ctl(arguments);
        QCOMPARE(run.status, int(NoController));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(file("never.cfg")));
    }
};

// Needs no display: the tests want an event loop for processes and waits, but no windows. The moc
// file is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(VepeCtlTest)
#include "tst_vepe_ctl.moc"
