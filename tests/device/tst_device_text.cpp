/*
 * Checks the text forms of version numbers, the padding of report labels and the values a reset
 * device context starts with. The first two are pure functions tested from tables; the last works
 * on the shared context, which it fills with other values before the reset.
 */
#include "base/version_text.h"
#include "device/device_state.h"

#include <QtTest>

using namespace vepe;

class DeviceTextTest : public QObject
{
    Q_OBJECT

private slots:
    void versionForms_data()
    {
        QTest::addColumn<quint32>("version");
        QTest::addColumn<QString>("dotted");
        QTest::addColumn<QString>("report");
        // The version is read byte by byte from the top: 17039366 is 0x01040006, which gives 1, 4,
        // 0 and 6.
        QTest::newRow("1.4.0.6") << quint32(17039366) << "1.4.0.6" << "v.1.4.0.6";
        QTest::newRow("1.4.0.5") << quint32(17039365) << "1.4.0.5" << "v.1.4.0.5";
        QTest::newRow("1.3.1.1") << quint32(16974081) << "1.3.1.1" << "v.1.3.1.1";
        // 0xC8 is 200; treating the number as signed would turn the top part negative.
        QTest::newRow("top byte above 127") << quint32(0xC8000A01) << "200.0.10.1" << "v.200.0.10.1";
        QTest::newRow("zero") << quint32(0) << "0.0.0.0" << "v.0.0.0.0";
        // All four bytes are 255. The dotted form prints them like any other, and only the report
        // form shows dashes.
        QTest::newRow("no version") << quint32(NoVersion) << "255.255.255.255" << "-----";
    }

    void versionForms()
    {
        QFETCH(quint32, version);
        QFETCH(QString, dotted);
        QFETCH(QString, report);
        QCOMPARE(versionDotted(version), dotted);
        QCOMPARE(versionReport(version), report);
    }

    void convertString_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("line");
        // The column counts characters, not UTF-8 bytes: the label has 10, so 15 spaces follow.
        QTest::newRow("padded to 25") << "Версия ПО:" << 25 << "Версия ПО:               v.1";
        QTest::newRow("exactly 25, no space") << QString(25, 'x') << 25 << QString(25, 'x') + "v.1";
        QTest::newRow("longer than 25 stays whole") << QString(27, 'y') << 25 << QString(27, 'y') + "v.1";
        QTest::newRow("column 30") << "Ток" << 30 << "Ток" + QString(27, ' ') + "v.1";
        QTest::newRow("empty label") << "" << 3 << "   v.1";
    }

    void convertString()
    {
        QFETCH(QString, label);
        QFETCH(int, column);
        QFETCH(QString, line);
        QCOMPARE(ConvertString(label, "v.1", column), line);
    }

    void freshContextHoldsTheInitialValues()
    {
        // Values unlike the initial ones, so the checks below fail if the reset skips a field.
        deviceContext().AppDevice.Present = true;
        deviceContext().AppDevice.SerialNumber = 5;
        deviceContext().DeviceConnected = true;
        resetDeviceContext();

        // Taken after the reset, so it holds even if the reset puts a new object in place.
        const DeviceContext &ctx = deviceContext();
        QVERIFY(!ctx.AppDevice.Present && !ctx.BootDevice.Present);
        QVERIFY(!ctx.DeviceHandle);
        QVERIFY(!ctx.DeviceConnected);
        QCOMPARE(ctx.AppDevice.SerialNumber, 0u);
        QCOMPARE(ctx.AppDevice.VendorId, 1003);
        QCOMPARE(ctx.AppDevice.ProductId, 25349);
        QCOMPARE(ctx.AppDevice.IdentityWord, 23065);
        QCOMPARE(ctx.BootDevice.VendorId, 1003);
        QCOMPARE(ctx.BootDevice.ProductId, 25349);
        // Vendor and product ids are the same for both, so only the identity word, 23065 or 23072,
        // tells application and bootloader apart.
        QCOMPARE(ctx.BootDevice.IdentityWord, 23072);
    }
};

QTEST_GUILESS_MAIN(DeviceTextTest)
#include "tst_device_text.moc"
