// The offer of a newer console: the one-shot timer that presents the
// check's result, the skip setting, the window's two report lines and the
// hand-over to the updater.

#include "local_http_server.h"
#include "message_box_answer.h"

#include "base/data_folder.h"
#include "update/app_update/offer_timer.h"
#include "update/app_update/update_offer_window.h"
#include "update/app_update/updater_handover.h"
#include "update/app_update/version_check.h"
#include "widgets/header_bar.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

// Tests how a published version number becomes an offer, a silent skip or a started updater. The
// pure rules are tried first on plain values; then a real check against a local server enables the
// timer, whose run a second later reads the skip setting and ends in one of two signals, the
// console offer or the firmware offer. The window tests put the same check, timer and settings
// behind real widgets. Settings live in a file of each test's own, while the console's data folder
// is global, so tests that change it set it back at their end.
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

constexpr std::uint32_t kConsole = 0x01040006; // 1.4.0.6
constexpr std::uint32_t kNewer = 0x01040007;
const QString kPath = QStringLiteral("/version_update.xml");

// The version stands in the document as a decimal number: 0x01040007 is written as 17039367. There
// is no package element, because the check for a newer console needs the number alone.
QByteArray documentFor(std::uint32_t version)
{
    return "<updates><ZarvoVE-1><version>" + QByteArray::number(version) + "</version></ZarvoVE-1></updates>";
}

// Takes the window's place, so that the timer's decisions can be read from plain fields. shown is
// a count and not a flag, which lets a test notice a second showing.
class FakeView : public UpdateOfferView
{
public:
    bool skipChecked() const override { return checked; }
    void setSkipChecked(bool c) override { checked = c; }
    void setHint(const QString &text) override { hint = text; }
    void showOffer() override { ++shown; }

    bool checked = false;
    QString hint;
    int shown = 0;
};

// A settings file of the test's own, and a server with the document.
struct Bench
{
    Bench()
    {
        file = dir.filePath("console.ini");
        server.listen();
    }
    // A factory is passed instead of an open QSettings, so that settings are read from and written
    // to the file itself. The path is captured by copy; the lambda therefore does not point back
    // into this Bench.
    AppUpdateSettings settings()
    {
        return AppUpdateSettings([f = file] { return std::make_unique<QSettings>(f, QSettings::IniFormat); });
    }
    // The temporary QSettings is destroyed at the end of the statement, which writes the value to
    // the file before anything else opens it.
    void lock(std::uint32_t version) { QSettings(file, QSettings::IniFormat).setValue("PC_Updater/VerLockPC", version); }
    // An absent key gives an invalid QVariant, so isValid() tells "nothing skipped" from a stored
    // number, even from a stored 0.
    QVariant locked() const { return QSettings(file, QSettings::IniFormat).value("PC_Updater/VerLockPC"); }
    bool check(AppVersionCheck &check, std::uint32_t version)
    {
        // The answer has to be in place and the spy connected before the check starts, or the
        // signal could be missed. A check that does not succeed makes this return false after five
        // seconds.
        server.answer(kPath, documentFor(version));
        QSignalSpy checked(&check, &AppVersionCheck::checked);
        check.start(server.url(kPath));
        return checked.wait(5000);
    }

    QTemporaryDir dir;
    QString file;
    LocalHttpServer server;
};

QString line(const QString &label, const QString &value)
{
    // The label is padded to 25 columns so that the values line up: "Текущая версия:" has 15
    // characters and gets 10 spaces, "Версия обновления:" has 18 and gets 7.
    return label.leftJustified(25, ' ') + value;
}

} // namespace

class UpdateOfferTest : public QObject
{
    Q_OBJECT

private slots:
    void skipAfterRun_data()
    {
        // A stored skip decides the box by itself: checked if it names the newest version,
        // unchecked if it names an older one. With nothing stored the box keeps its state, which
        // the last two rows show from both sides.
        QTest::addColumn<std::optional<std::uint32_t>>("locked");
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("the newest is skipped") << std::optional<std::uint32_t>(kNewer) << false << true;
        QTest::newRow("an older one is skipped") << std::optional<std::uint32_t>(kConsole) << true << false;
        QTest::newRow("none skipped keeps unchecked") << std::optional<std::uint32_t>() << false << false;
        QTest::newRow("none skipped keeps checked") << std::optional<std::uint32_t>() << true << true;
    }

    void skipAfterRun()
    {
        QFETCH(std::optional<std::uint32_t>, locked);
        QFETCH(bool, checkedBefore);
        QFETCH(bool, checkedAfter);
        QCOMPARE(skipCheckedAfter(locked, kNewer, checkedBefore), checkedAfter);
    }

    void offer_data()
    {
        QTest::addColumn<std::uint32_t>("newest");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer") << kNewer << false << true;
        QTest::newRow("newer, skipped") << kNewer << true << false;
        QTest::newRow("the same") << kConsole << false << false;
        QTest::newRow("older") << 0x01030000u << false << false;
        QTest::newRow("unknown") << 0u << false << false;
        QTest::newRow("top byte set: unsigned") << 0x80000000u << false << true;
    }

    void offer()
    {
        QFETCH(std::uint32_t, newest);
        QFETCH(bool, skip);
        QFETCH(bool, offered);
        QCOMPARE(offersConsoleUpdate(newest, kConsole, skip), offered);
    }

    // The cases of a run, each through a real check and the timer.
    void timerRuns_data()
    {
        QTest::addColumn<std::uint32_t>("published");
        QTest::addColumn<std::optional<std::uint32_t>>("locked");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("the same version: firmware offer next")
            << kConsole << std::optional<std::uint32_t>() << false << false;
        QTest::newRow("newer") << kNewer << std::optional<std::uint32_t>() << true << false;
        QTest::newRow("newer, skipped: no offer")
            << kNewer << std::optional<std::uint32_t>(kNewer) << false << true;
        QTest::newRow("an older skip is no skip")
            << kNewer << std::optional<std::uint32_t>(0x01040005) << true << false;
    }

    void timerRuns()
    {
        QFETCH(std::uint32_t, published);
        QFETCH(std::optional<std::uint32_t>, locked);
        QFETCH(bool, offered);
        QFETCH(bool, checkedAfter);
        Bench bench;
        if (locked)
            bench.lock(*locked);
        AppVersionCheck check;
        FakeView view;
        UpdateOfferTimer timer(check, kConsole, view, bench.settings());
        // Both ends of a run are watched, because it must give exactly one of them. The sum waited
        // for below reaches 1 either way, and the count of offers then tells which signal it was.
        QSignalSpy offers(&timer, &UpdateOfferTimer::consoleUpdateOffered);
        QSignalSpy firmware(&timer, &UpdateOfferTimer::firmwareOfferDue);

        QVERIFY(!timer.isEnabled());
        QVERIFY(bench.check(check, published));
        // The check that succeeded enabled the timer: one run a second later.
        QVERIFY(timer.isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(offers.size() + firmware.size(), 1, 3000);
        QVERIFY(!timer.isEnabled());
        QCOMPARE(offers.size(), offered ? 1 : 0);
        QCOMPARE(view.shown, offered ? 1 : 0);
        QCOMPARE(view.hint, offered ? QString("Доступно новое обновление") : QString("Обновление программы"));
        QCOMPARE(view.checked, checkedAfter);
        // The run reads the skip setting and never writes it.
        QCOMPARE(bench.locked().isValid(), locked.has_value());
    }

    void documentAfterConnectionRunsTwice()
    {
        // A connection can enable the timer while the newest version is still unknown. That run
        // offers no console and passes on to the firmware; the document that arrives later enables
        // a second run, which makes the console offer without repeating the firmware signal.
        Bench bench;
        AppVersionCheck check;
        FakeView view;
        UpdateOfferTimer timer(check, kConsole, view, bench.settings());
        QSignalSpy offers(&timer, &UpdateOfferTimer::consoleUpdateOffered);
        QSignalSpy firmware(&timer, &UpdateOfferTimer::firmwareOfferDue);

        // The controller connects before the document arrives.
        timer.enable();
        QTRY_COMPARE_WITH_TIMEOUT(firmware.size(), 1, 3000);
        QCOMPARE(offers.size(), 0);
        QCOMPARE(view.hint, QString("Обновление программы"));

        QVERIFY(bench.check(check, kNewer));
        QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 1, 3000);
        QCOMPARE(firmware.size(), 1);
        QCOMPARE(view.shown, 1);
    }

    void oneRunPerEnabling()
    {
        Bench bench;
        AppVersionCheck check;
        FakeView view;
        UpdateOfferTimer timer(check, kConsole, view, bench.settings());
        QSignalSpy firmware(&timer, &UpdateOfferTimer::firmwareOfferDue);
        timer.enable();
        QTest::qWait(300);
        timer.enable(); // already due: the same run
        QTRY_COMPARE_WITH_TIMEOUT(firmware.size(), 1, 3000);
        // The wait is longer than the timer's one second, so a run left over from the second
        // enable() would show up as a second signal.
        QTest::qWait(1300);
        QCOMPARE(firmware.size(), 1);
    }

    void failedCheckEnablesNothing()
    {
        Bench bench;
        bench.server.route(kPath, Route{404, "no", {}, {}, 0});
        AppVersionCheck check;
        FakeView view;
        UpdateOfferTimer timer(check, kConsole, view, bench.settings());
        QSignalSpy failed(&check, &AppVersionCheck::failed);
        check.start(bench.server.url(kPath));
        QVERIFY(failed.wait(5000));
        QVERIFY(!timer.isEnabled());
        QCOMPARE(check.newestVersion(), 0u);
    }

    void windowLines_data()
    {
        QTest::addColumn<std::uint32_t>("published"); // 0: no check succeeded
        QTest::addColumn<QString>("newestText");
        QTest::newRow("newer version") << kNewer << "v.1.4.0.7";
        QTest::newRow("no check") << 0u << "-----";
    }

    void windowLines()
    {
        QFETCH(std::uint32_t, published);
        QFETCH(QString, newestText);
        Bench bench;
        AppUpdateOfferWindow window(kConsole, bench.settings());
        // With 0 no check is started at all, so the window must show dashes and keep both the
        // update button and the skip box disabled: there is no version yet to install or to skip.
        if (published)
            QVERIFY(bench.check(window.versionCheck(), published));
        QCOMPARE(window.windowTitle(), QString("Обновление программы..."));
        window.showOver(nullptr);
        QCOMPARE(window.ListBoxReport->count(), 2);
        QCOMPARE(window.ListBoxReport->item(0)->text(), line("Текущая версия:", "v.1.4.0.6"));
        QCOMPARE(window.ListBoxReport->item(1)->text(), line("Версия обновления:", newestText));
        QCOMPARE(window.but_upd->isEnabled(), published != 0);
        QCOMPARE(window.VerNotVis->isEnabled(), published != 0);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!window.isModal());
        // Every show starts the list afresh.
        window.hide();
        window.showOver(nullptr);
        QCOMPARE(window.ListBoxReport->count(), 2);
    }

    void skippedVersionStillOpensFromTheMenu()
    {
        Bench bench;
        // The skip silences only the offer that comes by itself. The run ends with the firmware
        // signal and the window stays hidden, yet opening it on request shows the version and
        // leaves the update button enabled.
        bench.lock(kNewer);
        AppUpdateOfferWindow window(kConsole, bench.settings());
        QSignalSpy firmware(&window.PCUpdTimer(), &UpdateOfferTimer::firmwareOfferDue);
        QVERIFY(bench.check(window.versionCheck(), kNewer));
        QTRY_COMPARE_WITH_TIMEOUT(firmware.size(), 1, 3000);
        QVERIFY(!window.isVisible());
        QVERIFY(window.VerNotVis->isChecked());
        QCOMPARE(window.Hint->text(), QString("Обновление программы"));

        QWidget owner;
        owner.resize(800, 600);
        window.showOver(&owner);
        QVERIFY(window.isVisible());
        QCOMPARE(window.ListBoxReport->item(1)->text(), line("Версия обновления:", "v.1.4.0.7"));
        QVERIFY(window.but_upd->isEnabled());
    }

    void offerShowsTheWindow()
    {
        Bench bench;
        AppUpdateOfferWindow window(kConsole, bench.settings());
        QSignalSpy offers(&window.PCUpdTimer(), &UpdateOfferTimer::consoleUpdateOffered);
        QVERIFY(bench.check(window.versionCheck(), kNewer));
        QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 1, 3000);
        QVERIFY(window.isVisible());
        QCOMPARE(window.Hint->text(), QString("Доступно новое обновление"));
        QVERIFY(!window.VerNotVis->isChecked());
        QVERIFY(window.but_upd->isEnabled());
    }

    void skipCheckBoxWritesTheSetting()
    {
        Bench bench;
        AppUpdateOfferWindow window(kConsole, bench.settings());
        QVERIFY(bench.check(window.versionCheck(), kNewer));
        window.showOver(nullptr);
        // The first click stores the newest version and the second removes the key altogether.
        // Only the operator's click may write: skipCheckedAfter() can have the box set during a
        // run, and if that were stored too, a run would change the very setting it reads.
        window.VerNotVis->click();
        QCOMPARE(bench.locked().toUInt(), kNewer);
        window.VerNotVis->click();
        QVERIFY(!bench.locked().isValid());

        // The timer sets the box without touching the setting.
        window.setSkipChecked(true);
        QVERIFY(!bench.locked().isValid());
    }

    void updateButtonHandsOver()
    {
        Bench bench;
        QTemporaryDir data;
        setConsoleDataFolderForTests(data.path());
        AppUpdateOfferWindow window(kConsole, bench.settings());
        QVERIFY(bench.check(window.versionCheck(), kNewer));
        QString program;
        QStringList arguments;
        // The starter's result doubles as a check of the order. If the hand-over file were not
        // there yet, it would return false, the window would take the start as failed, and
        // updaterStarted would not be counted below.
        window.setProgramStarter([&](const QString &p, const QStringList &a) {
            program = p;
            arguments = a;
            // Written before the updater starts.
            return QFile::exists(handOverFilePath(data.path()));
        });
        QSignalSpy started(&window, &AppUpdateOfferWindow::updaterStarted);
        window.showOver(nullptr);
        window.but_upd->click();

        QCOMPARE(started.size(), 1);
        QVERIFY(!window.isVisible());
        QCOMPARE(QFileInfo(program).fileName(), QString("vepe-updater"));
        QCOMPARE(QFileInfo(program).absolutePath(), QCoreApplication::applicationDirPath());
        QCOMPARE(arguments, (QStringList{"-lxml", bench.server.url(kPath).toString(), "-name", "ZarvoVE-1"}));
        QCOMPARE(readHandOverFile(data.path()), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        setConsoleDataFolderForTests({});
    }

    void updaterThatDoesNotStart()
    {
        Bench bench;
        QTemporaryDir data;
        setConsoleDataFolderForTests(data.path());
        AppUpdateOfferWindow window(kConsole, bench.settings());
        QVERIFY(bench.check(window.versionCheck(), kNewer));
        window.setProgramStarter([](const QString &, const QStringList &) { return false; });
        QSignalSpy started(&window, &AppUpdateOfferWindow::updaterStarted);
        window.showOver(nullptr);
        QString message;
        // The reply is arranged before the click because the message appears while the click is
        // being handled. The text comes back as the title, a bar and the message.
        answerNextQuestion(QMessageBox::Ok, &message);
        window.but_upd->click();

        QVERIFY2(message.startsWith("Ошибка|Не удалось запустить программу обновления"), qPrintable(message));
        QCOMPARE(started.size(), 0);
        QVERIFY(window.isVisible());
        QVERIFY(!QFile::exists(handOverFilePath(data.path())));
        setConsoleDataFolderForTests({});
    }

    void handOverFileThatCannotBeWritten()
    {
        Bench bench;
        QTemporaryDir data;
        // The folder "gone" is never created, so the hand-over file cannot be written. The starter
        // would report success if it were called; the untouched flag therefore proves that the
        // window gave up before starting an updater that could not learn the console's name.
        setConsoleDataFolderForTests(data.filePath("gone"));
        AppUpdateOfferWindow window(kConsole, bench.settings());
        QVERIFY(bench.check(window.versionCheck(), kNewer));
        bool asked = false;
        window.setProgramStarter([&](const QString &, const QStringList &) { return asked = true; });
        QSignalSpy started(&window, &AppUpdateOfferWindow::updaterStarted);
        window.showOver(nullptr);
        QString message;
        answerNextQuestion(QMessageBox::Ok, &message);
        window.but_upd->click();

        QVERIFY2(message.startsWith("Ошибка|Не удалось записать файл"), qPrintable(message));
        QVERIFY(!asked);
        QCOMPARE(started.size(), 0);
        setConsoleDataFolderForTests({});
    }

    void noAddressNoCheck()
    {
        Bench bench;
        AppUpdateSettings settings = bench.settings();
        // An address that is not http makes startCheck() return false with no check running. The
        // window already exists when the address is replaced, so the second call succeeds only if
        // the address is read at each start and not kept from construction.
        settings.setAddress("ftp://h/v.xml");
        AppUpdateOfferWindow window(kConsole, settings);
        QVERIFY(!window.startCheck());
        QVERIFY(!window.versionCheck().isRunning());
        settings.setAddress(bench.server.url(kPath).toString());
        bench.server.answer(kPath, documentFor(kNewer));
        QSignalSpy checked(&window.versionCheck(), &AppVersionCheck::checked);
        QVERIFY(window.startCheck());
        QVERIFY(checked.wait(5000));
        QCOMPARE(window.versionCheck().newestVersion(), kNewer);
    }
};

QTEST_MAIN(UpdateOfferTest)
#include "tst_update_offer.moc"
