// Saving the controller's parameters to a settings file and opening one:
// against the emulated controller, with failing reads, and with a save that
// dies half-way.

#include "base/atomic_file.h"
#include "controller_fixture.h"
#include "settings_file/settings_document.h"
#include "settings_file/settings_exchange.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

using namespace vepe;
using namespace vepe::test;

namespace {

// The placeholder text keeps a file that can't be opened from comparing equal to an existing but
// empty one.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Old content is cut off first, and a short write counts as failure, so a test doesn't go on with
// half a file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A controller state in which every value differs from the defaults and
// from its neighbours, with high bits set in 16-bit values and negative
// 32-bit values.
void fillController(emu::ControllerState &s)
{
    // 65535 and 40000 have bit 15 set: read as signed 16-bit values they would come out as -1 and
    // -25536.
    s.regP = 65535;
    s.regD = 40000;
    s.regI = 3;
    s.tempDac = 4095;
    s.sineAmplitude = 0xFFFFFFFE; // -2 as the signed value it is
    s.sineOffset = 16501;
    s.resRegP = 11;
    s.resRegD = 12;
    s.resRegI = 13;
    s.sineSize = 250;
    s.linearisation[PumpVE] = {-137808006, 1, -2, 2147483647};
    // 0x80000000 is the smallest 32-bit value, -2147483648; together with 2147483647 above, both
    // ends of the range pass through the file.
    s.linearisation[PumpPE] = {static_cast<std::int32_t>(0x80000000), 5, 6, 7};
    // expectedFrom() takes nothing from the ZEXEL entries. They are filled so that a read of the
    // wrong pump gives 99, or the range 1 to 2 below, instead of a plausible zero.
    s.linearisation[PumpZEXEL] = {99, 99, 99, 99};
    s.rackRanges[PumpVE] = {701, 4701};
    s.rackRanges[PumpPE] = {571, 65535};
    s.rackRanges[PumpZEXEL] = {1, 2};
    s.protectionLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 65000};
    // The VE table runs from 100 to 113 and the PE table from 60000 to 60013, so a shifted entry
    // or swapped tables change the result.
    for (int i = 0; i < 14; ++i) {
        s.regTableVE[i] = static_cast<std::uint16_t>(100 + i);
        s.regTablePE[i] = static_cast<std::uint16_t>(60000 + i);
    }
}

// What opening the saved file has to give for that state.
TDeviceParams expectedFrom(const emu::ControllerState &s)
{
    TDeviceParams p;
    p.PidControllInd = {s.regP, s.regD, s.regI};
    p.TKolibrDac = s.tempDac;
    // The controller state holds the sine values unsigned while the parameters are signed:
    // 0xFFFFFFFE becomes -2 here.
    p.SinAmp = static_cast<std::int32_t>(s.sineAmplitude);
    p.SinOffset = static_cast<std::int32_t>(s.sineOffset);
    p.PidControllRes = {s.resRegP, s.resRegD, s.resRegI};
    p.SinSize = s.sineSize;
    p.RangePosition = {s.rackRanges[PumpVE].Min, s.rackRanges[PumpVE].Max};
    p.RangePositionPE = {s.rackRanges[PumpPE].Min, s.rackRanges[PumpPE].Max};
    p.ProtectValue = s.protectionLevels;
    p.PID_VE = s.regTableVE;
    p.PID_PE = s.regTablePE;
    p.LineKoiff_VE = s.linearisation[PumpVE];
    p.LineKoiff_PE = s.linearisation[PumpPE];
    return p;
}

// Shared by the test that starts the child and by main(), which looks for it as the first
// argument.
const char kChildSwitch[] = "--save-and-exceed";

// The child process of the killed-save test: saves the emulated
// controller's parameters to argv[2] with the file size limited to
// argv[3] bytes (0: no limit). A write beyond the limit kills the process
// with SIGXFSZ in the middle of the save, as abruptly as SIGKILL would.
int saveInChild(int argc, char **argv)
{
    // Program name, switch, target path and limit. The exit codes tell failures apart: 2 for wrong
    // arguments, 3 for no bus, 4 for a limit that could not be set, 1 for a failed save.
    if (argc != 4)
        return 2;
    QCoreApplication app(argc, argv);
    ControllerFixture fx;
    if (!fx.setUp())
        return 3;
    // The parent rebuilds this same state with fillController() to know what the file must hold,
    // since it can't see the child's emulator.
    fillController(fx.state());
    const rlim_t limit = std::strtoul(argv[3], nullptr, 10);
    if (limit > 0) {
        // The kill is intended, so it should leave no core file behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // Set after the fixture is ready, so that the limit falls on the save and not on the
        // preparations.
        const rlimit size{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 4;
        // An ignored signal stays ignored in a started program. The write would then return an
        // error and the save could clean up after itself, which is not the sudden death wanted
        // here.
        std::signal(SIGXFSZ, SIG_DFL);
    }
    return saveSettingsFile(QString::fromLocal8Bit(argv[2])).ok ? 0 : 1;
}

} // namespace

// Qt Test runs all private slots on this one object, so the fixture and the folder are shared by
// the tests. init() gives each test, and each data row, a new bus and controller, but the folder
// stays: a file under a name init() doesn't remove has to be removed by the test that made it.
class SettingsExchangeTest : public QObject
{
    Q_OBJECT

    ControllerFixture fx;
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir dir;

    QString target() const { return dir.filePath(QStringLiteral("bench.cfg")); }

private slots:
    void init()
    {
        // Setting up again also empties the request log and drops injected faults, because both
        // belong to the replaced bus and controller.
        QVERIFY(fx.setUp());
        QVERIFY(dir.isValid());
        // What a test that failed may have left.
        QFile::remove(target());
        // A folder can't be removed with QFile::remove(), and left in place it would still occupy
        // the name.
        QDir(dir.filePath(QStringLiteral("folder.cfg"))).removeRecursively();
        QFile::remove(dir.filePath(QStringLiteral("huge.cfg")));
    }

    void reportLines()
    {
        // The two spaces after the first word are part of the expected text.
        QCOMPARE(savedReportLine(), QStringLiteral("Параметры  сохранены в файл..."));
        QCOMPARE(openedReportLine(), QStringLiteral("Параметры открыты..."));
    }

    void readsEverySectionInOrder()
    {
        fillController(fx.state());
        TDeviceParams read;
        QCOMPARE(readDeviceParams(read), QStringList());
        QVERIFY(read == expectedFrom(fx.state()));

        // Eight requests fill all sections: 2/18 alone brings four of them, while 2/49 and 2/33
        // are sent once per pump type.
        QCOMPARE(fx.bus->requestNames(),
                 QStringList({"2/18", "2/49", "2/49", "2/33", "2/33", "2/32", "2/43", "2/44"}));
        // The indexes below match the names above because those eight requests are the only
        // reports sent; a data report in between would shift them.
        const QList<FeatureReport> sent = fx.bus->setReports();
        QCOMPARE(sent[1][4], 1); // type byte: VE, then PE
        QCOMPARE(sent[2][4], 2);
        QCOMPARE(sent[3][4], 1);
        QCOMPARE(sent[4][4], 2);
    }

    void saveThenOpenGivesWhatTheControllerAnswered()
    {
        fillController(fx.state());
        const SettingsFileResult saved = saveSettingsFile(target());
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QVERIFY(saved.failedSections.isEmpty());
        const TDeviceParams expected = expectedFrom(fx.state());
        // Compared byte by byte, so the layout of the document counts and not just the values in
        // it.
        QCOMPARE(contentsOf(target()), writeSettingsDocument(expected));

        TDeviceParams set; // zero, as at start
        const SettingsFileResult opened = openSettingsFile(target(), set);
        QVERIFY2(opened.ok, qPrintable(opened.error));
        QVERIFY(set == expected);
        // expectedFrom() makes its own conversions, so three values are also checked as plain
        // numbers. They are those that a wrong width or sign would spoil: 65535 could turn into
        // -1, and -2 into 4294967294.
        QCOMPARE(set.PidControllInd.P, 65535);
        QCOMPARE(set.SinAmp, -2);
        QCOMPARE(set.LineKoiff_PE.K, std::numeric_limits<std::int32_t>::min());
    }

    void saveReplacesAnExistingFile()
    {
        // Any of these bytes left in the file, for example behind a shorter new document, would
        // make the comparison fail.
        QVERIFY(writeFile(target(), QByteArray(5000, 'x')));
        QVERIFY(saveSettingsFile(target()).ok);
        QCOMPARE(contentsOf(target()), writeSettingsDocument(expectedFrom(fx.state())));
    }

    void failedReadWritesNothing_data()
    {
        // A fault is set for a group and code, without the pump type. One row for 2/49 or 2/33
        // therefore fails both reads of that command, and the VE and PE sections are both expected
        // in the list.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("refuseTheRequest"); // otherwise: no answer
        QTest::addColumn<QStringList>("sections");

        QTest::newRow("2/18 refused") << 2 << 18 << true
                                      << QStringList{"PidControllInd", "PidControllRes", "SinConfig", "Temperature"};
        QTest::newRow("2/49 unanswered") << 2 << 49 << false << QStringList{"LineKoiff_VE", "LineKoiff_PE"};
        QTest::newRow("2/33 refused") << 2 << 33 << true << QStringList{"RangePosition", "RangePositionPE"};
        QTest::newRow("2/32 unanswered") << 2 << 32 << false << QStringList{"ProtectValue"};
        QTest::newRow("2/32 refused") << 2 << 32 << true << QStringList{"ProtectValue"};
        QTest::newRow("2/43 unanswered") << 2 << 43 << false << QStringList{"PID_VE"};
        QTest::newRow("2/44 unanswered") << 2 << 44 << false << QStringList{"PID_PE"};
    }

    void failedReadWritesNothing()
    {
        QFETCH(int, group);
        QFETCH(int, code);
        QFETCH(bool, refuseTheRequest);
        QFETCH(QStringList, sections);

        // The same key goes into one of two fault sets: failSetOf makes the emulator refuse the
        // request itself, noAnswer lets it through and leaves it unanswered.
        const std::uint16_t key = emu::commandKey(static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(code));
        (refuseTheRequest ? fx.controller->faults.failSetOf : fx.controller->faults.noAnswer).insert(key);
        // A complete document stands in the target beforehand, so that a save which wrote only the
        // sections it could read would be noticed.
        const QByteArray old = defaultSettingsDocument();
        QVERIFY(writeFile(target(), old));

        const SettingsFileResult result = saveSettingsFile(target());
        QVERIFY(!result.ok);
        QCOMPARE(result.failedSections, sections);
        for (const QString &section : sections)
            QVERIFY2(result.error.contains(section), qPrintable(result.error));
        QVERIFY2(result.error.startsWith(QStringLiteral("Параметры не сохранены")), qPrintable(result.error));
        QCOMPARE(contentsOf(target()), old);
        // The folder must hold nothing else, so a temporary file left by the refused save fails
        // here as well.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"bench.cfg"});
        // Every read was still tried.
        QCOMPARE(fx.bus->requestNames().size(), 8);
    }

    void saveWithoutAControllerWritesNothing()
    {
        // Undoes the last two steps of the fixture: no open handle, and the device not marked
        // present.
        deviceContext().DeviceHandle.reset();
        deviceContext().AppDevice.Present = false;
        const SettingsFileResult result = saveSettingsFile(target());
        QVERIFY(!result.ok);
        // All sections: four from 2/18, two each from 2/49 and 2/33, and one each from 2/32, 2/43
        // and 2/44.
        QCOMPARE(result.failedSections.size(), 11);
        QVERIFY(!QFile::exists(target()));
        QCOMPARE(result.error,
                 QStringLiteral("Параметры не сохранены: прибор не ответил на чтение разделов: PidControllInd, "
                                "PidControllRes, SinConfig, Temperature, LineKoiff_VE, LineKoiff_PE, RangePosition, "
                                "RangePositionPE, ProtectValue, PID_VE, PID_PE. Файл bench.cfg не записан."));
    }

    void unwritableTargetKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder of that name") << QStringLiteral("folder.cfg");
        QTest::newRow("in a folder that does not exist") << QStringLiteral("missing/bench.cfg");
    }

    void unwritableTargetKeepsWhatWasThere()
    {
        QFETCH(QString, name);
        // Made again for both rows, because init() removes it before each. The second row doesn't
        // save to it but shares the last check.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.cfg")));
        const QString path = dir.filePath(name);
        const SettingsFileResult result = saveSettingsFile(path);
        QVERIFY(!result.ok);
        // The controller answered everything, so the failure must be reported as one of writing,
        // with no section blamed.
        QVERIFY(result.failedSections.isEmpty());
        QVERIFY2(result.error.startsWith(QStringLiteral("Не удалось записать файл %1: ").arg(path)),
                 qPrintable(result.error));
        // Something has to follow the colon: the reason for the failure.
        QVERIFY(result.error.size() > QStringLiteral("Не удалось записать файл %1: ").arg(path).size());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.cfg"))).isDir());
    }

    void killedSaveLeavesTheOldFile_data()
    {
        // 0 means no limit. The other limits must stay below the size of the saved document, or
        // the child would finish normally.
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<bool>("killed");
        QTest::newRow("no limit: the save completes") << 0 << false;
        QTest::newRow("killed after 1000 bytes") << 1000 << true;
        QTest::newRow("killed at the first byte") << 1 << true;
    }

    void killedSaveLeavesTheOldFile()
    {
        QFETCH(int, sizeLimit);
        QFETCH(bool, killed);

        const QByteArray old = "<Setings>the file of last week</Setings>\r\n";
        QVERIFY(writeFile(target(), old));
        QProcess child;
        // The test program starts itself, because the signal ends the whole process and would take
        // the test run with it.
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildSwitch), target(), QString::number(sizeLimit)});
        QVERIFY(child.waitForFinished(60000));
        // Hidden files are listed as well, so a temporary file can't escape the check by its name.
        const auto temporaries = [this] {
            QStringList found;
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
                if (isTemporaryFileName(name))
                    found << name;
            }
            return found;
        };
        if (killed) {
            // Ending by a signal counts as a crash. A save that merely reported an error would
            // exit normally with code 1 and fail here.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QCOMPARE(contentsOf(target()), old);
            // The killed save's temporary file: left beside the target...
            const QStringList left = temporaries();
            QCOMPARE(left.size(), 1);
            QVERIFY2(left.first().startsWith(QStringLiteral("bench.cfg.vepe-")), qPrintable(left.first()));
            // ...and, once it is older than a writer could still be starting
            // on it, removed by the next save into the folder (here a backup's).
            QFile stale(dir.filePath(left.first()));
            // Setting a file's time needs it open; this mode leaves its content alone.
            QVERIFY(stale.open(QIODevice::ReadWrite));
            // Twice the age limit back, so the file is clearly past it whatever the rounding of
            // file times.
            QVERIFY(stale.setFileTime(QDateTime::currentDateTime().addSecs(-2 * kStaleTemporaryAge.count()),
                                      QFileDevice::FileModificationTime));
            stale.close();
            // Another name in the same folder: the clean-up must not depend on the target being
            // the same.
            const QString backup = dir.filePath(QStringLiteral("backup-1-20240101_120000.cfg"));
            const SettingsFileResult saved = saveSettingsFile(backup);
            QVERIFY2(saved.ok, qPrintable(saved.error));
            QCOMPARE(temporaries(), QStringList());
            QCOMPARE(contentsOf(target()), old);
            // init() doesn't know this name, and the file would otherwise stay for later tests
            // that list the folder.
            QFile::remove(backup);
        } else {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 0);
            // fillController() sets all the fields that expectedFrom() reads, so a fresh state is
            // enough.
            emu::ControllerState s;
            fillController(s);
            QCOMPARE(contentsOf(target()), writeSettingsDocument(expectedFrom(s)));
        }
    }

    void openReplacesTheSet()
    {
        QVERIFY(writeFile(target(), defaultSettingsDocument()));
        TDeviceParams set;
        // A value from before the opening, which would survive if the file were merged into the
        // set instead of replacing it.
        set.PID_PE.fill(1);
        const SettingsFileResult result = openSettingsFile(target(), set);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(result.error.isEmpty());
        QVERIFY(set == defaultDeviceParams());
        QCOMPARE(fx.bus->requestNames(), QStringList()); // sends nothing
    }

    void openRefusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("no such file") << QStringLiteral("absent.cfg") << QStringLiteral("Не удалось прочитать файл");
        QTest::newRow("a folder") << QStringLiteral("folder.cfg") << QStringLiteral("Не удалось прочитать файл");
        QTest::newRow("larger than any document") << QStringLiteral("huge.cfg") << QStringLiteral("больше 16 МБ");
    }

    void openRefusesWhatItCannotRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, fragment);
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder.cfg")));
        // A valid document followed by white space beyond the limit.
        if (name == QStringLiteral("huge.cfg"))
            QVERIFY(writeFile(dir.filePath(name), defaultSettingsDocument() + QByteArray(16 * 1024 * 1024, ' ')));
        const QString path = dir.filePath(name);
        // huge.cfg starts with the default document, so an unchanged default set could not show
        // whether it had been loaded. The 7 marks the set as the caller's own.
        TDeviceParams set = defaultDeviceParams();
        set.SinSize = 7;
        const TDeviceParams before = set;
        const SettingsFileResult result = openSettingsFile(path, set);
        QVERIFY(!result.ok);
        QVERIFY(set == before);
        QVERIFY2(result.error.contains(fragment), qPrintable(result.error));
        QVERIFY2(result.error.contains(path), qPrintable(result.error));
    }
};

int main(int argc, char **argv)
{
    // Decided before anything else: the child creates its own application object, of which there
    // may be one at a time, and Qt Test must not see the switch as an argument of its own.
    if (argc > 1 && std::strcmp(argv[1], kChildSwitch) == 0)
        return saveInChild(argc, argv);
    QCoreApplication app(argc, argv);
    SettingsExchangeTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_exchange.moc"
