// The updater, from the console's check to the swapped installation in a
// temporary prefix, against a server on 127.0.0.1 and a key pair made
// here; and every way a package is refused with nothing installed.

#include "local_http_server.h"
#include "test_signing.h"

#include "package_install.h"
#include "updater_run.h"

#include "base/data_folder.h"
#include "base/version_text.h"
#include "update/app_update/update_offer_window.h"
#include "update/app_update/updater_handover.h"
#include "update/app_update/version_check.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <functional>

using namespace vepe;
using namespace vepe::test;

namespace {

// Tests the updater from the version document to the exchanged installation folder, with real
// downloads from a local server and real tarballs. Prefix supplies an old installation, the server
// and a configuration whose program starts are recorded, not carried out; each test then changes
// one thing and drives an UpdaterRun to its end, or calls a single installation step directly.
// Refusals are judged by comparing snapshots of the installation before and after, together with
// what lies beside it and what was started. The documents and manifests are composed here and not
// by the updater's own code, so a change of format shows up as a refused signature.
constexpr std::uint32_t kConsole = 0x01040006;
constexpr std::uint32_t kNewer = 0x01040007;
const QString kDocumentPath = QStringLiteral("/sites/default/files/version_update.xml");
// A path without scheme or host: the document names its package this way, and the updater has to
// look for it on the server the document came from.
const QString kPackagePath = QStringLiteral("/files/vepe-console-1.4.0.7.tar.gz");

using Tree = QMap<QString, QByteArray>; // relative path -> content; "*" prefix: executable

// The console is a shell script that prints its version, so running the installed program tells
// which tree is in place.
QString script(const QString &version)
{
    return QStringLiteral("#!/bin/sh\necho %1\n").arg(version);
}

// Files are added to whatever is already under root and same-named ones are overwritten, but
// nothing is removed; tests use this to put extra files into a finished installation. The leading
// "*" is cut from the name and becomes the execute bits, so "*bin/vepe-updater" is written as
// bin/vepe-updater.
void writeTree(const QString &root, const Tree &tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const bool executable = it.key().startsWith('*');
        const QString path = QDir(root).filePath(executable ? it.key().mid(1) : it.key());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry under root with its content and permissions.
QStringList snapshot(const QString &root)
{
    // Each entry becomes one line of relative path, permissions in hex and a SHA-256 or "dir", so
    // that two lists compare equal only if nothing was added, lost, altered or given other rights.
    // Hidden files count too, since the operator's presets lie in a hidden folder.
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QStringLiteral("%1 %2 %3")
                       .arg(QDir(root).relativeFilePath(info.filePath()))
                       .arg(int(info.permissions()), 0, 16)
                       .arg(info.isDir() ? QString("dir") : QString::fromLatin1(sha256Hex(readFile(info.filePath()))));
    }
    // The iterator promises no order, so the list is sorted to make two snapshots comparable. The
    // root itself is not among the entries it visits, and its permissions are therefore added
    // separately.
    entries.sort();
    entries << QStringLiteral("root %1").arg(int(QFileInfo(root).permissions()), 0, 16);
    return entries;
}

// What lies beside the installation besides itself.
QStringList besides(const QString &root)
{
    const QFileInfo info(root);
    QStringList names = info.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(info.fileName());
    return names;
}

// A .tar.gz of a tree, made with the system's tar; prepare may add what a
// Tree cannot hold (links) to the folder before it is packed.
QByteArray tarball(const Tree &tree, const QStringList &extraArguments = {},
                   const std::function<void(const QString &)> &prepare = {})
{
    // Packing "." from inside the tree gives member names that begin with "./"; the --transform of
    // the escaping package relies on that. Extra arguments go in before the ".". If tar fails and
    // leaves no file, the result is empty.
    QTemporaryDir dir;
    writeTree(dir.filePath("tree"), tree);
    if (prepare)
        prepare(dir.filePath("tree"));
    const QString out = dir.filePath("package.tar.gz");
    QProcess tar;
    tar.setWorkingDirectory(dir.filePath("tree"));
    tar.start("tar", QStringList{"-czf", out} + extraArguments + QStringList{"."});
    tar.waitForFinished();
    return readFile(out);
}

// A tar that notes each of its command lines in log, then does the work.
QString loggingTar(const QString &folder, const QString &log)
{
    const QString path = QDir(folder).filePath("tar");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // "$*" puts the whole command line on one line of the log, while "$@" passes the arguments on
    // unchanged. The exec replaces the shell, so the caller sees the real tar's exit status.
    // Single quotes keep a log path with spaces in one piece.
    f.write("#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(log) + "'\nexec tar \"$@\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return path;
}

QString writePackage(const QString &folder, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath("p.tar.gz");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// The first three files have namesakes in the new package with other contents, so each tells old
// from new. The last two have none: they must survive the exchange of the whole folder, which
// happens only if the installer carries them over.
const Tree kOldInstallation = {
    {"*bin/vepe-console", script("1.4.0.6").toLatin1()},
    {"*bin/vepe-updater", "old updater"},
    {"share/vepe-console/translations/vepe_en.qm", "old english"},
    // The operator's own files beside a portable console.
    {"bin/.set/ust_set.xml", "<presets/>"},
    {"bin/ControlValue.db", "measurements"},
};

const Tree kNewPackage = {
    {"*bin/vepe-console", script("1.4.0.7").toLatin1()},
    {"*bin/vepe-updater", "new updater"},
    {"share/vepe-console/translations/vepe_en.qm", "new english"},
    {"share/vepe-console/readme.txt", "what is new"},
};

// The manifest the maker signs for a package, written out here as
// docs/updates.md tells the maker to write it.
QByteArray manifestOf(const QByteArray &package, const QByteArray &version = "1.4.0.7",
                      const QByteArray &format = "tar.gz")
{
    // packageManifest() is deliberately not called: a slip there would otherwise be signed and
    // verified alike and go unseen. The architecture is that of the build, because the updater
    // looks for a package for its own machine. Passing another version or format gives a good
    // signature for something other than what the document offers.
    return "vepe-update-manifest 1\nproduct ZarvoVE-1\nversion " + version + "\nos linux\narch "
           + QSysInfo::buildCpuArchitecture().toLatin1() + "\nformat " + format + "\nsize "
           + QByteArray::number(package.size()) + "\nsha256 " + sha256Hex(package) + "\n";
}

QByteArray documentFor(const QByteArray &package, const QByteArray &signature, const QString &format = "tar.gz",
                       const QString &url = kPackagePath, qint64 size = -1, QByteArray sha = {},
                       std::uint32_t version = kNewer)
{
    // A size of -1 and an empty sha mean the true values of the package. Others can be passed to
    // make the document contradict the bytes, while the signature is taken as given. A size of 0
    // is kept as a real size.
    if (size < 0)
        size = package.size();
    if (sha.isEmpty())
        sha = sha256Hex(package);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<updates>\n <ZarvoVE-1>\n  <version>"
           + QByteArray::number(version) + "</version>\n  <package os=\"linux\" arch=\""
           + QSysInfo::buildCpuArchitecture().toLatin1() + "\" format=\"" + format.toLatin1() + "\" url=\""
           + url.toLatin1() + "\" size=\"" + QByteArray::number(size) + "\" sha256=\"" + sha + "\" signature=\""
           + signature.toBase64() + "\"/>\n </ZarvoVE-1>\n</updates>\n";
}

// An installation in a temporary prefix, a server, and the updater's
// settings for them.
struct Prefix
{
    Prefix()
    {
        root = dir.filePath("opt/vepe-console");
        writeTree(root, kOldInstallation);
        // The rights are set outright so that they do not depend on the umask of whoever runs the
        // tests. Others can read the folder, and the full run checks that this is still so after
        // the exchange.
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        server.listen();
    }

    UpdaterConfig config(const QByteArray &key)
    {
        // The time limits are short so that the stalling servers fail within a second or so.
        // startProgram only notes the program and reports success; it holds a pointer to this
        // Prefix, which must therefore outlive the run. runPrivileged answers -1, the code for a
        // command that could not be started, so no test raises a privilege prompt unless it puts
        // in its own function.
        UpdaterConfig c;
        c.documentUrl = server.url(kDocumentPath);
        c.product = "ZarvoVE-1";
        c.installedVersion = kConsole;
        c.publicKeyPem = key;
        c.installRoot = root;
        c.documentTimeLimit = std::chrono::milliseconds(1000);
        c.downloadSilenceLimit = std::chrono::milliseconds(500);
        c.startProgram = [this](const QString &program, const QStringList &) {
            started << program;
            return true;
        };
        c.runPrivileged = [](const Command &) { return -1; };
        return c;
    }

    // Runs the updater to its end; its final text.
    static bool run(UpdaterRun &run, QString *text)
    {
        // The spy is connected before start() because a run can end inside it, as one with no key
        // may. Waiting then for a signal already sent would last the full ten seconds, hence the
        // look at isEmpty() first. After a timeout the result is false and the text is left
        // untouched, so the comparisons of the text that follow fail as well.
        QSignalSpy finished(&run, &UpdaterRun::finished);
        run.start();
        if (finished.isEmpty() && !finished.wait(10000))
            return false;
        *text = finished.first().at(1).toString();
        return finished.first().at(0).toBool();
    }

    QTemporaryDir dir;
    QString root;
    LocalHttpServer server;
    QStringList started;
};

} // namespace

Q_DECLARE_METATYPE(vepe::test::Route)

class UpdaterTest : public QObject
{
    Q_OBJECT

    SigningKey maker;
    SigningKey stranger;

private slots:
    void initTestCase()
    {
        // Checked before the other tests: with an invalid key, the cases that expect a refused
        // signature would pass without proving anything.
        QVERIFY(maker.isValid());
        QVERIFY(stranger.isValid());
    }

    // The whole way: the console's check and offer, the hand-over, the
    // updater's download, check and swap, the new console started.
    void fromTheCheckToTheNewInstallation()
    {
        Prefix prefix;
        const QByteArray package = tarball(kNewPackage);
        prefix.server.answer(kDocumentPath, documentFor(package, maker.sign(manifestOf(package))));
        prefix.server.answer(kPackagePath, package);
        const QString bin = QDir(prefix.root).filePath("bin");
        // Left there by an update that stopped half-way.
        QVERIFY(QDir().mkpath(prefix.root + ".update-Ab12Cd/bin"));

        // The console: its data folder is the portable installation's bin.
        setConsoleDataFolderForTests(bin);
        QTemporaryDir settingsDir;
        const QString settingsFile = settingsDir.filePath("console.ini");
        AppUpdateSettings settings([settingsFile] { return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat); });
        settings.setAddress(prefix.server.url(kDocumentPath).toString());
        AppUpdateOfferWindow offer(kConsole, settings);
        QStringList handedOver;
        // The hand-over is caught instead of starting a process. The arguments are kept as the
        // console built them and are later read by the updater's own parser, so the two programs'
        // idea of the command line is compared for real.
        offer.setProgramStarter([&](const QString &, const QStringList &arguments) {
            handedOver = arguments;
            return true;
        });
        QSignalSpy offered(&offer.PCUpdTimer(), &UpdateOfferTimer::consoleUpdateOffered);
        QVERIFY(offer.startCheck());
        QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 1, 5000);
        QVERIFY(offer.isVisible());
        QSignalSpy updaterStarted(&offer, &AppUpdateOfferWindow::updaterStarted);
        offer.but_upd->click();
        QCOMPARE(updaterStarted.size(), 1);
        setConsoleDataFolderForTests({});

        // The updater, as its program would be set up.
        QString problem;
        const std::optional<UpdaterArguments> arguments = parseUpdaterArguments(handedOver, &problem);
        QVERIFY2(arguments, qPrintable(problem));
        // The expected path is made canonical because the temporary folder may itself be reached
        // through a symbolic link, in which case the plain path would differ from the one found.
        QCOMPARE(installRootFor(bin), std::optional<QString>(QFileInfo(prefix.root).canonicalFilePath()));
        UpdaterConfig config = prefix.config(maker.publicPem());
        config.documentUrl = arguments->documentUrl;
        config.product = arguments->product;
        config.consoleProgram = readHandOverFile(bin);
        QCOMPARE(config.consoleProgram, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        config.consoleProgram = "vepe-console"; // the test's program stands for the console
        UpdaterRun run(config);
        QList<UpdaterRun::Stage> stages;
        // Connected before the run so that the first stage is not lost. The list is compared as a
        // whole: verifying must come after the download and before anything is installed. No lock
        // file is configured here, so there is no Waiting stage.
        connect(&run, &UpdaterRun::stageChanged, this, [&](UpdaterRun::Stage s) { stages << s; });
        QString text;
        QVERIFY2(Prefix::run(run, &text), qPrintable(text));
        QCOMPARE(text, QString("Версия v.1.4.0.7 установлена."));
        QCOMPARE(stages, (QList<UpdaterRun::Stage>{UpdaterRun::Stage::Document, UpdaterRun::Stage::Download,
                                                    UpdaterRun::Stage::Verify, UpdaterRun::Stage::Install,
                                                    UpdaterRun::Stage::Restart, UpdaterRun::Stage::Done}));

        // The new installation, with the operator's files carried over.
        QCOMPARE(readFile(bin + "/vepe-updater"), QByteArray("new updater"));
        QCOMPARE(readFile(prefix.root + "/share/vepe-console/translations/vepe_en.qm"), QByteArray("new english"));
        QCOMPARE(readFile(prefix.root + "/share/vepe-console/readme.txt"), QByteArray("what is new"));
        QCOMPARE(readFile(bin + "/.set/ust_set.xml"), QByteArray("<presets/>"));
        QCOMPARE(readFile(bin + "/ControlValue.db"), QByteArray("measurements"));
        // The hand-over file was written into bin and would look like one of the operator's own
        // files to the carry-over. It has served its purpose once the update is done and must not
        // reach the new installation.
        QVERIFY(!QFile::exists(handOverFilePath(bin)));
        QCOMPARE(QFileInfo(prefix.root).permissions() & 0x0FFF, QFile::permissions(prefix.root) & 0x0FFF);
        QVERIFY(QFileInfo(prefix.root).permissions() & QFile::ReadOther);
        // Nothing else beside it: neither the old tree nor the stale one.
        QCOMPARE(besides(prefix.root), QStringList());
        // The console's check, then the updater's document and package.
        QCOMPARE(prefix.server.requests(), (QStringList{kDocumentPath, kDocumentPath, kPackagePath}));

        // And the new console was started, and runs.
        QCOMPARE(prefix.started, QStringList{bin + "/vepe-console"});
        // The updater's start was only recorded, so the recorded path is run here. This shows that
        // the execute bit survived packing and exchange and that the program is the new one.
        QProcess console;
        console.start(prefix.started.first(), {});
        QVERIFY(console.waitForFinished());
        QCOMPARE(console.readAllStandardOutput(), QByteArray("1.4.0.7\n"));
    }

    void refused_data()
    {
        // The problem is a part of the final text and names the step that has to refuse. Several
        // faults would be caught by a later check as well, so the text matters: a wrong hash must
        // be reported as SHA-256 and not end in some other failure.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("problem");
        QTest::newRow("wrong SHA-256") << "sha" << "SHA-256";
        QTest::newRow("bad signature") << "signature" << "подпись";
        QTest::newRow("signature by another key") << "stranger" << "подпись";
        QTest::newRow("signature of the bytes, not of the manifest") << "bytes-signed" << "подпись";
        QTest::newRow("package signed as 1.4.0.5 offered as 1.4.0.7") << "replayed" << "подпись";
        QTest::newRow("package signed as a .deb offered as a .tar.gz") << "other-format" << "подпись";
        QTest::newRow("server trickling the package") << "trickle" << "получено только";
        QTest::newRow("truncated download") << "cut" << "Загрузка пакета не удалась";
        QTest::newRow("cut off without a length") << "short" << "размер пакета";
        QTest::newRow("package not found") << "404" << "ответ сервера 404";
        QTest::newRow("document not found") << "doc404" << "ответ сервера 404";
        QTest::newRow("slow server past the time limit") << "stall" << "молчит";
        QTest::newRow("silent document server") << "silent" << "нет ответа";
        QTest::newRow("more bytes than described") << "longer" << "длиннее";
        QTest::newRow("package redirected to another scheme") << "redirect" << "перенаправление";
        QTest::newRow("no package for this installation") << "deb-only" << "не найдено";
        QTest::newRow("package without the console") << "no-console" << "нет программы bin/vepe-console";
        QTest::newRow("a member outside the installation") << "escape" << "за пределы";
        QTest::newRow("not a tarball") << "garbage" << "не распаковывается";
        QTest::newRow("no key built in") << "nokey" << "не встроен";
    }

    void refused()
    {
        QFETCH(QString, fault);
        QFETCH(QString, problem);
        Prefix prefix;
        QByteArray package = tarball(kNewPackage);
        // These three faults are built in before the signature is made, so the package is validly
        // signed and passes size, hash and signature. What refuses it is the unpacking step
        // itself. For "escape", "./share" becomes "../share", and -P stops tar from stripping the
        // dots while packing.
        if (fault == "no-console")
            package = tarball({{"*bin/vepe-updater", "x"}, {"share/x", "y"}});
        else if (fault == "escape")
            package = tarball(kNewPackage, {"-P", "--transform", "s,^\\./share,../share,"});
        else if (fault == "garbage")
            package = QByteArray(5000, 'g');
        QByteArray signature = maker.sign(manifestOf(package));
        if (fault == "signature")
            signature[0] = char(signature[0] ^ 1);
        else if (fault == "stranger")
            signature = stranger.sign(manifestOf(package));
        else if (fault == "bytes-signed")
            signature = maker.sign(package);
        else if (fault == "replayed")
            signature = maker.sign(manifestOf(package, "1.4.0.5"));
        else if (fault == "other-format")
            signature = maker.sign(manifestOf(package, "1.4.0.7", "deb"));

        QByteArray document = documentFor(package, signature);
        // Here the document is wrong and the package is intact. For "longer" the described size is
        // one byte less than the server sends, so the download has to stop at the excess. For
        // "deb-only" there is a package, but not in the format a portable installation can use.
        if (fault == "sha")
            document = documentFor(package, signature, "tar.gz", kPackagePath, -1, sha256Hex("other"));
        else if (fault == "longer")
            document = documentFor(package, signature, "tar.gz", kPackagePath, package.size() - 1);
        else if (fault == "deb-only")
            document = documentFor(package, signature, "deb");
        prefix.server.answer(kDocumentPath, document);
        prefix.server.answer(kPackagePath, package);
        // These routes replace the good answers registered just above. "cut" and "short" differ in
        // who notices: a body that breaks off at half its stated length is a failed download,
        // whereas 100 bytes sent without a length look like a complete answer, and only the size
        // in the document gives them away. "stall" stops in the body, "silent" never begins an
        // answer.
        if (fault == "cut")
            prefix.server.route(kPackagePath, Route{200, package, {}, Route::Behaviour::CutInBody, package.size() / 2});
        else if (fault == "short")
            prefix.server.route(kPackagePath, Route{200, package.left(100), {}, Route::Behaviour::NoLength, 0});
        else if (fault == "404")
            prefix.server.route(kPackagePath, Route{404, "gone", {}, {}, 0});
        else if (fault == "doc404")
            prefix.server.route(kDocumentPath, Route{404, "gone", {}, {}, 0});
        else if (fault == "stall")
            prefix.server.route(kPackagePath, Route{200, package, {}, Route::Behaviour::StallInBody, package.size() / 2});
        else if (fault == "silent")
            prefix.server.route(kDocumentPath, Route{200, {}, {}, Route::Behaviour::Silent, 0});
        else if (fault == "redirect")
            prefix.server.route(kPackagePath, Route{302, {}, "https://127.0.0.1:1/p.tar.gz", {}, 0});
        else if (fault == "trickle")
            prefix.server.route(kPackagePath, Route{200, package, {}, Route::Behaviour::Trickle, 50});

        const QStringList before = snapshot(prefix.root);
        UpdaterConfig config = prefix.config(fault == "nokey" ? QByteArray() : maker.publicPem());
        if (fault == "trickle") {
            // A byte every 50 ms is never a silence of 500 ms, but at that
            // rate the package would take many seconds; the limit allows one
            // second and the package's size at a megabyte a second.
            config.downloadTimeBase = std::chrono::milliseconds(1000);
            // At this rate a package of 1024 bytes adds only about a millisecond, so the limit is
            // practically the base of one second. With a byte every 50 ms some 20 bytes arrive by
            // then, far from a whole package.
            config.downloadMinimumRate = 1024 * 1024;
        }
        UpdaterRun run(config);
        QString text;
        QVERIFY(!Prefix::run(run, &text));
        QCOMPARE(run.stage(), UpdaterRun::Stage::Failed);
        QVERIFY2(text.contains(problem), qPrintable(text));
        QVERIFY2(text.endsWith("Установленная программа не изменена."), qPrintable(text));
        // The snapshot shows that nothing inside the installation changed, and besides() that no
        // half-unpacked folder was left next to it. No program may have been started either.
        QCOMPARE(snapshot(prefix.root), before);
        QCOMPARE(besides(prefix.root), QStringList());
        QCOMPARE(prefix.started, QStringList());
        // Without a key no package could be accepted, so the run ends before it asks the server
        // for anything, even the document.
        if (fault == "nokey")
            QCOMPARE(prefix.server.requests(), QStringList());
    }

    void cancelledDuringTheDownload()
    {
        Prefix prefix;
        const QByteArray package = tarball(kNewPackage);
        prefix.server.answer(kDocumentPath, documentFor(package, maker.sign(manifestOf(package))));
        prefix.server.route(kPackagePath, Route{200, package, {}, Route::Behaviour::StallInBody, 100});
        const QStringList before = snapshot(prefix.root);
        UpdaterConfig config = prefix.config(maker.publicPem());
        // The server stops after 100 bytes. With the usual 500 ms of allowed silence the run could
        // fail by itself before cancel() is called; five seconds leave the cancelling to the test.
        config.downloadSilenceLimit = std::chrono::milliseconds(5000);
        UpdaterRun run(config);
        QSignalSpy progress(&run, &UpdaterRun::progress);
        QSignalSpy finished(&run, &UpdaterRun::finished);
        run.start();
        QVERIFY(progress.wait(5000));
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(package.size()));
        QVERIFY(run.canCancel());
        run.cancel();
        // cancel() ends the run before it returns, so no waiting is needed. The count is looked at
        // again after 100 ms, because an aborted download can still deliver late events, and these
        // must not end the run a second time.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(run.stage(), UpdaterRun::Stage::Cancelled);
        QVERIFY(finished.first().at(1).toString().startsWith("Обновление отменено."));
        QTest::qWait(100);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(snapshot(prefix.root), before);
        QCOMPARE(prefix.started, QStringList());
    }

    // Only a newer version is installed, unless the operator asks for
    // exactly the one the document offers.
    void onlyNewerUnlessAsked_data()
    {
        QTest::addColumn<QByteArray>("offered");   // dotted
        QTest::addColumn<QString>("requested");    // dotted; empty: not asked
        QTest::addColumn<QString>("problem");      // empty: installed
        QTest::newRow("older version") << QByteArray("1.4.0.5") << "" << "только более новая";
        QTest::newRow("the installed version again") << QByteArray("1.4.0.6") << "" << "только более новая";
        QTest::newRow("older version, asked for") << QByteArray("1.4.0.5") << "1.4.0.5" << "";
        QTest::newRow("the installed version, asked for") << QByteArray("1.4.0.6") << "1.4.0.6" << "";
        QTest::newRow("newer version, another asked for") << QByteArray("1.4.0.7") << "1.4.0.5"
                                                          << "Запрошена версия v.1.4.0.5";
        QTest::newRow("newer version, asked for") << QByteArray("1.4.0.7") << "1.4.0.7" << "";
    }

    void onlyNewerUnlessAsked()
    {
        QFETCH(QByteArray, offered);
        QFETCH(QString, requested);
        QFETCH(QString, problem);
        Prefix prefix;
        const QByteArray package = tarball(kNewPackage);
        const std::uint32_t version = *parseVersionDotted(QString::fromLatin1(offered));
        // Validly signed for the version it is offered as.
        prefix.server.answer(kDocumentPath, documentFor(package, maker.sign(manifestOf(package, offered)), "tar.gz",
                                                        kPackagePath, -1, {}, version));
        prefix.server.answer(kPackagePath, package);
        QStringList arguments{"-lxml", prefix.server.url(kDocumentPath).toString(), "-name", "ZarvoVE-1"};
        if (!requested.isEmpty())
            arguments << "-version" << requested;
        const std::optional<UpdaterArguments> parsed = parseUpdaterArguments(arguments);
        QVERIFY(parsed);
        UpdaterConfig config = prefix.config(maker.publicPem());
        config.requestedVersion = parsed->requestedVersion;
        const QStringList before = snapshot(prefix.root);
        UpdaterRun run(config);
        QString text;
        const bool ok = Prefix::run(run, &text);
        if (problem.isEmpty()) {
            QVERIFY2(ok, qPrintable(text));
            QCOMPARE(readFile(prefix.root + "/bin/vepe-updater"), QByteArray("new updater"));
            QCOMPARE(prefix.started, QStringList{prefix.root + "/bin/vepe-console"});
        } else {
            QVERIFY(!ok);
            QVERIFY2(text.contains(problem), qPrintable(text));
            QVERIFY2(text.endsWith("Установленная программа не изменена."), qPrintable(text));
            QCOMPARE(snapshot(prefix.root), before);
            // Refused from the document alone: the package is not fetched.
            QCOMPARE(prefix.server.requests(), QStringList{kDocumentPath});
        }
    }

    void requestedVersionOnTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("none") << QStringList{} << true;
        QTest::newRow("dotted") << QStringList{"-version", "1.4.0.5"} << true;
        QTest::newRow("packed number") << QStringList{"-version", "17039365"} << false;
        QTest::newRow("part above 255") << QStringList{"-version", "1.4.0.256"} << false;
        QTest::newRow("three parts") << QStringList{"-version", "1.4.0"} << false;
        QTest::newRow("twice") << QStringList{"-version", "1.4.0.5", "-version", "1.4.0.5"} << false;
        QTest::newRow("without a value") << QStringList{"-version"} << false;
    }

    void requestedVersionOnTheCommandLine()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, accepted);
        QString error;
        const std::optional<UpdaterArguments> parsed =
            parseUpdaterArguments(QStringList{"-lxml", "http://127.0.0.1:1/v.xml", "-name", "ZarvoVE-1"} + extra, &error);
        QCOMPARE(bool(parsed), accepted);
        // An absent option has to leave requestedVersion empty and not at some default number,
        // since its mere presence allows an older version to be installed.
        if (accepted)
            QCOMPARE(parsed->requestedVersion.has_value(), !extra.isEmpty());
        else
            QVERIFY(!error.isEmpty());
    }

    // A package never holds a link: one to outside the tree would lead the
    // carry-over of the operator's files there.
    void linksRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("symbolic link out of the tree") << "out";
        QTest::newRow("symbolic link within the tree") << "within";
        QTest::newRow("hard link") << "hard";
    }

    void linksRefused()
    {
        QFETCH(QString, kind);
        Prefix prefix;
        // This folder lies next to "opt" and not next to the installation, so besides() does not
        // see it. If the operator's preset were carried over through the link, it would turn up
        // here, and the listing at the end would no longer be empty.
        const QString outside = prefix.dir.filePath("elsewhere");
        QVERIFY(QDir().mkpath(outside));
        // The operator keeps presets in a folder the package would replace
        // by the link.
        writeTree(prefix.root, {{"bin/presets/user.xml", "<presets of the operator/>"}});
        // The link takes the name of the operator's presets folder in each variant. "../share" is
        // resolved from bin and so stays within the tree, but is refused all the same. The hard
        // link is made with the system call, since QFile::link() makes symbolic links; tar then
        // stores one of the two names as a link to the other.
        const QByteArray package = tarball(kNewPackage, {}, [&](const QString &tree) {
            if (kind == "out")
                QVERIFY(QFile::link(outside, tree + "/bin/presets"));
            else if (kind == "within")
                QVERIFY(QFile::link("../share", tree + "/bin/presets"));
            else
                QCOMPARE(::link(QFile::encodeName(tree + "/bin/vepe-updater").constData(),
                                QFile::encodeName(tree + "/bin/presets").constData()),
                         0);
        });
        prefix.server.answer(kDocumentPath, documentFor(package, maker.sign(manifestOf(package))));
        prefix.server.answer(kPackagePath, package);
        const QStringList before = snapshot(prefix.root);
        UpdaterRun run(prefix.config(maker.publicPem()));
        QString text;
        QVERIFY(!Prefix::run(run, &text));
        // (Which of two hard-linked names tar stores as the link depends on
        // the order it finds them in.)
        QVERIFY2(text.contains("в пакете ссылка: ./bin/"), qPrintable(text));
        QCOMPARE(snapshot(prefix.root), before);
        QCOMPARE(besides(prefix.root), QStringList());
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(prefix.started, QStringList());
    }

    // A package that unpacks to far more than its size, or to more than the
    // disc holds, is refused from its listing: tar never unpacks it.
    void unpackedSizeBounded_data()
    {
        QTest::addColumn<qint64>("available"); // -1: the disc's own
        QTest::addColumn<QString>("problem");  // empty: installed
        QTest::newRow("8 MB of zeros in a small package") << qint64(-1) << "допустимо не более";
        QTest::newRow("more than the disc has free") << qint64(4096) << "допустимо не более";
        QTest::newRow("an ordinary package") << qint64(-1) << "";
    }

    void unpackedSizeBounded()
    {
        QFETCH(qint64, available);
        QFETCH(QString, problem);
        Prefix prefix;
        QTemporaryDir dir;
        Tree tree = kNewPackage;
        // Only the first row gets the 8 MB of zeros, which gzip shrinks to a few kilobytes. The
        // second row unpacks an ordinary tree and is refused solely because 4096 bytes are said to
        // be free.
        if (problem.contains("не более") && available < 0)
            tree.insert("share/vepe-console/zeros", QByteArray(8 * 1024 * 1024, '\0'));
        const QByteArray bytes = tarball(tree);
        const QString package = writePackage(dir.path(), bytes);
        QVERIFY(!package.isEmpty());
        const QString log = dir.filePath("tar.log");
        const QStringList before = snapshot(prefix.root);
        TarballInstall install;
        install.packageFile = package;
        install.installRoot = prefix.root;
        install.tarProgram = loggingTar(dir.path(), log);
        install.unpackAllowance = 1024 * 1024;
        install.availableBytes = available;
        // Makes sure the case can prove something: with an allowance of 1 MB, the limit for a
        // package of this size has to lie below the 8 MB the zeros unpack to.
        QVERIFY(unpackLimit(install, bytes.size()) < 8 * 1024 * 1024);
        QString error;
        const bool ok = installTarball(install, &error);
        if (problem.isEmpty()) {
            QVERIFY2(ok, qPrintable(error));
            QCOMPARE(readFile(prefix.root + "/bin/vepe-updater"), QByteArray("new updater"));
            return;
        }
        QVERIFY(!ok);
        QVERIFY2(error.contains(problem), qPrintable(error));
        QCOMPARE(snapshot(prefix.root), before);
        QCOMPARE(besides(prefix.root), QStringList());
        // The log shows that the refusal came from the listing alone: tar was called with -tvzf
        // and never with -xzf. Refusing only after unpacking would leave the same snapshot but
        // could already have filled the disc.
        const QByteArray calls = readFile(log);
        QVERIFY2(calls.contains("-tvzf"), calls.constData());
        QVERIFY2(!calls.contains("-xzf"), calls.constData());
    }

    // The folder of an update killed while it unpacked is removed when the
    // console next starts; that of an update that runs is not.
    void abandonedUpdateFolderRemovedAtTheNextStart()
    {
        Prefix prefix;
        const QString bin = prefix.root + "/bin";
        // The root is found from the program's bin folder. Asked about the root itself, which is
        // no bin folder, the function gives an empty string, so a console placed elsewhere names
        // no installation to clean up beside.
        QCOMPARE(installRootOf(bin), QFileInfo(prefix.root).canonicalFilePath());
        QCOMPARE(installRootOf(prefix.root), QString());
        writeTree(prefix.root + ".update-Ab12Cd", {{"share/huge", "what a killed update unpacked"}});
        {
            // An updater at work holds the lock: its folder stays.
            QLockFile running(updateLockPath(prefix.root));
            // The lock is what tells a working updater from a dead one; the folder looks the same
            // in both cases. It is released at the end of the block, and its file goes with it,
            // which the next comparison relies on.
            QVERIFY(running.tryLock(0));
            QCOMPARE(removeAbandonedUpdateFolders(installRootOf(bin)), 0);
            QCOMPARE(besides(prefix.root), (QStringList{"vepe-console.update-Ab12Cd", "vepe-console.update.lock"}));
        }
        QCOMPARE(besides(prefix.root), QStringList{"vepe-console.update-Ab12Cd"});
        // Not a folder of an update, and a link: both stay.
        writeTree(prefix.dir.filePath("opt"), {{"vepe-console.update-notes", "a file of the operator"}});
        writeTree(prefix.dir.filePath("elsewhere"), {{"kept", "kept"}});
        // The link's name has the form of a real update folder, so the link itself must be what
        // spares it. The kept file is read afterwards to show that the clean-up did not delete
        // through the link.
        QVERIFY(QFile::link(prefix.dir.filePath("elsewhere"), prefix.root + ".update-LiNkEd"));
        QCOMPARE(removeAbandonedUpdateFolders(installRootOf(bin)), 1);
        QCOMPARE(besides(prefix.root), (QStringList{"vepe-console.update-LiNkEd", "vepe-console.update-notes"}));
        QCOMPARE(readFile(prefix.dir.filePath("elsewhere/kept")), QByteArray("kept"));
        QCOMPARE(readFile(bin + "/vepe-console"), script("1.4.0.6").toLatin1());
    }

    // The console holds its instance lock while it runs: nothing is
    // installed under it.
    void waitsForTheConsoleToClose_data()
    {
        QTest::addColumn<int>("closesAfterMs"); // -1: never
        QTest::newRow("closes soon") << 300;
        QTest::newRow("stays open") << -1;
    }

    void waitsForTheConsoleToClose()
    {
        QFETCH(int, closesAfterMs);
        Prefix prefix;
        const QByteArray package = tarball(kNewPackage);
        prefix.server.answer(kDocumentPath, documentFor(package, maker.sign(manifestOf(package))));
        prefix.server.answer(kPackagePath, package);
        // Held through a pointer so that the stage handler can let go of the lock in the middle of
        // the run, as a closing console would. The lock is taken before the run starts, which
        // makes the Waiting stage certain.
        auto console = std::make_unique<QLockFile>(prefix.dir.filePath("ZarvoVE-1.lock"));
        QVERIFY(console->tryLock(0));
        UpdaterConfig config = prefix.config(maker.publicPem());
        config.consoleLockFile = prefix.dir.filePath("ZarvoVE-1.lock");
        config.consoleCloseLimit = std::chrono::milliseconds(closesAfterMs < 0 ? 600 : 5000);
        const QStringList before = snapshot(prefix.root);
        UpdaterRun run(config);
        QList<UpdaterRun::Stage> stages;
        connect(&run, &UpdaterRun::stageChanged, this, [&](UpdaterRun::Stage s) {
            stages << s;
            if (s == UpdaterRun::Stage::Waiting) {
                // Still the old installation while the console runs.
                QCOMPARE(snapshot(prefix.root), before);
                // The countdown begins only once the run is waiting. Started earlier, it could
                // free the lock during the download, and the Waiting stage would never be seen.
                // The 300 ms lie well within the limit of 5000; the console that stays open gets
                // only 600, to keep the test short.
                if (closesAfterMs >= 0)
                    QTimer::singleShot(closesAfterMs, this, [&] { console.reset(); });
            }
        });
        QString text;
        const bool ok = Prefix::run(run, &text);
        QVERIFY(stages.contains(UpdaterRun::Stage::Waiting));
        if (closesAfterMs >= 0) {
            QVERIFY2(ok, qPrintable(text));
            QVERIFY(stages.indexOf(UpdaterRun::Stage::Waiting) < stages.indexOf(UpdaterRun::Stage::Install));
            QCOMPARE(readFile(prefix.root + "/bin/vepe-updater"), QByteArray("new updater"));
        } else {
            QVERIFY(!ok);
            QVERIFY2(text.contains("всё ещё работает"), qPrintable(text));
            QCOMPARE(snapshot(prefix.root), before);
            QCOMPARE(prefix.started, QStringList());
        }
    }

    void debianPackage_data()
    {
        // The exit code is what the privileged command is made to return. 126 is pkexec's code for
        // a dismissed prompt, other codes are reported by their number, and -1 means that the
        // command could not be started at all.
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("problem"); // empty: installed
        QTest::newRow("installed") << 0 << "";
        QTest::newRow("prompt dismissed") << 126 << "нет разрешения";
        QTest::newRow("package tool failed") << 100 << "кодом 100";
        QTest::newRow("no privilege prompt") << -1 << "не запускается";
    }

    void debianPackage()
    {
        QFETCH(int, exitCode);
        QFETCH(QString, problem);
        Prefix prefix;
        const QByteArray package = "!<arch>\ndebian-binary   ... a signed stand-in";
        prefix.server.answer(kDocumentPath, documentFor(package, maker.sign(manifestOf(package, "1.4.0.7", "deb")), "deb", "/files/vepe.deb"));
        prefix.server.answer("/files/vepe.deb", package);
        UpdaterConfig config = prefix.config(maker.publicPem());
        config.kind = InstallKind::Debian;
        Command asked;
        QByteArray handed;
        // The file has to be read during the call, because the updater deletes its download
        // afterwards, as checked below. The content need not be a real Debian package: with the
        // command replaced nothing unpacks it, and only its size, hash and signature count.
        config.runPrivileged = [&](const Command &command) {
            asked = command;
            handed = readFile(command.arguments.value(3));
            return exitCode;
        };
        const QStringList before = snapshot(prefix.root);
        UpdaterRun run(config);
        QString text;
        const bool ok = Prefix::run(run, &text);

        QCOMPARE(asked.program, QString("pkexec"));
        QCOMPARE(asked.arguments.mid(0, 3), (QStringList{"/usr/bin/apt-get", "install", "--yes"}));
        // apt-get takes a plain name for a package from its repositories, so the path must be
        // absolute for it to install this very file. These checks hold for the failing rows too,
        // since the command is built alike in each.
        QVERIFY(QFileInfo(asked.arguments.value(3)).isAbsolute());
        QVERIFY(asked.arguments.value(3).endsWith(".deb"));
        QCOMPARE(handed, package); // the verified bytes, and only those
        QVERIFY(!QFile::exists(asked.arguments.value(3))); // the download is gone afterwards
        QCOMPARE(snapshot(prefix.root), before);             // the package tool's business
        if (problem.isEmpty()) {
            QVERIFY2(ok, qPrintable(text));
            QCOMPARE(prefix.started, QStringList{prefix.root + "/bin/vepe-console"});
        } else {
            QVERIFY(!ok);
            QVERIFY2(text.contains(problem), qPrintable(text));
            QCOMPARE(prefix.started, QStringList());
        }
    }

    void unpackingThatStopsHalfWay()
    {
        Prefix prefix;
        QTemporaryDir dir;
        const QString package = dir.filePath("p.tar.gz");
        {
            QFile f(package);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tarball(kNewPackage));
        }
        // A tar that unpacks part of the package and dies.
        const QString brokenTar = dir.filePath("tar");
        {
            QFile f(brokenTar);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Only the unpacking call is sabotaged: it extracts ./bin and then kills its own
            // shell, so the caller sees a crash with half a tree on disc. Other calls, such as the
            // listing made first, go on to the real tar; otherwise the package would be refused
            // before the unpacking began.
            f.write("#!/bin/sh\nif [ \"$1\" = -xzf ]; then tar \"$@\" ./bin; kill -9 $$; fi\nexec tar \"$@\"\n");
            f.close();
            f.setPermissions(f.permissions() | QFile::ExeOwner);
        }
        const QStringList before = snapshot(prefix.root);
        TarballInstall install;
        install.packageFile = package;
        install.installRoot = prefix.root;
        install.tarProgram = brokenTar;
        QString error;
        QVERIFY(!installTarball(install, &error));
        QVERIFY2(error.contains("не распаковывается"), qPrintable(error));
        QCOMPARE(snapshot(prefix.root), before);
        QCOMPARE(besides(prefix.root), QStringList());
    }

    void installationThatCannotBeWrittenBeside()
    {
        Prefix prefix;
        QTemporaryDir dir;
        const QString package = dir.filePath("p.tar.gz");
        {
            QFile f(package);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tarball(kNewPackage));
        }
        const QString parent = QFileInfo(prefix.root).absolutePath();
        const QFile::Permissions was = QFile::permissions(parent);
        // Without the write right on the parent, no folder can be made next to the installation,
        // which the exchange needs. An administrator account passes over such rights, so the test
        // looks whether the folder is still writable and skips itself instead of failing there.
        QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(parent).isWritable()) {
            QFile::setPermissions(parent, was);
            QSKIP("running with rights that ignore folder permissions");
        }
        const QStringList before = snapshot(prefix.root);
        TarballInstall install;
        install.packageFile = package;
        install.installRoot = prefix.root;
        QString error;
        const bool ok = installTarball(install, &error);
        // Restored before the first check, because a failing QVERIFY leaves the function at once.
        // The temporary folder could not be removed if its parent stayed read-only.
        QFile::setPermissions(parent, was);
        QVERIFY(!ok);
        QVERIFY2(error.contains("нельзя писать рядом с установкой"), qPrintable(error));
        QCOMPARE(snapshot(prefix.root), before);
    }

    void foldersExchanged()
    {
        QTemporaryDir dir;
        writeTree(dir.filePath("a"), {{"file", "a"}});
        writeTree(dir.filePath("b"), {{"file", "b"}});
        QString error;
        QVERIFY2(exchangeFolders(dir.filePath("a"), dir.filePath("b"), &error), qPrintable(error));
        QCOMPARE(readFile(dir.filePath("a/file")), QByteArray("b"));
        QCOMPARE(readFile(dir.filePath("b/file")), QByteArray("a"));
        // The exchange is all or nothing: with one side missing it fails, and "a" still holds what
        // the first exchange put there.
        QVERIFY(!exchangeFolders(dir.filePath("a"), dir.filePath("missing"), &error));
        QCOMPARE(readFile(dir.filePath("a/file")), QByteArray("b"));
    }

    void installRoot_data()
    {
        QTest::addColumn<QString>("programFolder"); // under a temporary folder
        QTest::addColumn<QString>("root");          // empty: none
        QTest::addColumn<QString>("format");
        QTest::newRow("portable") << "opt/vepe/bin" << "opt/vepe" << "tar.gz";
        QTest::newRow("not in a bin folder") << "opt/vepe" << "" << "";
    }

    void installRoot()
    {
        QFETCH(QString, programFolder);
        QFETCH(QString, root);
        QFETCH(QString, format);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(programFolder)));
        // A portable installation is recognised by the program lying in a folder named bin, whose
        // parent is the root. Any other place gives no root, and the test stops there because no
        // format can follow from it.
        const std::optional<QString> found = installRootFor(dir.filePath(programFolder));
        if (root.isEmpty()) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(*found, QFileInfo(dir.filePath(root)).canonicalFilePath());
        QCOMPARE(packageFormat(installKindFor(*found)), format);
    }

    // The program takes the console's command line and nothing else: no
    // key, no other installation, before it even opens a window.
    void programCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        // The problem must name the option at fault. A key or a prefix is refused even after a
        // correct beginning: whoever starts the updater can choose neither the key it trusts nor
        // the folder it writes to. The document has to come over http, so a file address is
        // refused too.
        QTest::newRow("nothing") << QStringList{} << "-lxml";
        QTest::newRow("a key from outside")
            << QStringList{"-lxml", "http://127.0.0.1:1/v.xml", "-name", "ZarvoVE-1", "-key", "/tmp/k.pem"} << "-key";
        QTest::newRow("a prefix from outside")
            << QStringList{"-lxml", "http://127.0.0.1:1/v.xml", "-name", "ZarvoVE-1", "-prefix", "/"} << "-prefix";
        QTest::newRow("a local document") << QStringList{"-lxml", "file:///tmp/v.xml", "-name", "ZarvoVE-1"} << "http";
    }

    void programCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        QProcess updater;
        updater.start(VEPE_UPDATER_PROGRAM, arguments);
        // The limit also guards against a program that opens its window before judging its
        // arguments: it would not end by itself, and the wait would fail. Exit code 2 and the
        // usage text mark a wrong command line.
        QVERIFY(updater.waitForFinished(10000));
        QCOMPARE(updater.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(updater.readAllStandardError());
        QVERIFY2(said.contains(problem), qPrintable(said));
        QVERIFY(said.contains("usage: vepe-updater -lxml"));
    }

    void systemInstallationIsThePackageTools()
    {
        // A trailing slash must make no difference. /usr/local shows that the path is compared as
        // a whole and not by its beginning: software there does not belong to the package tool and
        // is updated as a tarball.
        QCOMPARE(installKindFor("/usr"), InstallKind::Debian);
        QCOMPARE(installKindFor("/usr/"), InstallKind::Debian);
        QCOMPARE(installKindFor("/usr/local"), InstallKind::Tarball);
        QCOMPARE(packageFormat(InstallKind::Debian), QString("deb"));
    }
};

// The full run shows the console's offer window, so this test needs the GUI application object
// although the updater's run itself opens no window here.
QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
