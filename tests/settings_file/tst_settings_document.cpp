// The settings document: the exact bytes the writer produces, the built-in
// default document, and what the reader takes and refuses.

#include "settings_file/settings_document.h"
#include "settings_file/settings_exchange.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>
#include <limits>

using namespace vepe;

using Change = std::function<void(TDeviceParams &)>;
// Lets a data row carry a function that edits a parameter set. A row then states only what differs
// from the defaults instead of a whole set.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(TDeviceParams)

namespace {

// The factory defaults, typed in from the table of sections and leaves.
TDeviceParams documentedDefaults()
{
    // Typed by hand and not taken from defaultDeviceParams(), so the two can be compared. A
    // default that changes has to be changed here, in defaultDeviceParams() and in the PARAM
    // resource together.
    TDeviceParams p;
    p.PidControllInd.P = 280;
    p.PidControllInd.D = 1000;
    p.PidControllInd.I = 1;
    p.PidControllRes.P = 3000;
    p.PidControllRes.D = 20000;
    p.PidControllRes.I = 25;
    p.SinAmp = 14500;
    p.SinOffset = 16500;
    p.SinSize = 200;
    p.TKolibrDac = 3394;
    p.LineKoiff_VE.K = 137808006;
    p.LineKoiff_VE.Ky = 3498;
    p.LineKoiff_VE.KxRev = 393938;
    p.LineKoiff_VE.KyRev = 286;
    p.LineKoiff_PE.K = 101244840;
    p.LineKoiff_PE.Ky = 2422;
    p.LineKoiff_PE.KxRev = 418104;
    p.LineKoiff_PE.KyRev = 413;
    p.RangePosition.Min = 707;
    p.RangePosition.Max = 4697;
    p.RangePositionPE.Min = 575;
    p.RangePositionPE.Max = 3110;
    const std::uint16_t protect[] = {372, 124, 20, 745, 300, 200, 2000, 8000, 4000, 13000};
    // std::copy does not check the room at the destination: the list must not be longer than the
    // array, and a shorter one would leave the last entries as they were.
    std::copy(std::begin(protect), std::end(protect), p.ProtectValue.begin());
    const std::uint16_t ve[] = {280, 1000, 1, 1000, 34464, 78, 5000, 3000, 20000, 25, 500, 60, 75, 5000};
    std::copy(std::begin(ve), std::end(ve), p.PID_VE.begin());
    const std::uint16_t pe[] = {3000, 5000, 30, 10000, 5000, 75, 5000, 10000, 5000, 40, 2000, 3000, 75, 5000};
    std::copy(std::begin(pe), std::end(pe), p.PID_PE.begin());
    return p;
}

QByteArray defaultDocument()
{
    return writeSettingsDocument(documentedDefaults());
}

// The document with one piece of text replaced; a test whose piece is not
// there is itself broken.
QByteArray replaced(QByteArray document, const QByteArray &from, const QByteArray &to)
{
    // Replaces every occurrence, not just the first. The wrong-root row uses this to rename the
    // start and end tag at once, while the other rows include enough of the value or tag to hit
    // one place.
    if (!document.contains(from))
        qFatal("the document has no %s", from.constData());
    return document.replace(from, to);
}

// An element tree, enough to write a document back in another shape.
struct Node
{
    QString name;
    QString text;
    QList<Node> children;
};

// Builds the tree with a stack of the elements still open. An element joins its parent's children
// only when its end tag comes, so children keep document order, and the root is set when the last
// open element closes. If the document breaks off before that, the result is an empty node.
Node treeOf(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    QList<Node> open;
    Node root;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: open.append({reader.name().toString(), {}, {}}); break;
        case QXmlStreamReader::Characters:
            // Text outside the root, such as the line end after it, has no open element to belong
            // to and is dropped. Text inside may come in several pieces, so it is appended.
            if (!open.isEmpty())
                open.last().text += reader.text();
            break;
        // For </PConst>, the finished node is taken off the stack and PidControllInd, now on top,
        // receives it.
        case QXmlStreamReader::EndElement: {
            Node done = open.takeLast();
            if (open.isEmpty())
                root = done;
            else
                open.last().children.append(done);
            break;
        }
        // Comments and the XML declaration are not kept, and neither are attributes, so a document
        // written back from the tree lacks them.
        default: break;
        }
    }
    return root;
}

void writeNode(QXmlStreamWriter &writer, const Node &node)
{
    // An element counts as a leaf when it has no children. Text standing directly in an element
    // that has children, such as indentation, is not written back.
    if (node.children.isEmpty()) {
        writer.writeTextElement(node.name, node.text);
        return;
    }
    writer.writeStartElement(node.name);
    for (const Node &child : node.children)
        writeNode(writer, child);
    writer.writeEndElement();
}

// With false the result is one line without a declaration and without the CR LF that the settings
// writer puts at the end. With true it has a declaration and one element per line, which the tests
// of line numbers need.
QByteArray documentOf(const Node &root, bool declarationAndIndentation)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.setAutoFormatting(declarationAndIndentation);
    if (declarationAndIndentation)
        writer.writeStartDocument();
    writeNode(writer, root);
    if (declarationAndIndentation)
        writer.writeEndDocument();
    return out;
}

// Every list of children in the tree in reverse order: sections and the
// leaves in each.
void reverse(Node &node)
{
    // Revision, the last child of the root, comes first afterwards, so the reader meets it before
    // any section.
    std::reverse(node.children.begin(), node.children.end());
    for (Node &child : node.children)
        reverse(child);
}

// The 1-based line of the first occurrence of text.
int lineOf(const QByteArray &document, const QByteArray &text)
{
    // Counts the line feeds before the text, so a CR LF pair counts once and text on the first
    // line gives 1. The text must occur in the document.
    return static_cast<int>(document.left(document.indexOf(text)).count('\n')) + 1;
}

// Elements nested bytes deep (roughly), with no end tags.
QByteArray nesting(qsizetype bytes)
{
    QByteArray deep;
    deep.reserve(bytes);
    // Each level takes three bytes, so ten megabytes make about three and a half million open
    // elements. The result may exceed the wanted size by up to two bytes.
    while (deep.size() < bytes)
        deep += "<a>";
    return deep;
}

} // namespace

// The tests start from the hand-typed defaults, write them out, and then edit either the parameter
// set or the text. Writer tests compare bytes, accepted documents must give the defaults plus a
// stated change, and refused ones must give no set and a message with certain fragments. The tree
// functions above reshape a document without using the settings writer, so the reader also meets
// layouts that the writer does not produce.
class SettingsDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultDocumentIsTheWriterOutputOfTheDefaults()
    {
        const QByteArray written = defaultDocument();
        // The exact length comes first: it catches an added or lost byte before the more specific
        // checks below.
        QCOMPARE(written.size(), 1628);
        QVERIFY(written.endsWith("\r\n"));
        QCOMPARE(written.count('\n'), 1); // one line
        QCOMPARE(written.count('\r'), 1);
        QVERIFY(written.startsWith("<Setings><PidControllInd><PConst>280</PConst>"));
        QVERIFY(written.endsWith("</PID_PE><Revision>16777472</Revision></Setings>\r\n"));
        // Plain ASCII means the bytes are the same in UTF-8 and in the common single-byte
        // encodings, so the document needs no encoding declaration.
        for (const char c : written)
            QVERIFY(static_cast<unsigned char>(c) < 0x80);

        // Three more sources must give the same bytes: the built-in document, the PARAM file in
        // the source tree, and the writer applied to the built-in defaults.
        QCOMPARE(defaultSettingsDocument(), written);
        QFile file(QStringLiteral(VEPE_SOURCE_DIR "/resources/settings/PARAM"));
        // Opened without the Text flag, because on Windows that flag would turn the final CR LF
        // into a single line feed and the comparison would fail.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), written);
        QCOMPARE(writeSettingsDocument(defaultDeviceParams()), written);
    }

    void writerPutsTheSectionsInTheirOrder()
    {
        // The order does not depend on the set: a set read from a document
        // in another order writes back in this one.
        Node root = treeOf(defaultDocument());
        // Sections and leaves both come in reverse, so a reader or writer that went by position
        // would not give the default document back.
        reverse(root);
        const std::optional<TDeviceParams> shuffled = parseSettingsDocument(documentOf(root, false)).params;
        QVERIFY(shuffled);
        QCOMPARE(writeSettingsDocument(*shuffled), defaultDocument());

        QStringList sections;
        for (const Node &section : treeOf(writeSettingsDocument(*shuffled)).children)
            sections << section.name;
        // Compared as a whole list, so a missing, extra or misplaced section fails. Revision is
        // written last although the set has no field for it.
        QCOMPARE(sections, QStringList({"PidControllInd", "PidControllRes", "SinConfig", "Temperature", "LineKoiff_VE",
                                        "LineKoiff_PE", "RangePosition", "RangePositionPE", "ProtectValue", "PID_VE",
                                        "PID_PE", "Revision"}));
    }

    void defaultDocumentOpensToTheDefaults()
    {
        const SettingsDocumentParse parse = parseSettingsDocument(defaultSettingsDocument());
        // Stops the test with the reader's message if there is no set, so the dereferences below
        // are reached only with a value.
        QVERIFY2(parse.params, qPrintable(parse.error));
        // Checked by itself because it lies above 32767: read as a signed 16-bit number it would
        // be -31072.
        QCOMPARE(parse.params->PID_VE[4], 34464); // I_RngI
        QVERIFY(*parse.params == documentedDefaults());
        QVERIFY(parse.error.isEmpty());
    }

    void writerValueForms_data()
    {
        // Each row changes one field of the defaults and names the text expected for it. Where a
        // leaf name occurs in several sections, the text includes a section tag or a value found
        // only there.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QByteArray>("expected");

        // The largest value of an unsigned field; a writer that took it as signed would put -1
        // here.
        QTest::newRow("16-bit block, unsigned")
            << Change([](TDeviceParams &p) { p.PID_PE[13] = 65535; }) << QByteArray("<R_Max>65535</R_Max></PID_PE>");
        QTest::newRow("32-bit, negative")
            << Change([](TDeviceParams &p) { p.LineKoiff_VE.K = std::numeric_limits<std::int32_t>::min(); })
            << QByteArray("<VE_K>-2147483648</VE_K>");
        QTest::newRow("32-bit, largest")
            << Change([](TDeviceParams &p) { p.SinOffset = std::numeric_limits<std::int32_t>::max(); })
            << QByteArray("<Offset>2147483647</Offset>");
        // The writer keeps the low 16 bits: 70000 - 65536 = 4464. Nothing is reported, in contrast
        // to the reader, which refuses a number this large.
        QTest::newRow("16-bit value kept in 32 bits: its 16 bits")
            << Change([](TDeviceParams &p) { p.PidControllRes.D = 70000; }) << QByteArray("<DConst>4464</DConst>");
        // The low 16 bits of -1 are all ones, so the text is 65535 and carries no minus sign.
        QTest::newRow("16-bit value kept in 32 bits, negative")
            << Change([](TDeviceParams &p) { p.RangePositionPE.Max = -1; })
            << QByteArray("<PosMax>65535</PosMax></RangePositionPE>");
        QTest::newRow("zero") << Change([](TDeviceParams &p) { p.TKolibrDac = 0; })
                              << QByteArray("<Temperature><TKolibrDac>0</TKolibrDac></Temperature>");
    }

    void writerValueForms()
    {
        QFETCH(Change, change);
        QFETCH(QByteArray, expected);
        TDeviceParams p = documentedDefaults();
        change(p);
        const QByteArray written = writeSettingsDocument(p);
        // A failure prints the whole document, since the expected piece alone would not show what
        // was written instead.
        QVERIFY2(written.contains(expected), written.constData());
    }

    void leafValuesFollowTheDocument()
    {
        TDeviceParams p = documentedDefaults();
        p.SinAmp = -7;
        // 65561 in the set, 25 in the list: the leaf values go through the same cut to 16 bits as
        // the document.
        p.PidControllRes.I = 65536 + 25; // written as its 16 bits
        const std::vector<SettingsLeafValue> leaves = settingsLeafValues(p);
        // Three leaves in each of the first three sections, one for the temperature, four in each
        // set of coefficients, two in each range, ten protection values and fourteen in each
        // regulator table: 9 + 1 + 8 + 4 + 10 + 28 = 60.
        QCOMPARE(leaves.size(), std::size_t{60});
        QCOMPARE(leaves.front().section, QStringLiteral("PidControllInd"));
        QCOMPARE(leaves.front().leaf, QStringLiteral("PConst"));
        QCOMPARE(leaves.front().value, QStringLiteral("280"));
        // The list ends with the last regulator value. Revision is not among the leaves and is
        // added by hand below.
        QCOMPARE(leaves.back().section, QStringLiteral("PID_PE"));
        QCOMPARE(leaves.back().leaf, QStringLiteral("R_Max"));

        // The two regulator sections before it take indexes 0 to 5, so SinConfig begins at 6.
        QCOMPARE(leaves[6].leaf, QStringLiteral("Amp"));
        QCOMPARE(leaves[6].value, QStringLiteral("-7"));
        QCOMPARE(leaves[5].value, QStringLiteral("25")); // PidControllRes.IConst

        // Put together section by section, they are the document.
        QByteArray rebuilt = "<Setings>";
        QString open;
        for (const SettingsLeafValue &l : leaves) {
            // A new section name closes the open section and starts the next. This works only
            // while the leaves of one section stand together; a section that came back later would
            // be opened twice.
            if (l.section != open) {
                if (!open.isEmpty())
                    rebuilt += "</" + open.toLatin1() + ">";
                open = l.section;
                rebuilt += "<" + open.toLatin1() + ">";
            }
            rebuilt += "<" + l.leaf.toLatin1() + ">" + l.value.toLatin1() + "</" + l.leaf.toLatin1() + ">";
        }
        // No further leaf closes the last section, so it is closed here.
        rebuilt += "</" + open.toLatin1() + "><Revision>16777472</Revision></Setings>\r\n";
        QCOMPARE(rebuilt, writeSettingsDocument(p));
    }

    void roundTrip_data()
    {
        QTest::addColumn<TDeviceParams>("params");

        QTest::newRow("defaults") << documentedDefaults();
        QTest::newRow("zero") << TDeviceParams{};
        // Every value sits at or inside the limits the reader accepts, as it must for the set to
        // come back unchanged.
        TDeviceParams extremes;
        extremes.PidControllInd = {65535, 0, 65535};
        extremes.PidControllRes = {1, 65534, 32768};
        // The highest value the reader takes for this leaf, though the field is written as a
        // 16-bit one.
        extremes.TKolibrDac = 4095;
        extremes.SinAmp = std::numeric_limits<std::int32_t>::min();
        extremes.SinOffset = std::numeric_limits<std::int32_t>::max();
        extremes.SinSize = 65535;
        extremes.RangePosition = {0, 65535};
        // The minimum is above the maximum on purpose: the reader checks each number against its
        // own limits and does not compare the two.
        extremes.RangePositionPE = {65535, 0};
        extremes.ProtectValue.fill(65535);
        extremes.PID_VE.fill(32768);
        // Fourteen different values up to 13 * 4000 = 52000, which still fits 16 bits; two leaves
        // read into each other's place would be noticed.
        for (std::size_t i = 0; i < extremes.PID_PE.size(); ++i)
            extremes.PID_PE[i] = static_cast<std::uint16_t>(i * 4000);
        extremes.LineKoiff_VE = {-1, std::numeric_limits<std::int32_t>::min(), 1, std::numeric_limits<std::int32_t>::max()};
        extremes.LineKoiff_PE = {-137808006, 0, -418104, 7};
        QTest::newRow("extremes") << extremes;
    }

    void roundTrip()
    {
        QFETCH(TDeviceParams, params);
        const QByteArray written = writeSettingsDocument(params);
        const SettingsDocumentParse parse = parseSettingsDocument(written);
        QVERIFY2(parse.params, qPrintable(parse.error));
        QVERIFY(*parse.params == params);
        // Writing again must give the same bytes, so opening and saving a document does not alter
        // it.
        QCOMPARE(writeSettingsDocument(*parse.params), written);
    }

    void acceptedDocuments_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<Change>("change"); // from the defaults

        const QByteArray d = defaultDocument();
        // For rows where only the form of the document differs and the values must stay the
        // defaults.
        const Change none = [](TDeviceParams &) {};

        Node reversed = treeOf(d);
        reverse(reversed);
        QTest::newRow("sections and leaves in reverse order") << documentOf(reversed, false) << none;
        Node swapped = treeOf(d);
        // Both sections have leaves named PConst, DConst and IConst with different values, so a
        // reader that ignored the section name would mix them up.
        std::swap(swapped.children[0], swapped.children[1]); // PidControllRes first
        QTest::newRow("the two PConst sections swapped") << documentOf(swapped, false) << none;
        QTest::newRow("declaration and indentation") << documentOf(treeOf(d), true) << none;
        // An XML parser turns CR LF into a single line feed, so these line ends must make no
        // difference to the values.
        QTest::newRow("indented with CR LF")
            << documentOf(treeOf(d), true).replace("\n", "\r\n") << none;
        QTest::newRow("no Revision") << replaced(d, "<Revision>16777472</Revision>", "") << none;
        QTest::newRow("another Revision") << replaced(d, "16777472", "-5") << none;
        // Revision may be missing, negative or plain text: the reader does not depend on its
        // content at all.
        QTest::newRow("Revision not a number") << replaced(d, "16777472", "draft") << none;
        QTest::newRow("Revision before the sections")
            << replaced(replaced(d, "<Revision>16777472</Revision>", ""), "<Setings>", "<Setings><Revision>1</Revision>")
            << none;
        // 281 and not the default 280, so a leaf that was skipped and left at its default would
        // fail the row. The other rows with a changed value follow the same idea.
        QTest::newRow("white space around a number")
            << replaced(d, "<PConst>280</PConst>", "<PConst>\n  281 \t</PConst>")
            << Change([](TDeviceParams &p) { p.PidControllInd.P = 281; });
        QTest::newRow("plus sign and leading zeros")
            << replaced(d, "<Size>200</Size>", "<Size>+000201</Size>")
            << Change([](TDeviceParams &p) { p.SinSize = 201; });
        // The reference &#51; is the character 3, so the text is put together from 3, 3 and 95 and
        // reads 3395.
        QTest::newRow("character reference and CDATA")
            << replaced(d, "<TKolibrDac>3394</TKolibrDac>", "<TKolibrDac>&#51;3<![CDATA[95]]></TKolibrDac>")
            << Change([](TDeviceParams &p) { p.TKolibrDac = 3395; });
        // The comment splits the text into 7 and 08. Both pieces have to be joined before the
        // number is read, which gives 708.
        QTest::newRow("comment inside a leaf")
            << replaced(d, "<PosMin>707</PosMin>", "<PosMin>7<!-- hand edit -->08</PosMin>")
            << Change([](TDeviceParams &p) { p.RangePosition.Min = 708; });
        // Zero and 65535 are themselves allowed; the rows of refused documents take the numbers
        // one step outside.
        QTest::newRow("16-bit bounds")
            << replaced(replaced(d, "<LConstCur>372</LConstCur>", "<LConstCur>0</LConstCur>"),
                        "<I_RngI>34464</I_RngI>", "<I_RngI>65535</I_RngI>")
            << Change([](TDeviceParams &p) {
                   p.ProtectValue[0] = 0;
                   p.PID_VE[4] = 65535;
               });
        QTest::newRow("32-bit bounds")
            << replaced(replaced(d, "<VE_K>137808006</VE_K>", "<VE_K>-2147483648</VE_K>"), "<PE_KyRev>413</PE_KyRev>",
                        "<PE_KyRev>2147483647</PE_KyRev>")
            << Change([](TDeviceParams &p) {
                   p.LineKoiff_VE.K = std::numeric_limits<std::int32_t>::min();
                   p.LineKoiff_PE.KyRev = std::numeric_limits<std::int32_t>::max();
               });
        QTest::newRow("negative 32-bit")
            << replaced(d, "<Amp>14500</Amp>", "<Amp>-14500</Amp>")
            << Change([](TDeviceParams &p) { p.SinAmp = -14500; });
        // An unknown section is skipped with everything nested in it, and an unknown leaf does not
        // disturb the known one that follows.
        QTest::newRow("unknown sections and leaves skipped")
            << replaced(replaced(d, "<Setings>", "<Setings><Notes><By>bench 3</By><x><y/></x></Notes>"),
                        "<MaxPodPECur>", "<Comment>hand edit</Comment><MaxPodPECur>")
            << none;
        QTest::newRow("attributes ignored")
            << replaced(d, "<Setings>", "<Setings version=\"2\">") << none;
    }

    void acceptedDocuments()
    {
        QFETCH(QByteArray, document);
        QFETCH(Change, change);
        TDeviceParams expected = documentedDefaults();
        // The change is applied to the defaults and not to what was read, so fields the row does
        // not mention must have kept their default values.
        change(expected);
        const SettingsDocumentParse parse = parseSettingsDocument(document);
        QVERIFY2(parse.params, qPrintable(parse.error));
        QVERIFY(*parse.params == expected);
    }

    void brokenDocuments_data()
    {
        QTest::addColumn<QByteArray>("document");
        // Fragments and not whole messages, so the wording of the XML parser itself, which differs
        // between Qt versions, is not pinned down.
        QTest::addColumn<QStringList>("fragments"); // of the message

        const QByteArray d = defaultDocument();
        // From the start tag to the end of the end tag; 9 is the length of </PID_PE>.
        const QByteArray pidPe = d.mid(d.indexOf("<PID_PE>"), d.indexOf("</PID_PE>") + 9 - d.indexOf("<PID_PE>"));

        QTest::newRow("empty file") << QByteArray() << QStringList{"Файл пуст"};
        QTest::newRow("only blanks") << QByteArray(" \r\n\t") << QStringList{"Файл пуст"};
        QTest::newRow("not XML") << QByteArray("PConst=280\r\n")
                                 << QStringList{"не является правильным XML", "строка 1"};
        // The length is given because the data begins with a zero byte, where a plain C string
        // would end and leave an empty document.
        QTest::newRow("binary") << QByteArray("\x00\x01\xfe\xff", 4) << QStringList{"не является правильным XML"};
        QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>\n")
                                          << QStringList{"не является правильным XML"};
        QTest::newRow("cut short") << d.left(800) << QStringList{"не является правильным XML", "строка 1"};
        QTest::newRow("a second root") << d + "<Setings/>" << QStringList{"не является правильным XML"};
        QTest::newRow("undeclared entity")
            << replaced(d, "<IConst>1</IConst>", "<IConst>&one;</IConst>") << QStringList{"не является правильным XML"};
        // The piece stands in both the start and the end tag, so the document stays well formed
        // and only the name of its root is wrong.
        QTest::newRow("wrong root") << replaced(d, "Setings>", "Settings>")
                                    << QStringList{"корневой элемент Settings", "строка 1", "вместо Setings"};
        QTest::newRow("missing leaf")
            << replaced(d, "<MaxPodPECur>13000</MaxPodPECur>", "")
            << QStringList{"Раздел ProtectValue (строка 1): нет элемента MaxPodPECur."};
        QTest::newRow("missing section") << replaced(d, pidPe, "") << QStringList{"В документе нет раздела PID_PE."};
        // The section is there but has nothing in it, so the message is about the leaf; only a
        // section that is absent gets the message of the row above.
        QTest::newRow("empty section")
            << replaced(d, "<TKolibrDac>3394</TKolibrDac>", "")
            << QStringList{"Раздел Temperature (строка 1): нет элемента TKolibrDac."};
        QTest::newRow("not a number")
            << replaced(d, "<PConst>280</PConst>", "<PConst>28x0</PConst>")
            << QStringList{"Раздел PidControllInd, элемент PConst (строка 1):", "«28x0»",
                           "не является целым десятичным числом"};
        QTest::newRow("fraction") << replaced(d, "<Amp>14500</Amp>", "<Amp>1.45</Amp>")
                                  << QStringList{"Раздел SinConfig, элемент Amp (строка 1):", "«1.45»"};
        QTest::newRow("hexadecimal") << replaced(d, "<TKolibrDac>3394</TKolibrDac>", "<TKolibrDac>0xD42</TKolibrDac>")
                                     << QStringList{"Раздел Temperature, элемент TKolibrDac", "«0xD42»"};
        QTest::newRow("sign alone") << replaced(d, "<DConst>20000</DConst>", "<DConst>-</DConst>")
                                    << QStringList{"Раздел PidControllRes, элемент DConst", "«-»"};
        // The message quotes the beginning of the text and an ellipsis, so a damaged file cannot
        // fill the message with thousands of characters.
        QTest::newRow("long text quoted short")
            << replaced(d, "<R_RngI>60</R_RngI>", "<R_RngI>" + QByteArray(5000, 'z') + "</R_RngI>")
            << QStringList{"Раздел PID_VE, элемент R_RngI", "«zzzzzzzzzzzzzzzzzzzzzzzz…»"};
        QTest::newRow("empty leaf") << replaced(d, "<Size>200</Size>", "<Size></Size>")
                                    << QStringList{"Раздел SinConfig, элемент Size (строка 1): нет значения."};
        // The low 16 bits of 100000 are 34464, which is the default. A reader that cut the number
        // instead of refusing it would look right.
        QTest::newRow("16-bit too large")
            << replaced(d, "<I_RngI>34464</I_RngI>", "<I_RngI>100000</I_RngI>")
            << QStringList{"Раздел PID_VE, элемент I_RngI (строка 1):", "число 100000",
                           "вне допустимого диапазона (от 0 до 65535)"};
        // 12 bits reach up to 4095, so 4096 is the first number refused even though it fits the 16
        // bits of the field.
        QTest::newRow("DAC of the temperature calibration above 12 bits")
            << replaced(d, "<TKolibrDac>3394</TKolibrDac>", "<TKolibrDac>4096</TKolibrDac>")
            << QStringList{"Раздел Temperature, элемент TKolibrDac (строка 1):", "число 4096",
                           "вне допустимого диапазона (от 0 до 4095)"};
        // The indented document puts the leaf on a line of its own. The number is worked out from
        // the text, so the row does not depend on how the sections before it are laid out.
        QTest::newRow("DAC of the temperature calibration at 16 bits")
            << replaced(documentOf(treeOf(d), true), "<TKolibrDac>3394</TKolibrDac>",
                        "<TKolibrDac>65535</TKolibrDac>")
            << QStringList{QStringLiteral("Раздел Temperature, элемент TKolibrDac (строка %1):")
                               .arg(lineOf(documentOf(treeOf(d), true), "<TKolibrDac>")),
                           "(от 0 до 4095)"};
        QTest::newRow("16-bit negative")
            << replaced(d, "<PosMin>707</PosMin>", "<PosMin>-1</PosMin>")
            << QStringList{"Раздел RangePosition, элемент PosMin", "число -1", "(от 0 до 65535)"};
        // The field could hold 65536, but the document's limit is 16 bits, and the limit in the
        // message is that of the document.
        QTest::newRow("16-bit kept in 32 bits, too large")
            << replaced(d, "<PConst>280</PConst>", "<PConst>65536</PConst>")
            << QStringList{"Раздел PidControllInd, элемент PConst", "число 65536", "(от 0 до 65535)"};
        // One above the largest 32-bit value; the message still shows the number as written, so it
        // must not have wrapped to -2147483648.
        QTest::newRow("32-bit too large")
            << replaced(d, "<VE_K>137808006</VE_K>", "<VE_K>2147483648</VE_K>")
            << QStringList{"Раздел LineKoiff_VE, элемент VE_K (строка 1):", "число 2147483648",
                           "(от -2147483648 до 2147483647)"};
        QTest::newRow("32-bit too small")
            << replaced(d, "<PE_KyRev>413</PE_KyRev>", "<PE_KyRev>-2147483649</PE_KyRev>")
            << QStringList{"Раздел LineKoiff_PE, элемент PE_KyRev", "число -2147483649"};
        // Thirty digits overflow a 64-bit integer as well. The message must still speak of the
        // range and not say that the text is no number.
        QTest::newRow("more digits than any integer")
            << replaced(d, "<Offset>16500</Offset>", "<Offset>123456789012345678901234567890</Offset>")
            << QStringList{"Раздел SinConfig, элемент Offset", "вне допустимого диапазона"};
        QTest::newRow("leaf holding elements")
            << replaced(d, "<IConst>25</IConst>", "<IConst><v>25</v></IConst>")
            << QStringList{"Раздел PidControllRes, элемент IConst (строка 1):", "вложенные элементы"};
        // Neither of the two sections wins: a repeated one is refused, so a leftover copy cannot
        // silently replace a value.
        QTest::newRow("section twice")
            << replaced(d, "<Revision>", "<Temperature><TKolibrDac>1</TKolibrDac></Temperature><Revision>")
            << QStringList{"Раздел Temperature (строка 1) встречается в документе повторно."};
        QTest::newRow("leaf twice")
            << replaced(d, "<PosMax>3110</PosMax>", "<PosMax>3110</PosMax><PosMax>3111</PosMax>")
            << QStringList{"Раздел RangePositionPE, элемент PosMax (строка 1): элемент встречается в разделе "
                           "повторно."};

        const QByteArray indented = documentOf(treeOf(d), true);
        const int line = lineOf(indented, "<MaxPodPECur>");
        QVERIFY(line > 40);
        QTest::newRow("line of the leaf")
            << replaced(indented, "<MaxPodPECur>13000<", "<MaxPodPECur>13000x<")
            << QStringList{QStringLiteral("Раздел ProtectValue, элемент MaxPodPECur (строка %1):").arg(line)};
        // A missing leaf has no line of its own, so the message gives the line where its section
        // starts.
        const int sectionLine = lineOf(indented, "<ProtectValue>");
        QTest::newRow("line of the section")
            << replaced(indented, "<MaxPodPECur>13000</MaxPodPECur>", "")
            << QStringList{QStringLiteral("Раздел ProtectValue (строка %1): нет элемента MaxPodPECur.").arg(sectionLine)};

        // Ten megabytes of elements, each inside the last. The XML error at
        // the end is never reached: the reader stops at the depth limit.
        const QByteArray deep = nesting(10 * 1024 * 1024);
        // The unknown elements are skipped level by level, and the depth limit ends that. The
        // fragments check that the refusal comes from the limit and not from the wrong end tag
        // </b>.
        QTest::newRow("10 MB of nesting")
            << QByteArray("<Setings>" + deep + "</b>") << QStringList{"вложены слишком глубоко", "строка 1"};
        QTest::newRow("10 MB of nesting in a section")
            << replaced(d, "<Temperature>", "<Temperature>" + deep + "</b>")
            << QStringList{"вложены слишком глубоко"};
        // A leaf is refused at the first element inside it, before depth matters, so the message
        // is the one for nested elements.
        QTest::newRow("10 MB of nesting in a leaf")
            << replaced(d, "<PosMin>707</PosMin>", "<PosMin>" + deep + "</b>")
            << QStringList{"Раздел RangePosition, элемент PosMin", "вложенные элементы"};
        // The name of the root is checked before anything inside it, so the depth is never
        // explored.
        QTest::newRow("10 MB of nesting as the root") << deep << QStringList{"корневой элемент a"};
    }

    void brokenDocuments()
    {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, fragments);

        const SettingsDocumentParse parse = parseSettingsDocument(document);
        // A refused document gives no set at all, not even one with the sections that were read
        // before the error.
        QVERIFY(!parse.params);
        for (const QString &fragment : fragments)
            QVERIFY2(parse.error.contains(fragment), qPrintable(parse.error));

        // Opened from a file: the set keeps every value, the message names
        // the file and says the same.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.cfg"));
        QFile file(path);
        // Written without the Text flag, so the file holds the bytes of the row unchanged,
        // including zero bytes and line ends.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(document) == document.size());
        // Closing flushes the buffered data; without it the reader below could find an incomplete
        // file.
        file.close();
        TDeviceParams set = documentedDefaults();
        // Makes the set differ from the defaults, so a failed opening that reset it to the
        // defaults would be noticed as well as one that filled it in part.
        set.LineKoiff_PE.K = -77;
        const TDeviceParams before = set;
        const SettingsFileResult result = openSettingsFile(path, set);
        QVERIFY(!result.ok);
        QVERIFY(set == before);
        QVERIFY2(result.error.contains(path), qPrintable(result.error));
        // The file message contains the reader's own message word for word, so the checks on
        // fragments above hold for it too.
        QVERIFY2(result.error.contains(parse.error), qPrintable(result.error));
    }
};

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(SettingsDocumentTest)

#include "tst_settings_document.moc"
