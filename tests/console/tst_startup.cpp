#include "auxiliary/language_registry.h"
#include "console/connection/poll_timer.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/main_window/main_window.h"
#include "console/startup/instance_lock.h"
#include "console/startup/splash_screen.h"
#include "console/startup/startup.h"
#include "emulated_hid_bus.h"
#include "update/firmware_update_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QtTest>

using namespace vepe;

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void engineeringFlag_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("flag");
        QTest::newRow("none") << QStringList{"/opt/vepe-console"} << false;
        QTest::newRow("-qjx") << QStringList{"/opt/vepe-console", "-qjx"} << true;
        QTest::newRow("among others") << QStringList{"/opt/vepe-console", "--demo", "-qjx"} << true;
        QTest::newRow("upper case") << QStringList{"/opt/vepe-console", "-QJX"} << false;
        QTest::newRow("longer") << QStringList{"/opt/vepe-console", "-qjxx"} << false;
        QTest::newRow("without the dash") << QStringList{"/opt/vepe-console", "qjx"} << false;
        QTest::newRow("the program path itself") << QStringList{"-qjx"} << true;
    }

    void engineeringFlag()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, flag);
        QCOMPARE(engineeringFlagFromArguments(arguments), flag);
    }

    void options()
    {
        const ConsoleOptions o = consoleOptions({"x", "--demo", "--virtual-link", "/tmp/s", "--screenshots", "/tmp/p"});
        QVERIFY(o.demo);
        QCOMPARE(o.virtualLink, QString("/tmp/s"));
        QCOMPARE(o.screenshotFolder, QString("/tmp/p"));
        qputenv("VEPE_VIRTUAL_LINK", "/tmp/from-env");
        QCOMPARE(consoleOptions({"x"}).virtualLink, QString("/tmp/from-env"));
        qunsetenv("VEPE_VIRTUAL_LINK");
        QVERIFY(!consoleOptions({"x", "--virtual-link"}).demo);
    }

    void splashRunsThroughTheSteps()
    {
        test::installEmulatedBus();
        TSplashScrin splash;
        splash.SetProgressMax(Console::kStartupProgressMax);
        QCOMPARE(splash.size(), QSize(602, 345));
        QCOMPARE(splash.info->text(), QString("Инфо"));

        QList<int> positions;
        QStringList texts;
        connect(splash.progress, &QProgressBar::valueChanged, this, [&](int v) {
            positions << v;
            texts << splash.info->text();
        });
        auto console = std::make_unique<Console>(&splash);

        QCOMPARE(splash.progress->maximum(), 17);
        QCOMPARE(positions, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17}));
        QCOMPARE(texts.first(), QString("Загрузка главного окна"));
        QCOMPARE(texts[2], QString("Загрузка окна обновления ПО устройства"));
        QCOMPARE(texts[11], QString("Загрузка внутренних ресурсов"));
        QCOMPARE(texts.last(), QString("Загрузка окна быстрого ввода"));

        // The windows exist, hidden, before the main window is shown.
        QVERIFY(!console->main().isVisible());
        QVERIFY(!console->firmwareUpdate().isVisible());
    }

    void aSecondCopyStartsAllTheSame()
    {
        InstanceLock first(QStringLiteral("ZarvoVE-test"));
        InstanceLock second(QStringLiteral("ZarvoVE-test"));
        QVERIFY(first.held());
        QVERIFY(!second.held());
    }

    void languageSetting()
    {
        const TReg reg;
        const QString here = QStringLiteral("/opt/console/vepe-console");
        const QString elsewhere = QStringLiteral("/home/user/copy/vepe-console");
        QVERIFY(reg.SetLanToRegistry(here, 1));
        QCOMPARE(reg.GetLanToRegistry(here), QString("ENG"));
        QCOMPARE(reg.GetLanToRegistry(elsewhere), QString()); // each copy has its own
        QVERIFY(reg.SetLanToRegistry(here, 0));
        QCOMPARE(reg.GetLanToRegistry(here), QString("RU"));
        QVERIFY(!reg.SetLanToRegistry(here, 2));
    }

    void pollTimerNeverOverlapsItself()
    {
        PollTimer timer;
        timer.setInterval(5);
        int running = 0;
        int runs = 0;
        int overlaps = 0;
        timer.OnTimer = [&] {
            if (running++)
                ++overlaps;
            ++runs;
            QTest::qWait(20); // processes events, as a long exchange may
            --running;
        };
        timer.setEnabled(true);
        QTRY_VERIFY(runs >= 3);
        timer.setEnabled(false);
        const int after = runs;
        QTest::qWait(50);
        QCOMPARE(overlaps, 0);
        QCOMPARE(runs, after);
    }

    void pollTimerStoppedFromItsHandler()
    {
        PollTimer timer;
        timer.setInterval(1);
        int runs = 0;
        timer.OnTimer = [&] {
            ++runs;
            timer.setEnabled(false);
        };
        timer.setEnabled(true);
        QTRY_COMPARE(runs, 1);
        QTest::qWait(30);
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
