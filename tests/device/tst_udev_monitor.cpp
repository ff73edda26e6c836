/*
 * Checks which udev events a UdevMonitor reports as arrivals and removals, how the event source is
 * chosen, and that real kernel events come through. The filtering tests hand events straight to
 * deliver(), without starting the monitor, and watch its two signals. The last test starts a
 * monitor on the kernel source, replays events for /dev/null and takes them first by calling
 * drain() and then through the event loop. It needs root and skips itself otherwise.
 */
#include "device/hid/linux/udev_monitor.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace vepe;

namespace {

// Keeps a missing property apart from an empty one: QByteArray() is null and becomes nullptr,
// while QByteArray("") becomes an empty C string. The tables below use both.
const char *orNull(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

// Makes the kernel announce the device again, as udev's coldplug does.
bool replayUevent(const char *ueventFile, const char *action)
{
    const int fd = ::open(ueventFile, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t length = static_cast<ssize_t>(std::strlen(action));
    // The action has to go out in a single write, since sysfs handles each write as a request of
    // its own; a short write therefore counts as failure.
    const bool ok = ::write(fd, action, static_cast<std::size_t>(length)) == length;
    ::close(fd);
    return ok;
}

} // namespace

class UdevMonitorTest : public QObject
{
    Q_OBJECT

private slots:
    void eventsReported_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QByteArray>("subsystem");
        QTest::addColumn<QByteArray>("devnode");
        QTest::addColumn<QStringList>("arrived");
        QTest::addColumn<QStringList>("removed");

        const QStringList none;
        const QStringList node{QStringLiteral("/dev/hidraw3")};
        QTest::newRow("add") << QByteArray("add") << QByteArray("hidraw") << QByteArray("/dev/hidraw3") << node << none;
        QTest::newRow("remove") << QByteArray("remove") << QByteArray("hidraw") << QByteArray("/dev/hidraw3") << none
                                << node;
        // "ADD" and the empty string are here to show that the action must match exactly, case
        // included.
        for (const char *action : {"change", "bind", "unbind", "move", "online", "ADD", ""})
            QTest::addRow("action '%s' ignored", action)
                << QByteArray(action) << QByteArray("hidraw") << QByteArray("/dev/hidraw3") << none << none;
        QTest::newRow("missing action") << QByteArray() << QByteArray("hidraw") << QByteArray("/dev/hidraw3") << none
                                        << none;
        QTest::newRow("other subsystem") << QByteArray("add") << QByteArray("usb") << QByteArray("/dev/bus/usb/001/004")
                                         << none << none;
        // Guards against a prefix comparison: "hidraw2" begins with the wanted name but is another
        // subsystem.
        QTest::newRow("subsystem only starting alike") << QByteArray("add") << QByteArray("hidraw2")
                                                       << QByteArray("/dev/hidraw3") << none << none;
        QTest::newRow("missing subsystem") << QByteArray("remove") << QByteArray() << QByteArray("/dev/hidraw3") << none
                                           << none;
        QTest::newRow("no device node") << QByteArray("add") << QByteArray("hidraw") << QByteArray() << none << none;
    }

    void eventsReported()
    {
        QFETCH(QByteArray, action);
        QFETCH(QByteArray, subsystem);
        QFETCH(QByteArray, devnode);
        QFETCH(QStringList, arrived);
        QFETCH(QStringList, removed);

        UdevMonitor monitor;
        QSignalSpy arrivals(&monitor, &UdevMonitor::arrived);
        QSignalSpy removals(&monitor, &UdevMonitor::removed);
        monitor.deliver(orNull(action), orNull(subsystem), orNull(devnode));

        // Both signals are collected and compared in full, so an event reported twice, or through
        // the wrong signal, fails as well as one that is lost.
        QStringList gotArrived, gotRemoved;
        for (const QList<QVariant> &args : arrivals)
            gotArrived << args.at(0).toString();
        for (const QList<QVariant> &args : removals)
            gotRemoved << args.at(0).toString();
        QCOMPARE(gotArrived, arrived);
        QCOMPARE(gotRemoved, removed);
    }

    void eventSourceFollowsTheUdevDaemon_data()
    {
        QTest::addColumn<bool>("daemonRunning");
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("udev daemon running") << true << QByteArray("udev");
        QTest::newRow("no udev daemon") << false << QByteArray("kernel");
    }

    void eventSourceFollowsTheUdevDaemon()
    {
        QFETCH(bool, daemonRunning);
        QFETCH(QByteArray, source);
        QTemporaryDir run;
        QVERIFY(run.isValid());
        const QString control = run.filePath(QStringLiteral("control"));
        if (daemonRunning) {
            // An ordinary empty file stands for the daemon's control socket; its presence is
            // enough to select "udev". Without it the fresh directory has no such entry and
            // "kernel" is expected.
            QFile socket(control);
            QVERIFY(socket.open(QIODevice::WriteOnly));
        }
        QCOMPARE(eventSourceFor(control), source);
    }

    // After a failed start, drain() must still be callable and find nothing.
    void unknownEventSourceFailsToStart()
    {
        UdevMonitor monitor("hidraw", "neither-udev-nor-kernel");
        QVERIFY(!monitor.start());
        QCOMPARE(monitor.drain(), 0);
    }

    // The kernel event source, the socket notifier and the draining read,
    // against real uevents: /dev/null is announced again, which is harmless.
    void kernelEventsReachTheMonitor()
    {
        const char *uevent = "/sys/devices/virtual/mem/null/uevent";
        if (::geteuid() != 0)
            QSKIP("replaying a uevent needs root");
        if (::access(uevent, W_OK) != 0)
            QSKIP("/sys/devices/virtual/mem/null/uevent is not writable here");

        // /dev/null belongs to the "mem" subsystem, so the monitor is pointed there instead of at
        // its usual devices. Naming the kernel source makes the test independent of a running udev
        // daemon.
        UdevMonitor monitor("mem", "kernel");
        QVERIFY(monitor.start());
        QSignalSpy arrivals(&monitor, &UdevMonitor::arrived);

        // Three events queued at once are all taken by one drain.
        for (int i = 0; i < 3; ++i)
            QVERIFY(replayUevent(uevent, "add"));
        // No event loop has run since the writes, so the socket notifier cannot have taken the
        // events first and all three are still queued.
        QCOMPARE(monitor.drain(), 3);
        QCOMPARE(arrivals.count(), 3);
        for (const QList<QVariant> &args : arrivals)
            QCOMPARE(args.at(0).toString(), QStringLiteral("/dev/null"));
        QCOMPARE(monitor.drain(), 0);

        // Other actions come through the socket but are not reported.
        QVERIFY(replayUevent(uevent, "change"));
        // drain() counts the events it read, not the signals it raised: here it returns 1 while
        // the arrivals stay at 3.
        QCOMPARE(monitor.drain(), 1);
        QCOMPARE(arrivals.count(), 3);

        // Through the event loop: the socket notifier drains on its own.
        QVERIFY(replayUevent(uevent, "add"));
        // The waiting macro runs the event loop, which is what lets the notifier fire. The drain()
        // after it finds nothing because the notifier already emptied the socket.
        QTRY_COMPARE_WITH_TIMEOUT(arrivals.count(), 4, 2000);
        QCOMPARE(monitor.drain(), 0);
    }
};

QTEST_GUILESS_MAIN(UdevMonitorTest)
#include "tst_udev_monitor.moc"
