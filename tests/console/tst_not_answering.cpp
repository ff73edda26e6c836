// A slow or hung controller never freezes the console and loses nothing:
// the window goes on while a transfer waits, the status bar says the
// controller does not answer, the transfer is given up only at the
// device's own time-out, and a controller that arrives on a starved
// machine is still connected.

#include "console/main_window/main_window.h"
#include "console_fixture.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// Longer than the old per-transfer budget that gave a slow answer up.
constexpr int kStarvedMs = 150;

} // namespace

class NotAnsweringTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    QString status() const { return fx.find<QLabel>("StatusPanel0")->text(); }

private slots:
    void cleanup()
    {
        if (fx.bus) {
            fx.bus->delayMs = 0;
            fx.bus->releaseTransfers();
        }
        fx.tearDown();
    }

    void aHungControllerNeverFreezesTheWindow()
    {
        QVERIFY(fx.connectAndPoll());
        QCOMPARE(status(), QString("Подключено"));
        const int sent = fx.bus->setReports().size();

        fx.bus->holdTransfers();
        fx.main->pollOnce();
        // The window keeps handling its events while the poll's first
        // transfer waits: it shows that the controller does not answer.
        QTRY_COMPARE(status(), QString("Нет ответа"));
        QCOMPARE(fx.bus->heldTransfers(), 1);
        QVERIFY(fx.session().device().connected());

        fx.bus->releaseTransfers();
        QTRY_COMPARE(status(), QString("Подключено"));
        QVERIFY(fx.settle());
        // Nothing was dropped or sent twice: the whole cycle went out once.
        QCOMPARE(fx.bus->setReports().size(), sent + 9);
        QCOMPARE(fx.bus->requestNames().mid(0, 9),
                 QStringList({"2/0", "2/26", "2/27", "2/7", "2/1", "2/11", "2/9", "2/24", "2/23"}));
    }

    void aStarvedSessionStillConnectsAnArrivingController()
    {
        QVERIFY(fx.setUp(false));
        fx.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main));
        QVERIFY(fx.waitShown());
        QCOMPARE(status(), QString("Отключено"));

        fx.bus->delayMs = kStarvedMs;
        fx.path = fx.bus->attachController(fx.controller);
        QTRY_VERIFY_WITH_TIMEOUT(fx.session().device().connected(), 60000);
        QTRY_COMPARE(status(), QString("Подключено"));

        // The poll is just slower, never given up.
        fx.bus->clearLog();
        fx.main->pollOnce();
        QVERIFY(fx.settle());
        QCOMPARE(fx.bus->requestNames(),
                 QStringList({"2/0", "2/26", "2/27", "2/7", "2/1", "2/11", "2/9", "2/24", "2/23"}));
    }

    void anIdentityThatFailsIsAskedAgain()
    {
        QVERIFY(fx.setUp(false));
        fx.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.main));
        QVERIFY(fx.waitShown());
        // The controller arrives but its first answers get lost.
        {
            const auto lock = fx.controller->lock();
            fx.controller->faults.getsBeforeFailure = 0;
        }
        fx.path = fx.bus->attachController(fx.controller);
        QTRY_VERIFY_WITH_TIMEOUT(fx.session().device().connected(), 20000);
        QTRY_COMPARE(status(), QString("Подключено"));
    }
};

QTEST_MAIN(NotAnsweringTest)
#include "tst_not_answering.moc"
