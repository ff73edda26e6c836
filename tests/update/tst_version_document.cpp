// The pieces of the console's update that need no network: the version
// document, the address, the settings and the hand-over to the updater.

#include "update/app_update/update_address.h"
#include "update/app_update/update_settings.h"
#include "update/app_update/updater_handover.h"
#include "update/app_update/version_document.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;

Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

const QUrl kDocumentUrl(QStringLiteral("https://updates.example.org/sites/default/files/version_update.xml"));

// Builds a package element that passes every check: a size, 64 hex digits for a 32-byte hash and
// 64 signature bytes in base64. The rows of package_data() swap one attribute by its exact text,
// so a change in the spelling or spacing here turns their replacements into no-ops.
QByteArray packageElement(const QByteArray &extra = {})
{
    return "<package os=\"linux\" arch=\"x86_64\" format=\"tar.gz\" url=\"/files/p.tar.gz\" size=\"1234\" "
           "sha256=\"" + QByteArray(64, 'a') + "\" signature=\"" + QByteArray(64, 'x').toBase64() + "\" " + extra
           + "/>";
}

} // namespace

// Each data function feeds the test of the same name without the _data suffix, which runs once per
// row. The tests build on each other: a single number first, then a document around it, then
// packages inside the document and the choice among them. Settings and the hand-over file work in
// temporary folders.
class VersionDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void versionNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<std::uint32_t>>("expected");
        QTest::newRow("1.4.0.6") << "17039366" << std::optional<std::uint32_t>(0x01040006);
        QTest::newRow("spaces around") << " 17039367\n" << std::optional<std::uint32_t>(0x01040007);
        QTest::newRow("largest") << "4294967295" << std::optional<std::uint32_t>(0xFFFFFFFFu);
        // 4294967296 is 2 to the power of 32 and would wrap to 0 in 32 bits. It has to be refused,
        // not cut down.
        QTest::newRow("one past the largest") << "4294967296" << std::optional<std::uint32_t>();
        // With 0 refused here, a version of 0 can stand for no version, as the rows of
        // document_data() use it.
        QTest::newRow("zero is no version") << "0" << std::optional<std::uint32_t>();
        QTest::newRow("empty") << "" << std::optional<std::uint32_t>();
        QTest::newRow("dotted") << "1.4.0.7" << std::optional<std::uint32_t>();
        QTest::newRow("sign") << "+17039367" << std::optional<std::uint32_t>();
        QTest::newRow("negative") << "-1" << std::optional<std::uint32_t>();
        QTest::newRow("hex") << "0x1040007" << std::optional<std::uint32_t>();
        QTest::newRow("digits and text") << "17039367a" << std::optional<std::uint32_t>();
        // The value itself would fit; what is refused is the text of 18 digits, while the largest
        // number needs 10.
        QTest::newRow("many digits") << "000000000017039367" << std::optional<std::uint32_t>();
    }

    void versionNumber()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<std::uint32_t>, expected);
        QCOMPARE(parseVersionNumber(text), expected);
    }

    void document_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<std::uint32_t>("version"); // 0: refused
        QTest::newRow("as published")
            << QByteArray("<?xml version=\"1.0\"?><updates><ZarvoVE-1><version>17039367</version></ZarvoVE-1></updates>")
            << 0x01040007u;
        // Neither the name of the document element nor a foreign product matters: the larger
        // 99999999 belongs to Other and is passed over. Blanks around the number are dropped, and
        // 17039366 gives 0x01040006.
        QTest::newRow("any document element, other products first")
            << QByteArray("<root><Other><version>99999999</version></Other>"
                          "<ZarvoVE-1><name>x</name><version> 17039366 </version></ZarvoVE-1></root>")
            << 0x01040006u;
        // The second element has the higher number, 17039368, and is still ignored: the first
        // match decides, not the newest.
        QTest::newRow("the first product element counts")
            << QByteArray("<r><ZarvoVE-1><version>17039367</version></ZarvoVE-1>"
                          "<ZarvoVE-1><version>17039368</version></ZarvoVE-1></r>")
            << 0x01040007u;
        QTest::newRow("no product") << QByteArray("<r><Other><version>17039367</version></Other></r>") << 0u;
        // Depth counts: the product must be a direct child of the document element. Here x lies
        // between them, and in the next row the product is itself the document element, so neither
        // is found.
        QTest::newRow("product deeper down")
            << QByteArray("<r><x><ZarvoVE-1><version>17039367</version></ZarvoVE-1></x></r>") << 0u;
        QTest::newRow("product is the document element")
            << QByteArray("<ZarvoVE-1><version>17039367</version></ZarvoVE-1>") << 0u;
        QTest::newRow("version deeper down")
            << QByteArray("<r><ZarvoVE-1><x><version>17039367</version></x></ZarvoVE-1></r>") << 0u;
        QTest::newRow("version not a number")
            << QByteArray("<r><ZarvoVE-1><version>1.4.0.7</version></ZarvoVE-1></r>") << 0u;
        QTest::newRow("version with an element inside")
            << QByteArray("<r><ZarvoVE-1><version><b>17039367</b></version></ZarvoVE-1></r>") << 0u;
        // The version is already complete when the text ends, but r is never closed. A partly
        // received document must not give a version, so the parser has to read on to the end.
        QTest::newRow("cut off")
            << QByteArray("<r><ZarvoVE-1><version>17039367</version></ZarvoVE-1>") << 0u;
        QTest::newRow("not XML") << QByteArray("<html><body>Sign in to the Wi-Fi<br></body></html>") << 0u;
        QTest::newRow("empty") << QByteArray() << 0u;
        // XML allows one document element, so the trailing r spoils the whole document although
        // the version before it is good.
        QTest::newRow("garbage after the document")
            << QByteArray("<r><ZarvoVE-1><version>17039367</version></ZarvoVE-1></r><r/>") << 0u;
    }

    void document()
    {
        QFETCH(QByteArray, xml);
        QFETCH(std::uint32_t, version);
        QString error;
        const std::optional<VersionDocument> parsed = parseVersionDocument(xml, kUpdateProduct, kDocumentUrl, &error);
        if (version == 0) {
            QVERIFY(!parsed);
            QVERIFY(!error.isEmpty());
        } else {
            QVERIFY2(parsed, qPrintable(error));
            QCOMPARE(parsed->version, version);
        }
    }

    void package_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("problem"); // empty: usable
        QTest::newRow("usable") << packageElement() << "";
        // Returns a fresh element with one attribute changed. The auto return type drops the
        // reference that replace() gives, so the caller gets its own copy and nothing refers to
        // the temporary.
        const auto replaced = [](const char *from, const char *to) {
            return packageElement().replace(from, to);
        };
        QTest::newRow("size not a number") << replaced("size=\"1234\"", "size=\"12k\"") << "размер";
        QTest::newRow("size zero") << replaced("size=\"1234\"", "size=\"0\"") << "размер";
        // 2000000000 lies above one gibibyte, 1073741824, but still fits a signed 32-bit number.
        // The row therefore tests the limit and not an overflow.
        QTest::newRow("size beyond a gibibyte") << replaced("size=\"1234\"", "size=\"2000000000\"") << "размер";
        QTest::newRow("size missing") << replaced("size=\"1234\"", "") << "размер";
        QTest::newRow("hash too short") << replaced(QByteArray(64, 'a').constData(), "abcd") << "SHA-256";
        // The length of 64 is right, yet g is no hex digit; QByteArray::fromHex() skips such
        // characters and would leave nothing here.
        QTest::newRow("hash not hex") << replaced(QByteArray(64, 'a').constData(), QByteArray(64, 'g').constData())
                                      << "SHA-256";
        QTest::newRow("signature too short")
            << replaced(QByteArray(64, 'x').toBase64().constData(), QByteArray(32, 'x').toBase64().constData())
            << "подпись";
        QTest::newRow("signature not base64") << replaced(QByteArray(64, 'x').toBase64().constData(), "***") << "подпись";
        QTest::newRow("address of another scheme") << replaced("url=\"/files/p.tar.gz\"", "url=\"ftp://h/p.tar.gz\"")
                                                    << "адрес";
        QTest::newRow("no address") << replaced("url=\"/files/p.tar.gz\"", "") << "адрес";
    }

    void package()
    {
        QFETCH(QByteArray, element);
        QFETCH(QString, problem);
        const QByteArray xml = "<r><ZarvoVE-1><version>17039367</version>" + element + "</ZarvoVE-1></r>";
        const std::optional<VersionDocument> parsed = parseVersionDocument(xml, kUpdateProduct, kDocumentUrl);
        // A package the console cannot use never spoils its version check.
        QVERIFY(parsed);
        QCOMPARE(parsed->version, 0x01040007u);
        // An unusable package stays in the list with its problem noted; it is choosePackage() that
        // turns it down and passes the problem on in error.
        QCOMPARE(parsed->packages.size(), 1);
        const UpdatePackage &p = parsed->packages[0];
        QString error;
        const std::optional<UpdatePackage> chosen = choosePackage(*parsed, "linux", "x86_64", "tar.gz", &error);
        if (problem.isEmpty()) {
            QVERIFY2(chosen, qPrintable(error));
            QCOMPARE(p.url, QUrl("https://updates.example.org/files/p.tar.gz"));
            QCOMPARE(p.size, 1234);
            QCOMPARE(p.sha256, QByteArray::fromHex(QByteArray(64, 'a')));
            QCOMPARE(p.signature, QByteArray(64, 'x'));
        } else {
            QVERIFY(!chosen);
            QVERIFY2(p.problem.contains(problem), qPrintable(p.problem));
            QVERIFY2(error.contains(problem), qPrintable(error));
        }
    }

    void packageChoice_data()
    {
        QTest::addColumn<QString>("arch");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expectedUrl"); // empty: none
        QTest::newRow("tarball") << "x86_64" << "tar.gz" << "https://h/t.tar.gz";
        QTest::newRow("package tool") << "x86_64" << "deb" << "https://h/d.deb";
        QTest::newRow("other architecture") << "arm64" << "tar.gz" << "https://h/arm.tar.gz";
        QTest::newRow("none for this one") << "riscv64" << "tar.gz" << "";
    }

    void packageChoice()
    {
        QFETCH(QString, arch);
        QFETCH(QString, format);
        QFETCH(QString, expectedUrl);
        // The tail shared by the four packages, including the closing of the element. They differ
        // only in os, arch, format and address, so the address tells which one was chosen.
        const QByteArray rest = "size=\"1\" sha256=\"" + QByteArray(64, '0') + "\" signature=\""
                                + QByteArray(64, 's').toBase64() + "\"/>";
        const QByteArray xml = "<r><ZarvoVE-1><version>17039367</version>"
                               "<package os=\"windows\" arch=\"x86_64\" format=\"tar.gz\" url=\"https://h/w\" " + rest
                               + "<package os=\"linux\" arch=\"x86_64\" format=\"tar.gz\" url=\"https://h/t.tar.gz\" " + rest
                               + "<package os=\"linux\" arch=\"x86_64\" format=\"deb\" url=\"https://h/d.deb\" " + rest
                               + "<package os=\"linux\" arch=\"arm64\" format=\"tar.gz\" url=\"https://h/arm.tar.gz\" " + rest
                               + "</ZarvoVE-1></r>";
        const std::optional<VersionDocument> parsed = parseVersionDocument(xml, kUpdateProduct, kDocumentUrl);
        QVERIFY(parsed);
        const std::optional<UpdatePackage> chosen = choosePackage(*parsed, "linux", arch, format);
        QCOMPARE(chosen ? chosen->url.toString() : QString(), expectedUrl);
    }

    void address_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("expected"); // empty: no check
        QTest::newRow("none") << "" << "";
        // A bare host gets https and the usual path; a full address, as two rows further down, is
        // used as it stands with nothing added.
        QTest::newRow("a host: the secure form")
            << "updates.example.org" << "https://updates.example.org/sites/default/files/version_update.xml";
        QTest::newRow("a host and port")
            << " updates.example.org:8443 " << "https://updates.example.org:8443/sites/default/files/version_update.xml";
        QTest::newRow("a full https address") << "https://h.example/v.xml" << "https://h.example/v.xml";
        QTest::newRow("plain http when the operator says so") << "http://127.0.0.1:8080/v.xml"
                                                              << "http://127.0.0.1:8080/v.xml";
        QTest::newRow("another scheme") << "ftp://h.example/v.xml" << "";
        QTest::newRow("a local file") << "file:///etc/passwd" << "";
        QTest::newRow("no host") << "https:///v.xml" << "";
        QTest::newRow("not an address") << "http://exa mple/" << "";
    }

    void address()
    {
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        QCOMPARE(versionDocumentUrl(setting).toString(), expected);
    }

    void settings()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("console.ini");
        // The settings object gets a function that opens the file, not an open QSettings. The test
        // opens the same file beside it to see what is really stored under the key and to plant a
        // bad value.
        AppUpdateSettings s([file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); });

        QCOMPARE(s.lockedVersion(), std::nullopt);
        s.lockVersion(0x01040007);
        QCOMPARE(s.lockedVersion(), std::optional<std::uint32_t>(0x01040007));
        QCOMPARE(QSettings(file, QSettings::IniFormat).value("PC_Updater/VerLockPC").toUInt(), 0x01040007u);
        s.unlockVersion();
        QCOMPARE(s.lockedVersion(), std::nullopt);
        QSettings(file, QSettings::IniFormat).setValue("PC_Updater/VerLockPC", "rubbish");
        QCOMPARE(s.lockedVersion(), std::nullopt);

        // The operator's address wins over the build's; an unusable one
        // means no check at all.
        QCOMPARE(s.documentUrl(), versionDocumentUrl(buildUpdateAddress()));
        s.setAddress("updates.example.org");
        QCOMPARE(s.documentUrl().toString(), QString("https://updates.example.org/sites/default/files/version_update.xml"));
        s.setAddress("gopher://h/");
        QVERIFY(!s.documentUrl().isValid());
        // An empty address brings back the one of the build, unlike the unusable gopher address
        // above.
        s.setAddress("");
        QCOMPARE(s.documentUrl(), versionDocumentUrl(buildUpdateAddress()));
    }

    void handOverFile()
    {
        QTemporaryDir dir;
        QCOMPARE(readHandOverFile(dir.path()), QString());
        QVERIFY(writeHandOverFile(dir.path(), "vepe-console"));
        QFile file(handOverFilePath(dir.path()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte: section, key and line ends are the agreed form that
        // readHandOverFile() takes apart.
        QCOMPARE(file.readAll(), QByteArray("[exe_name]\nname=vepe-console\n"));
        QCOMPARE(readHandOverFile(dir.path()), QString("vepe-console"));

        // The updater starts nothing but a file beside itself.
        QVERIFY(writeHandOverFile(dir.path(), "../../usr/bin/evil"));
        // Writing took the path without complaint; the refusal comes at reading, which gives the
        // same empty text as when there is no file.
        QCOMPARE(readHandOverFile(dir.path()), QString());

        removeUpdateLeftovers(dir.path());
        QVERIFY(!QFile::exists(handOverFilePath(dir.path())));
        removeUpdateLeftovers(dir.path()); // nothing there: no error

        QString error;
        QVERIFY(!writeHandOverFile(dir.filePath("no/such/folder"), "vepe-console", &error));
        QVERIFY(!error.isEmpty());
    }

    void updaterArgumentsRoundTrip()
    {
        // The query holds an ampersand and an escaped blank, both easily changed on the way from
        // QUrl to text and back. The parsed address must equal this one.
        const QUrl url("https://updates.example.org/sites/default/files/version_update.xml?a=1&b=%20");
        const QStringList arguments = updaterArguments(url, kUpdateProduct);
        QCOMPARE(arguments.first(), QString("-lxml"));
        QCOMPARE(arguments.mid(2), (QStringList{"-name", "ZarvoVE-1"}));
        const std::optional<UpdaterArguments> parsed = parseUpdaterArguments(arguments);
        QVERIFY(parsed);
        QCOMPARE(parsed->documentUrl, url);
        QCOMPARE(parsed->product, QString("ZarvoVE-1"));
    }

    void updaterArgumentsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("none") << QStringList{} << "-lxml";
        QTest::newRow("no product") << QStringList{"-lxml", "https://h/v.xml"} << "-name";
        QTest::newRow("value missing") << QStringList{"-lxml", "https://h/v.xml", "-name"} << "-name";
        // The first four arguments are complete and valid. The unknown -key alone has the whole
        // list refused, so no key can be named on the command line.
        QTest::newRow("a key from outside")
            << QStringList{"-lxml", "https://h/v.xml", "-name", "ZarvoVE-1", "-key", "/tmp/k.pem"} << "-key";
        // There is no -name either, but the text must name -lxml: a repeated option is refused
        // rather than letting the last one win.
        QTest::newRow("twice") << QStringList{"-lxml", "https://h/v.xml", "-lxml", "https://h/w.xml"} << "-lxml";
        QTest::newRow("another scheme") << QStringList{"-lxml", "file:///tmp/v.xml", "-name", "ZarvoVE-1"} << "http";
        QTest::newRow("empty product") << QStringList{"-lxml", "https://h/v.xml", "-name", ""} << "продукт";
    }

    void updaterArgumentsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        QString error;
        QVERIFY(!parseUpdaterArguments(arguments, &error));
        QVERIFY2(error.contains(problem), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(VersionDocumentTest)
#include "tst_version_document.moc"
