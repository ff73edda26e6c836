// The atomic writer: a whole file or none, and the temporary files of
// writers that died removed by the next write into their folder, but never
// one a live writer may still be writing, nor anything else.

#include "base/atomic_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vepe;

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// As if the file had last been written minutes ago.
bool age(const QString &path, int seconds)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

} // namespace

class AtomicFileTest : public QObject
{
    Q_OBJECT

private slots:
    void writesTheWholeFileWithItsMode()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("PARAM.cfg");
        QVERIFY(writeRaw(target, "old"));
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        QString error;
        QVERIFY2(writeFileAtomically(target, "new contents", &error), qPrintable(error));
        QCOMPARE(contentsOf(target), QByteArray("new contents"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"PARAM.cfg"});

        // Through a link: the file it points to is replaced, the link stays.
        QVERIFY(QFile::link(target, dir.filePath("link.cfg")));
        QVERIFY(writeFileAtomically(dir.filePath("link.cfg"), "through the link"));
        QVERIFY(QFileInfo(dir.filePath("link.cfg")).isSymLink());
        QCOMPARE(contentsOf(target), QByteArray("through the link"));

        // A folder in the target's place: refused, nothing left.
        QVERIFY(QDir(dir.path()).mkdir("folder.cfg"));
        QVERIFY(!writeFileAtomically(dir.filePath("folder.cfg"), "x", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(dir.filePath("folder.cfg")).isDir());
    }

    // Which files in the folder the next write removes.
    void staleTemporaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("locked"); // by a writer that still runs
        QTest::addColumn<bool>("removed");
        QTest::newRow("of a killed save, old") << "PARAM.cfg.vepe-AbC123" << 120 << false << true;
        QTest::newRow("of a killed backup, old") << "backup-7-20240101_120000.cfg.vepe-q1W2e3" << 120 << false
                                                 << true;
        QTest::newRow("hidden target's") << ".hidden.vepe-000000" << 120 << false << true;
        QTest::newRow("just made: its writer may not hold the lock yet") << "PARAM.cfg.vepe-AbC123" << 0 << false
                                                                         << false;
        QTest::newRow("old, but its writer still writes") << "PARAM.cfg.vepe-AbC123" << 120 << true << false;
        QTest::newRow("a copy of the operator's") << "PARAM.cfg.backup" << 120 << false << false;
        QTest::newRow("another program's temporary") << "PARAM.cfg.AbC123" << 120 << false << false;
        QTest::newRow("five characters") << "PARAM.cfg.vepe-AbC12" << 120 << false << false;
        QTest::newRow("seven characters") << "PARAM.cfg.vepe-AbC1234" << 120 << false << false;
        QTest::newRow("not a letter or digit") << "PARAM.cfg.vepe-AbC-23" << 120 << false << false;
        QTest::newRow("the mark alone") << ".vepe-AbC123" << 120 << false << false;
    }

    void staleTemporaries()
    {
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, locked);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeRaw(path, "half a save"));
        if (ageSeconds > 0)
            QVERIFY(age(path, ageSeconds));
        // Another open file, as another process's would be: its lock is
        // not the cleaner's.
        int writer = -1;
        if (locked) {
            writer = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(writer >= 0);
            QCOMPARE(::flock(writer, LOCK_EX | LOCK_NB), 0);
        }
        QVERIFY(writeFileAtomically(dir.filePath("other.cfg"), "the next save"));
        if (writer >= 0)
            ::close(writer);
        QCOMPARE(QFileInfo::exists(path), !removed);
        if (!removed)
            QCOMPARE(contentsOf(path), QByteArray("half a save"));
        QCOMPARE(contentsOf(dir.filePath("other.cfg")), QByteArray("the next save"));
    }

    void foldersAndLinksAreNeverRemoved()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("PARAM.cfg.vepe-FoLdEr"));
        QVERIFY(writeRaw(dir.filePath("elsewhere.cfg.vepe-AbC123"), "kept"));
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(QFile::link(dir.filePath("elsewhere.cfg.vepe-AbC123"), dir.filePath("sub/PARAM.cfg.vepe-LiNkEd")));
        QVERIFY(age(dir.filePath("elsewhere.cfg.vepe-AbC123"), 120));
        QCOMPARE(removeStaleTemporaries(dir.filePath("sub")), 0);
        QVERIFY(QFileInfo(dir.filePath("sub/PARAM.cfg.vepe-LiNkEd")).isSymLink());
        QCOMPARE(contentsOf(dir.filePath("elsewhere.cfg.vepe-AbC123")), QByteArray("kept"));
        QCOMPARE(removeStaleTemporaries(dir.path()), 1);
        QVERIFY(QFileInfo(dir.filePath("PARAM.cfg.vepe-FoLdEr")).isDir());
    }

    // The writer's own temporary file carries the mark and the lock while
    // it exists, and is gone when the writer gives up.
    void temporaryBesideTheTarget()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("export.xlsx");
        QString seen;
        {
            TemporaryBeside file(target);
            QVERIFY2(file.isValid(), qPrintable(file.errorString()));
            seen = file.path();
            QCOMPARE(QFileInfo(seen).absolutePath(), QFileInfo(target).absolutePath());
            QVERIFY2(isTemporaryFileName(QFileInfo(seen).fileName()), qPrintable(seen));
            QVERIFY(QFileInfo::exists(seen));
            QVERIFY(age(seen, 120));
            // Old, but its writer lives: another writer leaves it.
            QCOMPARE(removeStaleTemporaries(dir.path()), 0);
            QVERIFY(QFileInfo::exists(seen));
        }
        QVERIFY(!QFileInfo::exists(seen));
        QVERIFY(!QFileInfo::exists(target));
        {
            TemporaryBeside file(target);
            QVERIFY(file.write("sheet"));
            QVERIFY2(file.commit(), qPrintable(file.errorString()));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.xlsx"});
        QCOMPARE(contentsOf(target), QByteArray("sheet"));
    }
};

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomic_file.moc"
