/*
 * Checks the command catalogue against a hand-written table, in both directions. Going from the
 * table, each row is parsed, its command is looked up by firmware, group and code, and sender,
 * request fields and answer length are compared. Going from the catalogue, each command must have
 * exactly one row. The two sides describe request data differently, text notation here and a
 * layout enum there, so both are turned into lists of Field before they are compared. Two read
 * lengths that belong to no row are checked at the end.
 */
#include "device/command_catalogue.h"

#include <QList>
#include <QStringList>
#include <QtTest>

#include <optional>

// The controller's protocol written down a second time, by hand, from the
// controller's command list and independently of the catalogue: group,
// code, how the request goes out, where its data bytes sit and how many
// answer bytes are read. The emulator, the demo controller and the console
// all take their numbers from the catalogue, so a code typed wrong there
// (2/24 as 2/25, say) would pass every other test; against this table it
// fails.

using namespace vepe;

namespace {

// Part of a row's key beside group and code: 7/0 is the serial number read in the application but
// starts a configuration file in the bootloader, so group and code alone would be ambiguous.
enum class Firmware { Application, Bootloader };

// The answer length of 2/61 is the count read with 2/60.
constexpr int kVariable = -1;

// Request data notation: "none"; "dN" one byte; "dA-dB" one field of
// bytes A to B; "dA-dB dC" two fields; "wA-wB" little-endian words A to B,
// one 2-byte field each (long requests). Data byte 0 is report byte 4.
struct ProtocolRow
{
    Firmware firmware;
    int group;
    // Groups without codes are entered with code 0, and that 0 takes part in lookups and
    // comparisons like any other code.
    int code;
    Sender sender;
    // Kept as text and parsed when the tests run, so a mistyped notation still compiles;
    // tableIsWellFormed is what reports it.
    const char *request;
    int answer; // bytes read back; 0: no read
    // Used only in the names of test rows; no comparison depends on it.
    const char *what;
};

// Short aliases keep each table row on one line. App and Boot also serve the tests below to choose
// which command list is meant.
constexpr Firmware App = Firmware::Application;
constexpr Firmware Boot = Firmware::Bootloader;
constexpr Sender Short = Sender::Short;
constexpr Sender Long = Sender::Long;
constexpr Sender Framed = Sender::Framed;

// clang-format off
constexpr ProtocolRow kProtocol[] = {
    // Identity and device information; these groups carry no code.
    {App, 1, 0, Long,  "none", 2, "identity word"},
    {App, 4, 0, Long,  "none", 0, "restart into the bootloader"},
    {App, 6, 0, Short, "none", 4, "firmware version"},
    {App, 7, 0, Short, "none", 4, "serial number"},
    {App, 8, 0, Short, "none", 0, "apply the parameter set"},
    {App, 9, 0, Short, "none", 4, "bootloader version"},

    // Firmware transfer, understood by the bootloader only.
    {Boot, 5,  0, Long, "d0-d3", 0, "start an image, size LE32"},
    {Boot, 10, 0, Long, "none",  0, "prepare a bootloader rewrite"},
    {Boot, 7,  0, Long, "d0-d3", 0, "start a configuration file, size LE32"},
    {Boot, 8,  0, Long, "d0-d3", 0, "abandon the configuration file"},

    // Group 2: reads.
    {App, 2, 0,  Short, "none", 2,  "delivery rack measured"},
    {App, 2, 1,  Short, "none", 2,  "delivery rack setpoint"},
    {App, 2, 4,  Short, "none", 2,  "regulator P"},
    {App, 2, 5,  Short, "none", 2,  "regulator D"},
    {App, 2, 6,  Short, "none", 2,  "regulator I"},
    {App, 2, 7,  Short, "none", 2,  "delivery coil current"},
    {App, 2, 8,  Short, "none", 2,  "temperature sensor output"},
    {App, 2, 9,  Short, "none", 2,  "temperature"},
    {App, 2, 10, Short, "none", 2,  "temperature DAC"},
    {App, 2, 11, Short, "none", 2,  "advance rack setpoint"},
    {App, 2, 13, Short, "none", 4,  "sine amplitude"},
    {App, 2, 14, Short, "none", 4,  "sine offset"},
    {App, 2, 15, Short, "none", 2,  "sine table size"},
    {App, 2, 16, Short, "none", 2,  "connection word"},
    {App, 2, 17, Short, "none", 60, "control values record"},
    {App, 2, 18, Short, "none", 24, "parameter block"},
    {App, 2, 20, Short, "none", 1,  "automatic movement running"},
    {App, 2, 21, Short, "none", 8,  "automatic movement block"},
    {App, 2, 22, Short, "none", 7,  "protection flags"},
    {App, 2, 23, Short, "none", 1,  "sound signal"},
    {App, 2, 24, Short, "none", 2,  "advance coil current"},
    {App, 2, 26, Short, "none", 1,  "sensor type"},
    {App, 2, 27, Short, "none", 1,  "control mode"},
    {App, 2, 28, Short, "none", 1,  "pump type"},
    {App, 2, 29, Short, "none", 6,  "connected state information"},
    {App, 2, 30, Short, "none", 4,  "input states"},
    {App, 2, 31, Short, "none", 0,  "restore defaults, an action"},
    {App, 2, 32, Short, "none", 20, "protection levels"},
    {App, 2, 33, Short, "d0",   4,  "rack range of a pump type"},
    {App, 2, 34, Short, "none", 2,  "regulator common divider"},
    {App, 2, 39, Short, "none", 2,  "regulator sum limit"},
    {App, 2, 40, Short, "none", 2,  "zone of maximum action"},
    {App, 2, 41, Short, "none", 2,  "setpoint maximum"},
    {App, 2, 43, Short, "none", 28, "regulator table VE"},
    {App, 2, 44, Short, "none", 28, "regulator table PE"},
    {App, 2, 45, Short, "none", 20, "regulator internals"},
    {App, 2, 49, Short, "d0",   16, "linearisation of a pump type"},
    {App, 2, 60, Long,  "none", 4,  "captured byte count"},
    {App, 2, 61, Long,  "none", kVariable, "captured samples"},
    {App, 2, 63, Short, "none", 3,  "device model"},
    {App, 2, 64, Long,  "none", 1,  "controller language"},
    {App, 2, 65, Short, "none", 4,  "resistive calibration range"},

    // Group 3: writes and actions.
    {App, 3, 0,  Short,  "d0-d1 d2",    0, "delivery setpoint and flag"},
    {App, 3, 5,  Short,  "d0-d1",       0, "regulator P"},
    {App, 3, 6,  Short,  "d0-d1",       0, "regulator D"},
    {App, 3, 7,  Short,  "d0-d1",       0, "regulator I"},
    {App, 3, 8,  Short,  "none",        1, "store the settings"},
    {App, 3, 9,  Short,  "d0-d1",       0, "temperature DAC"},
    {App, 3, 10, Short,  "d0-d1",       0, "advance setpoint"},
    {App, 3, 11, Short,  "d0-d1",       0, "start a sine upload"},
    {App, 3, 12, Short,  "d0-d1",       0, "sine point"},
    {App, 3, 13, Short,  "d0-d3 d4-d7", 0, "sine amplitude and offset"},
    {App, 3, 14, Long,   "w0-w4",       0, "settings group"},
    {App, 3, 15, Short,  "d0",          0, "start or stop the movement"},
    {App, 3, 16, Long,   "w0-w3",       0, "automatic movement block"},
    {App, 3, 17, Short,  "d0",          0, "acknowledge protection"},
    {App, 3, 18, Short,  "d0",          0, "sound on or off"},
    {App, 3, 19, Short,  "none",        0, "control automatic"},
    {App, 3, 20, Short,  "none",        0, "control manual"},
    {App, 3, 23, Short,  "none",        0, "toggle the sensor type"},
    {App, 3, 24, Long,   "w0 w1-w8",    0, "linearisation, pump type and four LE32"},
    {App, 3, 26, Short,  "d0",          0, "pump type"},
    {App, 3, 27, Short,  "d0",          0, "button test mode"},
    {App, 3, 28, Short,  "d0-d3",       0, "serial number, LE32 (all of it, not the low bytes of its halves)"},
    {App, 3, 29, Short,  "d0",          0, "store pump defaults"},
    {App, 3, 30, Short,  "none",        0, "both setpoints to zero"},
    {App, 3, 31, Long,   "w0-w9",       0, "protection levels"},
    {App, 3, 32, Long,   "w0-w2",       0, "rack range of a pump type"},
    {App, 3, 33, Long,   "w0-w13",      0, "regulator table VE"},
    {App, 3, 34, Long,   "w0-w13",      0, "regulator table PE"},
    {App, 3, 35, Short,  "d0-d1",       0, "regulator common divider"},
    {App, 3, 40, Short,  "d0-d1",       0, "regulator sum limit"},
    {App, 3, 41, Short,  "d0-d1",       0, "zone of maximum action"},
    {App, 3, 42, Short,  "d0-d1",       0, "setpoint maximum"},
    {App, 3, 65, Long,   "d0",          0, "sample capture on or off"},
    {App, 3, 66, Long,   "d0",          0, "controller language"},
    {App, 3, 67, Framed, "d0-d3",       0, "resistive calibration step"},
    {App, 3, 68, Framed, "d0-d3",       0, "resistive calibration range"},
};
// clang-format on

// The bootloader's transfer commands reuse groups 7 and 8, so they are kept
// apart from the application's catalogue.
constexpr CommandDef kBootloaderCommands[] = {
    cmd::BootStartImage,
    cmd::BootPrepareBootRewrite,
    cmd::BootStartConfigFile,
    cmd::BootAbandonConfigFile,
};

// One field of request data: first data byte and width in bytes.
struct Field
{
    int first;
    int width;
    bool operator==(const Field &) const = default;
};

// Turns the notation into fields in the order written, or returns nullopt when it cannot be read.
// An empty list is a valid result and means "none", so callers must not take empty for failure.
// "d0-d1 d2" gives {0,2} and {2,1}; "w0 w1-w8" gives nine 2-byte fields, starting at bytes 0, 2
// and so on up to 16.
std::optional<QList<Field>> parseRequest(const QString &text)
{
    QList<Field> fields;
    if (text == QLatin1String("none"))
        return fields;
    for (const QString &token : text.split(QLatin1Char(' '))) {
        // A unit letter and at least one digit are needed. This also stops the empty token that a
        // doubled space produces before front() is called on it.
        if (token.size() < 2)
            return std::nullopt;
        const QChar unit = token.front();
        const QStringList bounds = token.split(QLatin1Char('-'));
        if (bounds.size() > 2)
            return std::nullopt;
        int from = 0;
        int to = 0;
        bool ok = true;
        // Each bound repeats the unit, so "d0-3" and "d0-w3" are refused. The test of ok in the
        // loop condition matters: without it, a good second bound would overwrite the failure of a
        // bad first one.
        for (int i = 0; i < bounds.size() && ok; ++i) {
            if (!bounds[i].startsWith(unit))
                return std::nullopt;
            (i == 0 ? from : to) = bounds[i].mid(1).toInt(&ok);
        }
        if (!ok)
            return std::nullopt;
        // A single position is a range of one: "d2" becomes from 2, to 2, and so width 1.
        if (bounds.size() == 1)
            to = from;
        // A reversed range such as "d3-d0" would otherwise give a field of width -2.
        if (to < from)
            return std::nullopt;
        // The two units treat a range differently. "d0-d3" is one field of four bytes, {0,4},
        // while "w0-w1" is two separate fields, {0,2} and {2,2}.
        if (unit == QLatin1Char('d')) {
            fields << Field{from, to - from + 1};
        } else if (unit == QLatin1Char('w')) {
            for (int w = from; w <= to; ++w)
                fields << Field{2 * w, 2};
        } else {
            return std::nullopt;
        }
    }
    return fields;
}

// Translates a catalogue layout into the same field list that parseRequest builds from a row. A
// new layout needs a case here, otherwise it falls through to the empty list and compares as a
// request without data.
QList<Field> catalogueFields(const CommandDef &c)
{
    switch (c.layout) {
    case RequestLayout::None:
        return {};
    case RequestLayout::Byte:
        return {{0, 1}};
    case RequestLayout::Word:
        return {{0, 2}};
    case RequestLayout::WordFlag:
        return {{0, 2}, {2, 1}};
    case RequestLayout::TwoDwords:
        return {{0, 4}, {4, 4}};
    // Framed4 carries the same four data bytes as Dword. What sets a framed request apart is its
    // sender, which the test compares separately.
    case RequestLayout::Dword:
    case RequestLayout::Framed4:
        return {{0, 4}};
    // The only layout whose size comes from the command itself: a wordCount of 9 gives the nine
    // fields that the 3/24 row "w0 w1-w8" asks for.
    case RequestLayout::Words: {
        QList<Field> fields;
        for (int w = 0; w < c.wordCount; ++w)
            fields << Field{2 * w, 2};
        return fields;
    }
    }
    return {};
}

// Adds up the widths only, so it cannot tell "d0-d3 d4-d7" from "d0-d7", both 8 bytes. The
// comparison of describe() results covers how those bytes are divided.
int byteCount(const QList<Field> &fields)
{
    int n = 0;
    for (const Field &f : fields)
        n += f.width;
    return n;
}

// Writes fields back in byte notation whatever unit they came from: "w0-w1" returns as "d0-d1
// d2-d3". Expected and actual both pass through here, so a row in words can match a layout given
// in bytes.
QString describe(const QList<Field> &fields)
{
    if (fields.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    for (const Field &f : fields)
        parts << (f.width == 1 ? QStringLiteral("d%1").arg(f.first)
                               : QStringLiteral("d%1-d%2").arg(f.first).arg(f.first + f.width - 1));
    return parts.join(QLatin1Char(' '));
}

// QCOMPARE compares C strings by content, so a mismatch prints "short" against "long" instead of
// bare enum numbers.
const char *senderName(Sender s)
{
    switch (s) {
    case Sender::Short:
        return "short";
    case Sender::Long:
        return "long";
    case Sender::Framed:
        return "framed";
    }
    return "?";
}

// Searches the bootloader's own list and returns a copy of the match, or nullopt. Looking up
// bootloader 7/0 among the application's commands would find the serial number read instead.
std::optional<CommandDef> findBootloaderCommand(int group, int code)
{
    for (const CommandDef &c : kBootloaderCommands)
        if (c.group == group && c.code == code)
            return c;
    return std::nullopt;
}

// Counts matches instead of stopping at the first, so one comparison with 1 catches both a missing
// row (0) and a repeated one (2 or more).
int rowsFor(Firmware firmware, int group, int code)
{
    int n = 0;
    for (const ProtocolRow &r : kProtocol)
        n += r.firmware == firmware && r.group == group && r.code == code;
    return n;
}

} // namespace

// Qt Test runs each slot once per row added by the slot of the same name ending in _data. One
// command is one row, so a failure names the command and the remaining rows still run.
class CommandTableTest : public QObject
{
    Q_OBJECT

private slots:
    void tableIsWellFormed_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kProtocol)); ++i)
            QTest::addRow("%d/%d %s", kProtocol[i].group, kProtocol[i].code, kProtocol[i].what) << i;
    }

    // A row the parser cannot read, or a command written twice, would make
    // the comparisons below prove nothing.
    void tableIsWellFormed()
    {
        QFETCH(int, row);
        const ProtocolRow &r = kProtocol[row];
        QVERIFY2(parseRequest(QString::fromLatin1(r.request)), r.request);
        // The count includes the row under test, so 1 means that no other row has the same
        // firmware, group and code.
        QCOMPARE(rowsFor(r.firmware, r.group, r.code), 1);
        // kVariable is the single negative value allowed; any other negative length is a typing
        // mistake.
        QVERIFY(r.answer >= 0 || r.answer == kVariable);
    }

    void catalogueMatchesTheTable_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kProtocol)); ++i) {
            const ProtocolRow &r = kProtocol[i];
            // The firmware goes into the row name because 7/0 and 8/0 appear under both.
            QTest::addRow("%s %d/%d %s", r.firmware == Boot ? "boot" : "app", r.group, r.code, r.what) << i;
        }
    }

    void catalogueMatchesTheTable()
    {
        QFETCH(int, row);
        const ProtocolRow &r = kProtocol[row];
        const std::optional<CommandDef> found = r.firmware == Boot ? findBootloaderCommand(r.group, r.code)
                                                                   : findApplicationCommand(r.group, r.code);
        // A failed QVERIFY2 returns from the slot, so the dereference below is reached only with a
        // command in hand.
        QVERIFY2(found, "the catalogue has no command with this group and code");
        const CommandDef &c = *found;

        QCOMPARE(senderName(c.sender), senderName(r.sender));

        // The row's notation must be readable before it is dereferenced here, a condition
        // tableIsWellFormed holds every row to.
        const QList<Field> expected = *parseRequest(QString::fromLatin1(r.request));
        const QList<Field> actual = catalogueFields(c);
        // The total is compared first, then the division into fields. For 3/0, 2 + 1 = 3 bytes
        // must match before "d0-d1 d2" is compared.
        QCOMPARE(byteCount(actual), byteCount(expected));
        QCOMPARE(describe(actual), describe(expected));

        // The table and the catalogue each have their own marker for a variable length, so the
        // table's is translated before comparing.
        const int answer = r.answer == kVariable ? kVariableAnswer : r.answer;
        QCOMPARE(int(c.answerLength), answer);
    }

    // The running index keeps row names distinct even if the catalogue lists the same group and
    // code twice, the very case the test is there to report.
    void everyCatalogueCommandHasOneRow_data()
    {
        QTest::addColumn<bool>("bootloader");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("code");
        int index = 0;
        for (const CommandDef &c : applicationCommands())
            QTest::addRow("app #%d %d/%d", index++, c.group, c.code) << false << int(c.group) << int(c.code);
        index = 0;
        for (const CommandDef &c : kBootloaderCommands)
            QTest::addRow("boot #%d %d", index++, c.group) << true << int(c.group) << int(c.code);
    }

    // Together with the row-by-row comparison: the catalogue and the table
    // list the same commands, each once.
    void everyCatalogueCommandHasOneRow()
    {
        QFETCH(bool, bootloader);
        QFETCH(int, group);
        QFETCH(int, code);
        QCOMPARE(rowsFor(bootloader ? Boot : App, group, code), 1);

        // Counted by hand because the find functions return a single command and would not reveal
        // a second definition.
        int inCatalogue = 0;
        if (bootloader) {
            for (const CommandDef &c : kBootloaderCommands)
                inCatalogue += c.group == group && c.code == code;
        } else {
            for (const CommandDef &c : applicationCommands())
                inCatalogue += c.group == group && c.code == code;
        }
        QCOMPARE(inCatalogue, 1);
    }

    // These two lengths are constants of their own, not the answerLength of a command, so the row
    // comparison never reaches them.
    void lengthsOutsideTheRows_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("expected");
        // 2/23 answers one byte, but the live poll reads two and uses byte 0.
        QTest::newRow("2/23 poll read") << int(cmd::kSoundPollLength) << 2;
        // The status word read every 2 s while the bootloader rewrites itself.
        QTest::newRow("bootloader status") << int(cmd::kBootStatusLength) << 4;
    }

    void lengthsOutsideTheRows()
    {
        QFETCH(int, length);
        QFETCH(int, expected);
        QCOMPARE(length, expected);
    }
};

// The GUILESS variant creates a QCoreApplication, which is enough as no widgets are involved. The
// moc include has to follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CommandTableTest)
#include "tst_command_table.moc"
