// The updater's check of a package: size, SHA-256 and the Ed25519
// signature by the one key it trusts, with key pairs made here.

#include "test_signing.h"

#include "package_verify.h"
#include "update/app_update/version_document.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

class PackageVerifyTest : public QObject
{
    Q_OBJECT

    SigningKey maker;
    SigningKey stranger;
    SigningKey ecKey{"EC"};

private slots:
    void keysWereMade()
    {
        QVERIFY(maker.isValid());
        QVERIFY(stranger.isValid());
        QVERIFY(ecKey.isValid());
        QVERIFY(isEd25519PublicKey(maker.publicPem()));
    }

    void keys_data()
    {
        QTest::addColumn<QByteArray>("pem");
        QTest::addColumn<QString>("problem");
        QTest::newRow("none built in") << QByteArray() << "не встроен";
        QTest::newRow("not PEM") << QByteArray("ssh-ed25519 AAAA") << "не читается";
        QTest::newRow("another kind of key") << ecKey.publicPem() << "не Ed25519";
    }

    void keys()
    {
        QFETCH(QByteArray, pem);
        QFETCH(QString, problem);
        QString error;
        QVERIFY(!isEd25519PublicKey(pem, &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
    }

    void package_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QString>("problem"); // empty: accepted
        QTest::newRow("as signed") << "" << "";
        QTest::newRow("larger than described") << "size+1" << "размер";
        QTest::newRow("smaller than described") << "size-1" << "размер";
        QTest::newRow("one byte changed") << "byte" << "SHA-256";
        QTest::newRow("hash of something else") << "hash" << "SHA-256";
        QTest::newRow("signed by someone else") << "stranger" << "подпись";
        QTest::newRow("signature of another file") << "other" << "подпись";
        QTest::newRow("signature damaged") << "flip" << "подпись";
        QTest::newRow("no key built in") << "nokey" << "не встроен";
        QTest::newRow("a key of another kind") << "ec" << "не Ed25519";
    }

    void package()
    {
        QFETCH(QString, tamper);
        QFETCH(QString, problem);
        QByteArray bytes(300000, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);

        UpdatePackage p;
        p.size = bytes.size();
        p.sha256 = QByteArray::fromHex(sha256Hex(bytes));
        p.signature = maker.sign(bytes);
        QByteArray key = maker.publicPem();
        QByteArray onDisc = bytes;

        if (tamper == "size+1")
            p.size += 1;
        else if (tamper == "size-1")
            p.size -= 1;
        else if (tamper == "byte")
            onDisc[1000] = char(onDisc[1000] ^ 1);
        else if (tamper == "hash")
            p.sha256 = QByteArray::fromHex(sha256Hex("something else"));
        else if (tamper == "stranger")
            p.signature = stranger.sign(bytes);
        else if (tamper == "other")
            p.signature = maker.sign("another package");
        else if (tamper == "flip")
            p.signature[10] = char(p.signature[10] ^ 0x40);
        else if (tamper == "nokey")
            key.clear();
        else if (tamper == "ec")
            key = ecKey.publicPem();

        QTemporaryDir dir;
        QFile file(dir.filePath("package.tar.gz"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(onDisc);
        file.close();

        QString error;
        const bool ok = verifyPackageFile(file.fileName(), p, key, &error);
        if (problem.isEmpty()) {
            QVERIFY2(ok, qPrintable(error));
        } else {
            QVERIFY(!ok);
            QVERIFY2(error.contains(problem), qPrintable(error));
        }
    }

    void emptyAndMissingFiles()
    {
        QTemporaryDir dir;
        UpdatePackage p;
        p.size = 0;
        p.sha256 = QByteArray::fromHex(sha256Hex({}));
        p.signature = maker.sign({});
        QFile empty(dir.filePath("empty"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QString error;
        QVERIFY2(verifyPackageFile(empty.fileName(), p, maker.publicPem(), &error), qPrintable(error));
        QVERIFY(!verifyPackageFile(dir.filePath("missing"), p, maker.publicPem(), &error));
        QVERIFY(error.contains("не читается"));
    }

    // docs/updates.md tells a maker to sign with these commands.
    void signedAsTheMakersNotesSay()
    {
        const QString openssl = QStandardPaths::findExecutable("openssl");
        if (openssl.isEmpty())
            QSKIP("no openssl program here");
        QTemporaryDir dir;
        const auto run = [&](const QStringList &arguments) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(openssl, arguments);
            return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        const QByteArray bytes = QByteArray("a package ").repeated(5000);
        QFile package(dir.filePath("vepe-console-1.4.0.7-linux-x86_64.tar.gz"));
        QVERIFY(package.open(QIODevice::WriteOnly));
        package.write(bytes);
        package.close();
        QVERIFY(run({"genpkey", "-algorithm", "ed25519", "-out", "update-signing-key.pem"}));
        QVERIFY(run({"pkey", "-in", "update-signing-key.pem", "-pubout", "-out", "update-public-key.pem"}));
        QVERIFY(run({"pkeyutl", "-sign", "-inkey", "update-signing-key.pem", "-rawin", "-in",
                     "vepe-console-1.4.0.7-linux-x86_64.tar.gz", "-out", "package.sig"}));
        QFile key(dir.filePath("update-public-key.pem"));
        QFile signature(dir.filePath("package.sig"));
        QVERIFY(key.open(QIODevice::ReadOnly));
        QVERIFY(signature.open(QIODevice::ReadOnly));

        UpdatePackage p;
        p.size = bytes.size();
        p.sha256 = QByteArray::fromHex(sha256Hex(bytes));
        p.signature = signature.readAll();
        const QByteArray pem = key.readAll();
        QString error;
        QVERIFY2(verifyPackageFile(package.fileName(), p, pem, &error), qPrintable(error));
        QVERIFY(!verifyPackageFile(package.fileName(), p, maker.publicPem(), &error));
    }

    void sha256OfAFile()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("abc"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc");
        file.close();
        // FIPS 180-2, appendix B.1.
        QCOMPARE(sha256OfFile(file.fileName())->toHex(),
                 QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }
};

QTEST_GUILESS_MAIN(PackageVerifyTest)
#include "tst_package_verify.moc"
