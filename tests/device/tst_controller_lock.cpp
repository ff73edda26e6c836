/*
 * Checks the lock file that lets one holder at a time use a controller. A key made from a serial
 * number or a device node becomes the file's name within a folder, tryLock takes the file, and a
 * refused object can tell from it who the holder is. Both contenders live in this one process, so
 * the holder found is the test itself, except where a file is written by hand to imitate a dead
 * process. The tests share one temporary folder and keep apart by using different keys.
 */
#include "device/controller_lock.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;

class ControllerLockTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    // A failure here stops the whole class, since each lock file needs this folder.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
    }

    void keysTellControllersApart_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("one serial number") << ControllerLock::keyForSerial(1234) << ControllerLock::keyForSerial(1234) << true;
        // 1234 is the beginning of 12340, so a key that was cut short or compared by prefix would
        // fail this row.
        QTest::newRow("two serial numbers") << ControllerLock::keyForSerial(1234) << ControllerLock::keyForSerial(12340) << false;
        // Both spellings name one node, so the path has to be simplified before the key is made;
        // otherwise two programs could hold the same controller.
        QTest::newRow("a node written two ways") << ControllerLock::keyForNode(QStringLiteral("/dev/hidraw3"))
                                                 << ControllerLock::keyForNode(QStringLiteral("/dev/./hidraw3")) << true;
        QTest::newRow("two nodes") << ControllerLock::keyForNode(QStringLiteral("/dev/hidraw3"))
                                   << ControllerLock::keyForNode(QStringLiteral("/dev/hidraw30")) << false;
        // Turning each slash into an underscore would give both paths the same key.
        QTest::newRow("slashes are not underscores") << ControllerLock::keyForNode(QStringLiteral("/tmp/a_b"))
                                                     << ControllerLock::keyForNode(QStringLiteral("/tmp/a/b")) << false;
        QTest::newRow("a node and a serial number") << ControllerLock::keyForNode(QStringLiteral("/dev/hidraw7"))
                                                    << ControllerLock::keyForSerial(7) << false;
    }

    void keysTellControllersApart()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QCOMPARE(first == second, same);
        // Every key is a plain file name.
        for (const QString &key : {first, second}) {
            // Building the object takes no lock; it only fixes the path. A slash left in the key
            // would put the file into a subfolder, and absolutePath would then differ from the
            // folder.
            ControllerLock lock(key, folder.path());
            QCOMPARE(QFileInfo(lock.filePath()).absolutePath(), QDir(folder.path()).absolutePath());
        }
    }

    void secondHolderIsRefusedAndToldWhoHoldsIt()
    {
        const QString key = ControllerLock::keyForSerial(4321);
        ControllerLock first(key, folder.path());
        QVERIFY(first.tryLock());
        QVERIFY(first.isLocked());
        QVERIFY(first.tryLock()); // taking it again is no change

        // The lock belongs to the object and not to the process, so a second object here is
        // refused just as another program would be.
        ControllerLock second(key, folder.path());
        QVERIFY(!second.tryLock());
        QVERIFY(!second.isLocked());
        const std::optional<ControllerLock::Holder> holder = second.holder();
        QVERIFY(holder);
        QCOMPARE(holder->pid, QCoreApplication::applicationPid());
        // The holder's program is named as its file is.
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QCOMPARE(holder->program, program);
        const QString refusal = second.refusal();
        QVERIFY2(refusal.contains(program), qPrintable(refusal));
        QVERIFY2(refusal.contains(QString::number(QCoreApplication::applicationPid())), qPrintable(refusal));

        // Another controller is free meanwhile.
        ControllerLock other(ControllerLock::keyForSerial(4322), folder.path());
        QVERIFY(other.tryLock());

        // Unlocking removes the file, so the same second object can succeed when it tries again.
        first.unlock();
        QVERIFY(!QFile::exists(first.filePath()));
        QVERIFY(second.tryLock());
        // Success also clears the reason kept from the earlier refusal.
        QVERIFY(second.refusal().isEmpty());
    }

    // The inner block ends without unlock(), so it is the destructor that has to release the lock.
    void lockGoesWithItsObject()
    {
        const QString key = ControllerLock::keyForNode(QStringLiteral("/dev/hidraw9"));
        {
            ControllerLock held(key, folder.path());
            QVERIFY(held.tryLock());
        }
        ControllerLock next(key, folder.path());
        QVERIFY(next.tryLock());
        QVERIFY(!next.holder() || next.holder()->pid == QCoreApplication::applicationPid());
    }

    void lockOfAProcessThatIsGoneIsTakenOver()
    {
        // A finished process's id stands for a holder that was killed.
        QProcess gone;
        qint64 pid = 0;
        // QProcess gives 0 as the id once the process has ended, so the id is caught while it
        // runs.
        connect(&gone, &QProcess::started, this, [&] { pid = gone.processId(); });
        gone.start(QStringLiteral("true"), {});
        // Waiting for the end makes sure that the id no longer belongs to a running child.
        QVERIFY(gone.waitForFinished());
        QVERIFY(pid > 0);

        const QString key = ControllerLock::keyForSerial(99);
        ControllerLock lock(key, folder.path());
        QFile file(lock.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One line each for process id, program and host name. The host is this machine's, because
        // a process id can only be looked up on the machine it came from.
        file.write(QByteArray::number(pid) + "\nvepe-ctl\n" + QSysInfo::machineHostName().toUtf8() + '\n');
        file.close();

        QVERIFY2(lock.tryLock(), qPrintable(lock.refusal()));
        // After the takeover the file names the new holder in place of the dead one.
        QCOMPARE(lock.holder()->pid, QCoreApplication::applicationPid());
    }

    // The folder is not created on demand. With no file there is no holder to name, so the refusal
    // gives the path instead, and the test looks for a part of it.
    void unwritableFolderIsRefusedWithTheReason()
    {
        ControllerLock lock(ControllerLock::keyForSerial(5), folder.filePath(QStringLiteral("missing/folder")));
        QVERIFY(!lock.tryLock());
        QVERIFY(!lock.holder());
        QVERIFY(lock.refusal().contains(QStringLiteral("missing")));
    }

    void runtimeFolderComesFirst()
    {
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        QCOMPARE(ControllerLock::defaultFolder(), folder.path());
        // An empty variable counts like a missing one, and the temporary folder is used.
        qputenv("XDG_RUNTIME_DIR", "");
        QCOMPARE(ControllerLock::defaultFolder(), QDir::tempPath());
        qputenv("XDG_RUNTIME_DIR", saved);
    }
};

QTEST_GUILESS_MAIN(ControllerLockTest)
#include "tst_controller_lock.moc"
