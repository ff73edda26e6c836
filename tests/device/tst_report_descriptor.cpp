/*
 * Checks the parser that works out, from a HID report descriptor, how many bytes the longest
 * feature report takes. Every row gives a descriptor in hex, the expected error and the expected
 * length, and one test function runs them all. A length counts the data bytes plus one for the
 * report id; it is 0 if there is no feature report or the descriptor is malformed.
 */
#include "device/hid/report_descriptor.h"
#include "report_descriptors.h"

#include <QtTest>

using namespace vepe;

Q_DECLARE_METATYPE(vepe::DescriptorError)

namespace {

// QByteArray::fromHex() skips characters that are not hex digits, so the spaces in the rows merely
// separate the items. A mistyped digit is skipped as well, without an error.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The controller's items without its enclosing collection.
constexpr char kFeature64[] = "7508" "9540" "b102";

} // namespace

class ReportDescriptorTest : public QObject
{
    Q_OBJECT

private slots:
    // In a short item the low two bits of the first byte give the data size, where 3 stands for
    // four bytes. Here 75 sets the field size in bits, 95 the field count, 85 the report id and b1
    // adds a feature item; a4 pushes the global state, b4 pops it.
    void featureReportLength_data()
    {
        QTest::addColumn<QByteArray>("descriptor");
        QTest::addColumn<DescriptorError>("error");
        QTest::addColumn<int>("length");

        const DescriptorError none = DescriptorError::None;

        QTest::newRow("controller: one vendor 64-byte feature report")
            << test::controllerReportDescriptor() << none << 65;
        QTest::newRow("input and output reports do not count")
            << hex("0600ff 0901 a101 7508 9540 0903 8102 0904 9102 9520 0902 b102 c0") << none << 33;
        // Without a feature item the result is 0 and not 1: the byte for the report id is added
        // only to a report that exists.
        QTest::newRow("no feature items") << hex("0501 0906 a101 7501 9508 8102 9105 9102 c0") << none << 0;
        QTest::newRow("empty descriptor") << QByteArray() << none << 0;
        // 4 fields of 8 bits and 3 of 1 bit make 35 bits, which take 5 bytes; the report id makes
        // 6.
        QTest::newRow("sizes add up within a report and round up to bytes")
            << hex("7508 9504 b102 7501 9503 b102") << none << 6;
        // Item data is little-endian: 00 01 is 0x0100, so 256 bytes and the report id.
        QTest::newRow("two-byte report count") << hex("7508 960001 b102") << none << 257;
        QTest::newRow("four-byte report size and count") << hex("7710000000 9702000000 b102") << none << 5;
        QTest::newRow("largest report by id wins")
            << hex("a101 8501 7508 9508 b102 8502 9520 b102 8503 9503 b102 8504 9540 8102 c0") << none << 33;
        // Report 1 gets 16 and later 8 bytes, 24 in all, and beats the 20 bytes of report 2.
        QTest::newRow("a report id met again adds to its report")
            << hex("8501 7508 9510 b102 8502 9514 b102 8501 9508 b102") << none << 25;
        QTest::newRow("items before the first report id form report 0")
            << hex("7508 9530 b102 8501 9510 b102") << none << 49;
        QTest::newRow("pop restores size and count")
            << hex("7508 9540 a4 7501 9502 b4 b102") << none << 65;
        // After the pop the last item adds 32 bytes to report 1, making 64. If the id stayed at 2,
        // that report would have 33 bytes and the result would be 34.
        QTest::newRow("pop restores the report id")
            << hex("8501 7508 9520 b102 a4 8502 9501 b102 b4 b102") << none << 65;
        QTest::newRow("nested pushes") << hex("7508 9510 a4 9520 a4 9501 b4 b4 b102") << none << 17;
        QTest::newRow("other global and local items are stepped over, whatever their size")
            << hex("0b010000ff 27ffffff7f 1700000000 34 0902 1900 2aff00") + hex(kFeature64) << none << 65;
        // The six data bytes would read as a feature item of 255 bytes if the parser did not step
        // over them.
        QTest::newRow("long item data is skipped, not read as items")
            << hex("fe06 10 7508 95ff b102") + hex(kFeature64) << none << 65;
        QTest::newRow("empty long item") << hex("fe00 10") + hex(kFeature64) << none << 65;
        // Each item is 2^31 fields of 2^31 bits, 2^62 bits in all. Four of them make 2^64, which
        // would wrap to 0 in a 64-bit sum.
        QTest::newRow("lengths beyond any real report saturate instead of wrapping")
            << hex("7700000080 9700000080 b102 b102 b102 b102") << none << std::numeric_limits<int>::max();
        QTest::newRow("nested collections closed")
            << hex("a101 a102 a100") + hex(kFeature64) + hex("c0 c0 c0") << none << 65;

        QTest::newRow("truncated one-byte item") << hex("7508 95") << DescriptorError::TruncatedItem << 0;
        QTest::newRow("truncated four-byte item") << hex("7508 27ffff") << DescriptorError::TruncatedItem << 0;
        // The feature item before the break was complete, yet the length is 0: an error discards
        // what was counted so far.
        QTest::newRow("truncated long item data")
            << hex(kFeature64) + hex("fe05 10 aabb") << DescriptorError::TruncatedItem << 0;
        QTest::newRow("long item without its tag") << hex("fe05") << DescriptorError::TruncatedItem << 0;
        QTest::newRow("report id 0") << hex("8500") + hex(kFeature64) << DescriptorError::ReportIdZero << 0;
        QTest::newRow("pop without push") << hex("a4 b4 b4") + hex(kFeature64) << DescriptorError::PopWithoutPush << 0;
        QTest::newRow("unclosed collection")
            << hex("a101 a102") + hex(kFeature64) + hex("c0") << DescriptorError::UnclosedCollection << 0;
        QTest::newRow("end collection without collection")
            << hex("c0") + hex(kFeature64) << DescriptorError::EndCollectionWithoutCollection << 0;
        QTest::newRow("one end collection too many")
            << hex("a101 c0 c0") << DescriptorError::EndCollectionWithoutCollection << 0;
    }

    void featureReportLength()
    {
        QFETCH(QByteArray, descriptor);
        QFETCH(DescriptorError, error);
        QFETCH(int, length);

        const auto *bytes = reinterpret_cast<const std::uint8_t *>(descriptor.constData());
        // The qualified name is needed because this test function has the same name and would hide
        // the parser's. The parser reads the bytes in place, so descriptor has to live through the
        // call.
        const FeatureReportLength result
            = vepe::featureReportLength({bytes, static_cast<std::size_t>(descriptor.size())});
        QCOMPARE(static_cast<int>(result.error), static_cast<int>(error));
        // ok() has to agree with the error field for each row, including those where the length is
        // 0 without an error.
        QCOMPARE(result.ok(), error == DescriptorError::None);
        QCOMPARE(result.bytes, length);
    }
};

QTEST_GUILESS_MAIN(ReportDescriptorTest)
#include "tst_report_descriptor.moc"
