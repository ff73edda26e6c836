// The console's version check against a server on 127.0.0.1: what it takes
// as the newest version, and every way of failing that leaves it at 0.

#include "local_http_server.h"

#include "update/app_update/bounded_fetch.h"
#include "update/app_update/version_check.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

const QString kPath = QStringLiteral("/sites/default/files/version_update.xml");
const QByteArray kDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<updates><ZarvoVE-1><version>17039367</version></ZarvoVE-1></updates>\n";

} // namespace

// QtTest stores a Route in a data column and hands it back through QFETCH, so the type must be
// known to the meta-type system. The macro has to stand at global scope, before the first
// addColumn<Route>.
Q_DECLARE_METATYPE(vepe::test::Route)

class VersionCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<std::uint32_t>("newest"); // 0: failed
        QTest::addColumn<QString>("reason");

        QTest::newRow("the document") << Route{200, kDocument, {}, {}, 0} << 0x01040007u << "";
        QTest::newRow("without a length") << Route{200, kDocument, {}, Route::Behaviour::NoLength, 0} << 0x01040007u
                                          << "";
        QTest::newRow("not found") << Route{404, "<html>no</html>", {}, {}, 0} << 0u << "404";
        // The body is the same valid document as in the first row, so this passes only if the
        // status decides before the content does.
        QTest::newRow("server error") << Route{500, kDocument, {}, {}, 0} << 0u << "500";
        QTest::newRow("malformed") << Route{200, "<updates><ZarvoVE-1><version>17039367</version>", {}, {}, 0} << 0u
                                   << "документ";
        QTest::newRow("not a number") << Route{200, QByteArray(kDocument).replace("17039367", "1.4.0.7"), {}, {}, 0}
                                      << 0u << "числом";
        // The blanks alone are one byte over the limit, whatever kDocument adds. The expected text
        // is about the length, so the size must be judged before the parser can complain.
        QTest::newRow("huge, announced")
            << Route{200, QByteArray(AppVersionCheck::kLargestDocument + 1, ' ') + kDocument, {}, {}, 0} << 0u
            << "длиннее";
        // The server announces nothing here, so the limit has to be kept by counting what arrives.
        // The complete document comes first, and its version must still not be taken once the
        // blanks push the total past the limit.
        QTest::newRow("huge, unannounced")
            << Route{200, kDocument + QByteArray(AppVersionCheck::kLargestDocument, ' '), {}, Route::Behaviour::NoLength, 0}
            << 0u << "длиннее";
        // The wording is left open: contains() with an empty string is true for every text.
        QTest::newRow("cut off") << Route{200, kDocument, {}, Route::Behaviour::CutInBody, 40} << 0u << "";
        QTest::newRow("silent server past the time limit") << Route{200, {}, {}, Route::Behaviour::Silent, 0} << 0u
                                                           << "нет ответа";
        QTest::newRow("stalls half-way past the time limit")
            << Route{200, kDocument, {}, Route::Behaviour::StallInBody, 30} << 0u << "нет ответа";
    }

    void check()
    {
        QFETCH(Route, route);
        QFETCH(std::uint32_t, newest);
        QFETCH(QString, reason);
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.route(kPath, route);

        AppVersionCheck check;
        // Half a second keeps the two rows that wait for the time limit short and stays well
        // inside the 5000 ms the test itself waits below.
        check.setTimeLimit(std::chrono::milliseconds(500));
        QSignalSpy checked(&check, &AppVersionCheck::checked);
        QSignalSpy failed(&check, &AppVersionCheck::failed);
        check.start(server.url(kPath));
        QTRY_COMPARE_WITH_TIMEOUT(checked.size() + failed.size(), 1, 5000);
        QCOMPARE(check.newestVersion(), newest);
        if (newest) {
            QCOMPARE(checked.first().first().value<std::uint32_t>(), newest);
            QVERIFY(check.failureText().isEmpty());
        } else {
            QCOMPARE(checked.size(), 0);
            QVERIFY2(check.failureText().contains(reason), qPrintable(check.failureText()));
        }
        // One request only: neither a failure nor a timeout makes the check ask again.
        QCOMPARE(server.requests(), QStringList{kPath});
        // Exactly one answer, also when the reply ends later.
        QTest::qWait(50);
        QCOMPARE(checked.size() + failed.size(), 1);
    }

    void redirects_data()
    {
        QTest::addColumn<QByteArray>("location"); // "%1": the server's own address
        QTest::addColumn<std::uint32_t>("newest");
        QTest::addColumn<QString>("reason");
        QTest::newRow("same scheme") << QByteArray("%1/moved.xml") << 0x01040007u << "";
        QTest::newRow("relative") << QByteArray("/moved.xml") << 0x01040007u << "";
        // The expected text is about the change of scheme, so a plain connection error from port 1
        // would not pass.
        QTest::newRow("to https") << QByteArray("https://127.0.0.1:1/moved.xml") << 0u << "другую схему";
        QTest::newRow("to ftp") << QByteArray("ftp://127.0.0.1/moved.xml") << 0u << "перенаправление";
        QTest::newRow("to a file") << QByteArray("file:///etc/passwd") << 0u << "";
        QTest::newRow("in a circle") << QByteArray("%1" + kPath.toLatin1()) << 0u << "";
    }

    void redirects()
    {
        QFETCH(QByteArray, location);
        QFETCH(std::uint32_t, newest);
        QFETCH(QString, reason);
        LocalHttpServer server;
        QVERIFY(server.listen());
        // The data rows are made before a server exists, so its address is put in here. For the
        // same-scheme row, %1/moved.xml becomes the full address of the second route.
        const QByteArray self = server.url("").toString().toLatin1();
        server.route(kPath, Route{302, {}, QByteArray(location).replace("%1", self), {}, 0});
        server.answer("/moved.xml", kDocument);

        AppVersionCheck check;
        check.setTimeLimit(std::chrono::milliseconds(3000));
        QSignalSpy checked(&check, &AppVersionCheck::checked);
        QSignalSpy failed(&check, &AppVersionCheck::failed);
        check.start(server.url(kPath));
        QTRY_COMPARE_WITH_TIMEOUT(checked.size() + failed.size(), 1, 5000);
        QCOMPARE(check.newestVersion(), newest);
        QVERIFY2(check.failureText().contains(reason), qPrintable(check.failureText()));
        // Nothing was fetched from another scheme.
        for (const QString &path : server.requests())
            QVERIFY(path == kPath || path == "/moved.xml");
    }

    void noAddressFetchesNothing_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("none") << QUrl();
        QTest::newRow("a local file") << QUrl("file:///etc/hostname");
        QTest::newRow("ftp") << QUrl("ftp://127.0.0.1/v.xml");
    }

    void noAddressFetchesNothing()
    {
        QFETCH(QUrl, url);
        AppVersionCheck check;
        QSignalSpy failed(&check, &AppVersionCheck::failed);
        check.start(url);
        // Reported later, never from within start().
        QCOMPARE(failed.size(), 0);
        // The spy runs the event loop while it waits, which gives the deferred failure its chance
        // to be emitted.
        QVERIFY(failed.wait(1000));
        QCOMPARE(check.newestVersion(), 0u);
    }

    void fetchCancelled()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.route("/slow", Route{200, {}, {}, Route::Behaviour::Silent, 0});
        QNetworkAccessManager network;
        BoundedFetch fetch(&network);
        QSignalSpy finished(&fetch, &BoundedFetch::finished);
        fetch.start(server.url("/slow"), FetchLimits{std::chrono::milliseconds(5000), {}, 100, 5});
        // The request has to reach the server first, otherwise cancel() would be tried on a fetch
        // that is not yet under way.
        QTRY_COMPARE(server.requests().size(), 1);
        fetch.cancel();
        // The event loop does not run between cancel() and this line, so finished must be emitted
        // from within cancel(), with false as its argument.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(fetch.failure(), BoundedFetch::Failure::Cancelled);
        QVERIFY(!fetch.isRunning());
    }
};

QTEST_GUILESS_MAIN(VersionCheckTest)
#include "tst_version_check.moc"
