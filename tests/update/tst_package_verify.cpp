// The updater's check of a package: size, SHA-256 and the Ed25519
// signature of its manifest by the one key it trusts, with key pairs made
// here.

#include "test_signing.h"

#include "package_verify.h"
#include "update/app_update/version_document.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

// Tests the two checks that stand before an installation: whether the built-in key is a usable
// Ed25519 public key, and whether a file matches its description and bears that key's signature.
// The package test builds one valid description, changes a single thing and expects an error text
// naming the check that failed. The signing script is run as a program and its output goes through
// the updater's own document parser and verifier, so both sides have to agree on the manifest byte
// for byte. The key pairs are members that the tests share and never replace.
class PackageVerifyTest : public QObject
{
    Q_OBJECT

    SigningKey maker;
    SigningKey stranger;
    SigningKey ecKey{"EC"};

private slots:
    void keysWereMade()
    {
        // A key that could not be made would show up later as refused packages, and the tampering
        // cases would then pass for the wrong reason. This test puts the blame where it belongs.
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
        // tamper names the one change package() makes, and problem is a part of the expected error
        // text. That part also pins which check speaks: a size one byte off must be reported as a
        // size, although the signature no longer fits the described manifest either.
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
        QTest::newRow("the bytes signed, not the manifest") << "bytes" << "подпись";
        QTest::newRow("signed as another version") << "version" << "подпись";
        QTest::newRow("signed for another product") << "product" << "подпись";
        QTest::newRow("signed for another system") << "arch" << "подпись";
        QTest::newRow("no key built in") << "nokey" << "не встроен";
        QTest::newRow("a key of another kind") << "ec" << "не Ed25519";
    }

    void package()
    {
        QFETCH(QString, tamper);
        QFETCH(QString, problem);
        QByteArray bytes(300000, Qt::Uninitialized);
        // The pattern depends on the position: i * 7 repeats after 256 bytes, and i / 251 shifts
        // it as the file goes on. Byte 1000, which one case flips, is 7000 + 3 = 7003, cut to
        // 0x5B, and becomes 0x5A.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + i / 251);

        UpdatePackage p;
        p.os = "linux";
        p.arch = "x86_64";
        p.format = "tar.gz";
        p.size = bytes.size();
        p.sha256 = QByteArray::fromHex(sha256Hex(bytes));
        // The manifest is written out literally and compared with packageManifest(), so a changed
        // field order, separator or version format fails here first. Such a change would make
        // signatures of the old text useless. 0x01040007 holds one part in each byte and reads
        // 1.4.0.7.
        const QByteArray manifest = "vepe-update-manifest 1\nproduct ZarvoVE-1\nversion 1.4.0.7\nos linux\n"
                                    "arch x86_64\nformat tar.gz\nsize 300000\nsha256 "
                                    + sha256Hex(bytes) + "\n";
        QCOMPARE(packageManifest("ZarvoVE-1", 0x01040007, p), manifest);
        p.signature = maker.sign(manifest);
        QByteArray key = maker.publicPem();
        QByteArray onDisc = bytes;
        QString product = "ZarvoVE-1";
        std::uint32_t version = 0x01040007;

        if (tamper == "size+1")
            p.size += 1;
        else if (tamper == "size-1")
            p.size -= 1;
        else if (tamper == "byte")
            onDisc[1000] = char(onDisc[1000] ^ 1);
        else if (tamper == "hash")
            p.sha256 = QByteArray::fromHex(sha256Hex("something else"));
        else if (tamper == "stranger")
            p.signature = stranger.sign(manifest);
        else if (tamper == "other")
            p.signature = maker.sign(QByteArray(manifest).replace("size 300000", "size 300001"));
        else if (tamper == "flip")
            p.signature[10] = char(p.signature[10] ^ 0x40);
        else if (tamper == "nokey")
            key.clear();
        else if (tamper == "ec")
            key = ecKey.publicPem();
        else if (tamper == "bytes")
            p.signature = maker.sign(bytes);
        else if (tamper == "version")
            version = 0x01040008;
        else if (tamper == "product")
            product = "ZarvoPE-1";
        else if (tamper == "arch")
            p.arch = "arm64";

        QTemporaryDir dir;
        QFile file(dir.filePath("package.tar.gz"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(onDisc);
        file.close();

        QString error;
        const bool ok = verifyPackageFile(file.fileName(), p, product, version, key, &error);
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
        // An empty file is acceptable when the description says so: size 0 and the SHA-256 of no
        // bytes. The os, arch and format stay unset, which does no harm because the signature is
        // made over the manifest of this same description.
        p.size = 0;
        p.sha256 = QByteArray::fromHex(sha256Hex({}));
        p.signature = maker.sign(packageManifest("ZarvoVE-1", 0x01040007, p));
        QFile empty(dir.filePath("empty"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QString error;
        QVERIFY2(verifyPackageFile(empty.fileName(), p, "ZarvoVE-1", 0x01040007, maker.publicPem(), &error),
                 qPrintable(error));
        QVERIFY(!verifyPackageFile(dir.filePath("missing"), p, "ZarvoVE-1", 0x01040007, maker.publicPem(), &error));
        QVERIFY(error.contains("не читается"));
    }

    // docs/updates.md tells a maker to make the key with these commands and
    // to sign with scripts/sign-update.sh.
    void signedAsTheMakersNotesSay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("version"); // as the maker types it
        QTest::addColumn<QString>("arch");    // empty: the script's default
        QTest::newRow("tarball") << "vepe-console-1.4.0.7-linux-x86_64.tar.gz" << "1.4.0.7" << "";
        QTest::newRow("deb for arm64, version with leading zeros")
            << "vepe-console_1.4.0.7_arm64.deb" << "01.04.000.07" << "arm64";
    }

    void signedAsTheMakersNotesSay()
    {
        QFETCH(QString, name);
        QFETCH(QString, version);
        QFETCH(QString, arch);
        const QString openssl = QStandardPaths::findExecutable("openssl");
        if (openssl.isEmpty())
            QSKIP("no openssl program here");
        QTemporaryDir dir;
        const auto run = [&](const QString &program, const QStringList &arguments, QByteArray *output = nullptr) {
            QProcess p;
            p.setWorkingDirectory(dir.path());
            p.start(program, arguments);
            const bool ok = p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            if (output)
                *output = p.readAllStandardOutput();
            return ok;
        };
        const QByteArray bytes = QByteArray("a package ").repeated(5000);
        QFile package(dir.filePath(name));
        QVERIFY(package.open(QIODevice::WriteOnly));
        package.write(bytes);
        package.close();
        QVERIFY(run(openssl, {"genpkey", "-algorithm", "ed25519", "-out", "update-signing-key.pem"}));
        QVERIFY(run(openssl, {"pkey", "-in", "update-signing-key.pem", "-pubout", "-out", "update-public-key.pem"}));
        QStringList arguments{"update-signing-key.pem", name, version};
        if (!arch.isEmpty())
            arguments << "linux" << arch;
        QByteArray attributes;
        // The script's output has to supply the attributes that the test does not write itself;
        // one given twice would make the XML invalid. The document's 17039367 is 1 * 16777216 + 4
        // * 65536 + 7, the packed form of 1.4.0.7.
        QVERIFY(run(VEPE_SIGN_UPDATE_SCRIPT, arguments, &attributes));
        // What goes into the <package> element, read as the updater reads it.
        const QByteArray element = "<updates><ZarvoVE-1><version>17039367</version><package os=\"linux\" arch=\""
                                   + (arch.isEmpty() ? QByteArray("x86_64") : arch.toLatin1()) + "\" format=\""
                                   + (name.endsWith(".deb") ? "deb" : "tar.gz") + "\" url=\"/p\" "
                                   + attributes.trimmed() + "/></ZarvoVE-1></updates>";
        const std::optional<VersionDocument> document =
            parseVersionDocument(element, "ZarvoVE-1", QUrl("https://updates.example.org/v.xml"));
        QVERIFY2(document && document->packages.size() == 1, element.constData());
        const UpdatePackage p = document->packages.first();
        QVERIFY2(p.problem.isEmpty(), qPrintable(p.problem));
        QFile key(dir.filePath("update-public-key.pem"));
        QVERIFY(key.open(QIODevice::ReadOnly));
        const QByteArray pem = key.readAll();
        QString error;
        QVERIFY2(verifyPackageFile(package.fileName(), p, "ZarvoVE-1", document->version, pem, &error),
                 qPrintable(error));
        QVERIFY(!verifyPackageFile(package.fileName(), p, "ZarvoVE-1", document->version + 1, pem, &error));
        QVERIFY(!verifyPackageFile(package.fileName(), p, "ZarvoVE-1", document->version, maker.publicPem(), &error));
    }

    void signingScriptRefusesWhatItCannotSign_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no version") << QStringList{"key.pem", "p.tar.gz"};
        QTest::newRow("version not dotted") << QStringList{"key.pem", "p.tar.gz", "17039367"};
        QTest::newRow("part above 255") << QStringList{"key.pem", "p.tar.gz", "1.4.0.300"};
        QTest::newRow("neither tarball nor deb") << QStringList{"key.pem", "p.zip", "1.4.0.7"};
    }

    void signingScriptRefusesWhatItCannotSign()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        // The folder is new and empty, so the listing at the end shows whether a refused call left
        // a half-made file behind. Bad arguments are told by exit code 2 and a message on the
        // error channel.
        p.start(VEPE_SIGN_UPDATE_SCRIPT, arguments);
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!p.readAllStandardError().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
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
