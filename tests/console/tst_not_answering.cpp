// A controller that stops answering never freezes the console: the window
// stalls for one transfer budget at most, the status bar says the
// controller does not answer, and the console picks it up again when it
// answers.

#include "console/main_window/main_window.h"
#include "console_fixture.h"
#include "device/io_thread.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// A watchdog on the GUI thread: the longest time between two of its ticks
// is the longest the thread was kept from its events.
class StallWatch
{
public:
    StallWatch()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.restart());
        });
        m_sinceTick.start();
        m_timer.start();
    }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

// One budget, and what waking up and a poll's own work may add on a busy
// two-core machine.
constexpr qint64 kLongestStallMs = HidIoThread::kTransferBudget.count() + 50;

} // namespace

class NotAnsweringTest : public QObject
{
    Q_OBJECT

    ConsoleFixture fx;

    QString status() const { return fx.find<QLabel>("StatusPanel0")->text(); }

private slots:
    void cleanup()
    {
        if (fx.bus)
            fx.bus->releaseTransfers();
        fx.tearDown();
    }

    void aHungControllerNeverFreezesTheWindow()
    {
        QVERIFY(fx.connectAndPoll());
        QVERIFY(fx.find<PollTimer>("DateUpdate")->isEnabled());
        QCOMPARE(status(), QString("Подключено"));

        StallWatch watch;
        fx.bus->holdTransfers();
        QTRY_COMPARE(status(), QString("Нет ответа"));
        // Several polls and alarm checks go by while the controller hangs.
        QTest::qWait(1000);
        QVERIFY2(watch.longest() < kLongestStallMs, qPrintable(QString::number(watch.longest())));
        QVERIFY(deviceContext().DeviceConnected);
        const int sent = fx.bus->setReports().size();

        fx.bus->releaseTransfers();
        QTRY_COMPARE(status(), QString("Подключено"));
        // The poll goes on where it was: the stuck request went out once.
        QTRY_VERIFY(fx.bus->setReports().size() > sent);
        QVERIFY(watch.longest() < kLongestStallMs);
    }
};

QTEST_MAIN(NotAnsweringTest)
#include "tst_not_answering.moc"
