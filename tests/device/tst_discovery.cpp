/*
 * Checks how OpenDevice picks a controller from the bus and how UsbDetector reports arrivals and
 * removals. A table row lists devices, attach puts them on the emulated bus in that order, and the
 * search result is compared with an index into the list. OpenDevice filters by ids and report
 * length, then asks for the identity; the detector reports interfaces without such a filter. Demo
 * mode and a released library change where the search looks, or whether it can look at all.
 */
#include "device/command_request.h"
#include "device/device_state.h"
#include "device/discovery.h"
#include "device/hid/demo/demo_backend.h"
#include "emulated_hid_bus.h"
#include "emulator/controller_emulator.h"

#include <QtTest>

using namespace vepe;
using namespace vepe::test;

namespace {

// One device on the bus, as a table row describes it.
struct DeviceRow
{
    // The defaults describe a controller that the application search accepts, so a row changes
    // just the one field it is about.
    std::uint16_t vendorId = 1003;
    std::uint16_t productId = 25349;
    int length = 65;
    std::uint16_t identity = 23065;
    bool answers = true;
    bool opens = true;
};

} // namespace

// Lets QTest keep the list in a table column and QFETCH take it out again. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<DeviceRow>)

class DiscoveryTest : public QObject
{
    Q_OBJECT

    EmulatedHidBus *bus = nullptr;
    // Grows in step with paths: entry i of both belongs to the i-th attached device.
    QList<std::shared_ptr<emu::ControllerEmulator>> controllers;
    QStringList paths;

    void attach(const QList<DeviceRow> &rows)
    {
        for (const DeviceRow &row : rows) {
            auto c = std::make_shared<emu::ControllerEmulator>();
            c->state.identityWord = row.identity;
            c->state.serialNumber = static_cast<std::uint32_t>(controllers.size());
            if (!row.answers)
                c->faults.noAnswer.insert(emu::commandKey(cmd::Identity));
            const QString path = bus->attachController(c, {row.vendorId, row.productId, row.length});
            bus->setOpenFails(path, !row.opens);
            controllers << c;
            paths << path;
        }
    }

    // Which attached device a handle talks to (its serial number is its
    // index), or -1.
    int whichDevice(const HidHandlePtr &handle)
    {
        if (!handle)
            return -1;
        // The request is sent only to leave an entry in the bus log. That entry's path, not the
        // answer, identifies the device.
        handle->setFeature(buildShortReport(requestFor(cmd::SerialNumber)));
        return static_cast<int>(paths.indexOf(bus->entries().last().path));
    }

private slots:
    void init()
    {
        // The lists are emptied along with the new bus, so indexes start at 0 in each test.
        bus = installEmulatedBus();
        QVERIFY(bus);
        controllers.clear();
        paths.clear();
    }

    // "application" and "bootloader" hold the index of the device each search must find, or -1 for
    // none.
    void openDevice_data()
    {
        QTest::addColumn<QList<DeviceRow>>("devices");
        QTest::addColumn<int>("application");
        QTest::addColumn<int>("bootloader");

        const DeviceRow app;
        DeviceRow boot;
        boot.identity = 23072;
        DeviceRow shortReports;
        shortReports.length = 64;
        DeviceRow otherVendor;
        otherVendor.vendorId = 0x046D;
        DeviceRow otherProduct;
        otherProduct.productId = 0x6306;
        DeviceRow silent;
        silent.answers = false;
        DeviceRow locked;
        locked.opens = false;
        DeviceRow stranger;
        stranger.identity = 0x1234;

        QTest::newRow("one controller") << QList<DeviceRow>{app} << 0 << -1;
        QTest::newRow("nothing attached") << QList<DeviceRow>{} << -1 << -1;
        QTest::newRow("feature reports of 64 bytes") << QList<DeviceRow>{shortReports} << -1 << -1;
        QTest::newRow("other vendor") << QList<DeviceRow>{otherVendor} << -1 << -1;
        QTest::newRow("other product") << QList<DeviceRow>{otherProduct} << -1 << -1;
        QTest::newRow("bootloader") << QList<DeviceRow>{boot} << -1 << 0;
        QTest::newRow("no identity answer") << QList<DeviceRow>{silent} << -1 << -1;
        QTest::newRow("wrong identity") << QList<DeviceRow>{stranger} << -1 << -1;
        QTest::newRow("two controllers: the first wins") << QList<DeviceRow>{app, app} << 0 << -1;
        // A device that fails to open does not end the search: index 0 is passed over and index 1
        // is found.
        QTest::newRow("skips what cannot be opened") << QList<DeviceRow>{locked, app} << 1 << -1;
        // Indexes 0 to 2 fail by vendor, length and silence. Index 3 has the bootloader's identity
        // and index 4 the application's, so each search goes past the other's device or stops
        // before it.
        QTest::newRow("skips the unfit") << QList<DeviceRow>{otherVendor, shortReports, silent, boot, app} << 4 << 3;
    }

    void openDevice()
    {
        QFETCH(QList<DeviceRow>, devices);
        QFETCH(int, application);
        QFETCH(int, bootloader);
        attach(devices);

        TDeviceState &app = deviceContext().AppDevice;
        TDeviceState &boot = deviceContext().BootDevice;
        app.Present = true; // each search starts by clearing it
        const HidHandlePtr appHandle = OpenDevice(app);
        // Present and the handle must agree: both say found, or both say not found.
        QCOMPARE(app.Present, application >= 0);
        QCOMPARE(whichDevice(appHandle), application);

        // The bootloader search runs on the same bus while the application's handle is still held.
        const HidHandlePtr bootHandle = OpenDevice(boot);
        QCOMPARE(boot.Present, bootloader >= 0);
        QCOMPARE(whichDevice(bootHandle), bootloader);
    }

    void devicesOfOtherIdsAreNeverOpened()
    {
        DeviceRow mouse;
        mouse.vendorId = 0x046D;
        // The foreign device comes first, so a search in bus order meets it before the controller
        // at paths[1].
        attach({mouse, DeviceRow{}});
        bus->clearLog();
        QVERIFY(OpenDevice(deviceContext().AppDevice));
        for (const LoggedReport &entry : bus->entries())
            QCOMPARE(entry.path, paths[1]);
    }

    void theIdentityRequestIsLong()
    {
        attach({DeviceRow{}});
        QVERIFY(OpenDevice(deviceContext().AppDevice));
        // One request is enough to accept a controller, and the exact comparison below would fail
        // for the short form.
        QCOMPARE(bus->setReports().size(), 1);
        QCOMPARE(bus->setReports()[0], buildLongReport(requestFor(cmd::Identity)));
    }

    void demoModeSearchesOnlyTheDemoController()
    {
        attach({DeviceRow{}});
        DemoBackend &demo = deviceContext().demo();
        demo.choose(true);
        QVERIFY(OpenDevice(deviceContext().AppDevice));
        QVERIFY(isDemoInterface(deviceContext().AppDevice.Path));
        QVERIFY(bus->setReports().isEmpty()); // the controller on the bus is not asked
        // Its bootloader is never the demo controller.
        QVERIFY(!OpenDevice(deviceContext().BootDevice));

        // The same context searches the bus again as soon as demo mode is left; nothing has to be
        // rebuilt.
        demo.choose(false);
        QVERIFY(OpenDevice(deviceContext().AppDevice));
        QVERIFY(!isDemoInterface(deviceContext().AppDevice.Path));
    }

    // A fitting controller is attached, so the empty result can only come from the released
    // library.
    void unboundLibraryFindsNothing()
    {
        attach({DeviceRow{}});
        ReleaseHidLibrary();
        QVERIFY(!OpenDevice(deviceContext().AppDevice));
    }

    void detectorReportsEveryHidInterface()
    {
        UsbDetector detector;
        QList<TDeviceOperation> seen;
        detector.OnChange = [&](QObject *sender, TDeviceOperation op) {
            // Inside the lambda a failed comparison leaves only the lambda; the test is still
            // marked as failed.
            QCOMPARE(sender, &detector);
            seen << op;
        };
        DeviceRow keyboard;
        // A device of another vendor, to show that the detector does not filter by id as
        // OpenDevice does.
        keyboard.vendorId = 0x413C;
        attach({DeviceRow{}, keyboard});
        // Events come through the event loop, so both arrivals are awaited before anything is
        // detached.
        QTRY_COMPARE(seen.size(), 2);
        bus->detach(paths[1]);
        bus->detach(paths[0]);
        QTRY_COMPARE(seen, (QList<TDeviceOperation>{doInsert, doInsert, doRemove, doRemove}));
    }

    void detectorWithoutHandlerOrLibrary()
    {
        {
            UsbDetector detector; // no OnChange assigned
            attach({DeviceRow{}});
            // Gives the arrival time to be delivered; without a handler it must pass with no
            // effect.
            QTest::qWait(20);
        }
        // The first detector is already destroyed here, so the release meets no detector still
        // following the library.
        ReleaseHidLibrary();
        UsbDetector orphan; // nothing to follow: no event ever comes
        QVERIFY(!orphan.OnChange);
    }
};

QTEST_GUILESS_MAIN(DiscoveryTest)
#include "tst_discovery.moc"
