/*
 * Checks that sets of values survive saving to and loading from an XML file, and that a save or
 * load that cannot succeed leaves the existing data as it was. Before each test the console's data
 * folder is pointed at a fresh temporary folder, and afterwards it is put back. A test typically
 * plants raw bytes on disc, calls SavePresets or LoadPresets, and then compares what is on disc
 * through helpers that do not use the code under test. Tests with a _data function of the same
 * name run once per row of that table. The tests of a failing write need the signal set-up of
 * initTestCase to have run first.
 */
#include "base/data_folder.h"
#include "console/input/preset_store.h"
#include "console/input/preset_xml.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace vepe;

// Lets the enum be a column type in the data tables, whose cells are fetched by type. It stands
// outside any namespace because the macro specializes a Qt template.
Q_DECLARE_METATYPE(vepe::PresetSaveError::Reason)

namespace {

// Consecutive numbers as text: numbered(500) gives "500" to "515". All values of a list differ, so
// one that lands in the wrong position shows up in a comparison.
QStringList numbered(int first, int count = 16)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QString::number(first + i);
    return values;
}

// The values go in as they are, without escaping, so a caller can pass several elements, markup
// inside a value or nothing at all.
QByteArray fileWithSet(const QByteArray &set, const QByteArray &values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fasr_input_settings><" + set + ">" + values + "</" + set
        + "></fasr_input_settings>\n";
}

// A preset file whose "itemp" set holds one value and then an element
// nested depth levels deep.
QByteArray nestedFile(int depth)
{
    // Every opened element is closed again, so the file is well-formed and depth is the only thing
    // that can make it unreadable. The root and the set add two levels: 100 gives 102.
    return fileWithSet("itemp", "<i>42</i>" + QByteArray("<n>").repeated(depth) + QByteArray("</n>").repeated(depth));
}

// The "i" texts of a set, read straight from the file in file order.
QStringList valuesInFile(const QString &path, const QString &set)
{
    // Uses Qt's stream reader instead of the preset code, so an error made alike in saving and
    // loading cannot hide. Failures come back as a marker text, which matches no expected list.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QXmlStreamReader reader(&file);
    QStringList values;
    // The names from the root down to the current element. Comparing the whole list accepts an "i"
    // only directly below the wanted set, not one in another set or deeper down.
    QStringList open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open << reader.name().toString();
            if (open == QStringList{"fasr_input_settings", set, "i"}) {
                // The end tag is consumed here, so the loop never sees it and the name must be
                // taken off by hand. Otherwise the list would stay one too long and the next "i"
                // would not match.
                values << reader.readElementText(); // reads up to the end tag
                open.removeLast();
            }
        } else if (reader.isEndElement()) {
            open.removeLast();
        }
    }
    // The loop also ends at the first error, so the values gathered up to then may be only part of
    // the set and are dropped.
    if (reader.hasError())
        return {QStringLiteral("<not well-formed>")};
    return values;
}

// Lowers the largest file this process may write, so that a write fails
// the way it does on a full disc.
class FileSizeLimit
{
public:
    // The limit applies to the whole process, not to one file, so an object should live only
    // around the save that is meant to fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Starts from the old limits so that only the soft one changes. With the hard limit left
        // alone, the destructor may raise the soft one again without special rights.
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    // To be checked before relying on a failed write: if the limit could not be lowered, the save
    // would simply succeed.
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
};

} // namespace

// init and cleanup surround each row of a data table as well as each plain test, so no row sees
// files that another one left.
class PresetStoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Only names the folder. A fresh test folder does not contain it, so the first save has to
    // create it, which roundTrip checks.
    QString setFolder() const { return QDir(m_dir->path()).filePath(".set"); }

    // Creates the parent folders first, since a test may plant a file before any save has made
    // them. A failed check in here returns from this helper only; the calling test is marked as
    // failed but goes on.
    void writeRaw(const QString &path, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(data), data.size());
    }

    // The marker keeps a missing file apart from an empty one. The "empty" row of the broken files
    // needs this, because its backup must exist and hold zero bytes.
    static QByteArray readRaw(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

private slots:
    // With the signal ignored, the write returns EFBIG, the error that the "file size limit" row
    // of failedSaveSaysWhy expects to see reported.
    void initTestCase()
    {
        // A write past the file size limit fails instead of ending the test.
        std::signal(SIGXFSZ, SIG_IGN);
    }

    // The folder must be valid before its path is handed on, or the console would be pointed at an
    // empty path.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setConsoleDataFolderForTests(m_dir->path());
    }

    // Runs after a failed test too. The console lets go of the folder before resetting m_dir
    // deletes it with all its files.
    void cleanup()
    {
        setConsoleDataFolderForTests(QString());
        m_dir.reset();
    }

    // Goes through the rule in order: the folder set for tests, a writable program folder, the
    // user's folder as the fallback, and at last the real program folder with the test setting
    // removed.
    void dataFolderRule()
    {
        QCOMPARE(consoleDataFolder(), m_dir->path());
        QCOMPARE(presetFilePath(), m_dir->path() + "/.set/ust_set.xml");

        // A program folder the console may write to holds the files itself.
        QTemporaryDir program;
        QCOMPARE(dataFolderFor(program.path()), QFileInfo(program.path()).absoluteFilePath());

        // Otherwise the user's application data folder, created on the way.
        QTemporaryDir home;
        // The variable belongs to the whole process, so it is put back right after the one call
        // that needs it, before any check can leave the function. An empty value counts as not
        // set.
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        // This folder does not exist, so nothing can be written there and the fallback has to be
        // chosen, whatever rights the user running the test has.
        const QString fallback = dataFolderFor(m_dir->path() + "/no-such-program-folder");
        if (oldDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
        // The added slash demands a place inside the home folder; a neighbour whose name merely
        // begins the same would not pass.
        QVERIFY2(fallback.startsWith(home.path() + '/'), qPrintable(fallback));
        QVERIFY(QFileInfo(fallback).isDir());

        // Without the test folder the rule applies to the program's folder.
        setConsoleDataFolderForTests(QString());
        QCOMPARE(consoleDataFolder(), dataFolderFor(QCoreApplication::applicationDirPath()));
    }

    // The third row uses a name found nowhere else, to show that sets are not limited to the two
    // usual names.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("delivery") << "itemp" << numbered(100);
        QTest::newRow("advance") << "itemo" << numbered(7);
        QTest::newRow("another set name") << "custom_set" << numbered(123456);
    }

    void roundTrip()
    {
        QFETCH(QString, set);
        QFETCH(QStringList, values);
        QVERIFY(!QFileInfo::exists(setFolder()));
        QVERIFY(SavePresets(set, values, 16));

        // Sixteen texts that occur in no row, so a position the load failed to fill would stand
        // out.
        QStringList loaded = QStringList(16, "default");
        QVERIFY(LoadPresets(set, loaded, 16));
        QCOMPARE(loaded, values);
        QCOMPARE(valuesInFile(presetFilePath(), set), values);
    }

    void savesInFilePositionOrderAsUtf8Xml()
    {
        QVERIFY(SavePresets("itemp", numbered(500), 16));
        const QByteArray data = readRaw(presetFilePath());
        QVERIFY2(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), data.constData());
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), numbered(500));

        // Saving fewer than all replaces the first ones and keeps the rest.
        QVERIFY(SavePresets("itemp", {"1", "2"}, 2));
        // The file held 500 to 515. Two values are replaced, so the fourteen from 502 to 515 must
        // follow them.
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), QStringList({"1", "2"}) + numbered(502, 14));
    }

    void otherSetsAndElementsAreKept()
    {
        // The set to be saved has only two values, with a foreign element between them. The save
        // must replace both, add fourteen more and leave the element in between alone.
        writeRaw(presetFilePath(),
                 "<?xml version=\"1.0\"?>\n<fasr_input_settings>"
                 "<other kind=\"kept\"><i>5</i><x><y>z &amp; w</y></x></other>"
                 "<itemp><i>1</i><note>keep me</note><i>2</i></itemp>"
                 "<itemo><i>60</i><i>66</i></itemo>"
                 "</fasr_input_settings>");
        // Seventeen values are given but sixteen are asked for: 300 to 315 are written and 316
        // must not appear.
        QStringList values = numbered(300, 17);
        QVERIFY(SavePresets("itemp", values, 16));

        const QByteArray data = readRaw(presetFilePath());
        QVERIFY2(data.contains("<other kind=\"kept\">"), data.constData());
        QVERIFY2(data.contains("<y>z &amp; w</y>"), data.constData());
        QVERIFY2(data.contains("<note>keep me</note>"), data.constData());
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), numbered(300));
        QCOMPARE(valuesInFile(presetFilePath(), "itemo"), QStringList({"60", "66"}));
        QCOMPARE(valuesInFile(presetFilePath(), "other"), QStringList{"5"});

        // A set that is not in the file yet is added after the others.
        QVERIFY(SavePresets("itemx", numbered(1), 16));
        QCOMPARE(valuesInFile(presetFilePath(), "itemx"), numbered(1));
        QCOMPARE(valuesInFile(presetFilePath(), "itemo"), QStringList({"60", "66"}));
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), numbered(300));
    }

    void loadTakesWhatTheSetHas_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QStringList>("expected");
        const QStringList d = numbered(900);
        // Copies the defaults and changes only the listed positions, so each row names just what
        // the load should have replaced.
        auto with = [&d](std::initializer_list<std::pair<int, QString>> changes) {
            QStringList list = d;
            for (const auto &[position, value] : changes)
                list[position] = value;
            return list;
        };
        QTest::newRow("three values") << QByteArray("<i>1</i><i>2</i><i>3</i>") << with({{0, "1"}, {1, "2"}, {2, "3"}});
        QTest::newRow("no values") << QByteArray() << d;
        // The file holds 0 to 16, seventeen values. The last lies beyond the count and is ignored.
        QTest::newRow("more than sixteen")
            << QByteArray("<i>0</i><i>1</i><i>2</i><i>3</i><i>4</i><i>5</i><i>6</i><i>7</i><i>8</i><i>9</i>"
                          "<i>10</i><i>11</i><i>12</i><i>13</i><i>14</i><i>15</i><i>16</i>")
            << numbered(0);
        // A refused value keeps its default but still uses up its position. Of the ten, only two
        // pass: " 250 " at position 5, with the spaces cut off, and the nine digits at position 7.
        // Ten digits, a sign, an exponent, a comma and a digit outside ASCII are all refused.
        QTest::newRow("values that are not whole numbers")
            << QByteArray("<i>12a</i><i></i><i>-5</i><i>1e3</i><i>2,5</i><i> 250 </i><i>1234567890</i>"
                          "<i>123456789</i><i>٣</i><i>+7</i>")
            << with({{5, "250"}, {7, "123456789"}});
        // Unlike a refused value, an element with another name takes no position: the 7 is
        // skipped, 4 goes to position 0 and 8 to position 1.
        QTest::newRow("other elements between") << QByteArray("<note>7</note><i>4</i><x/><i>8</i>")
                                                << with({{0, "4"}, {1, "8"}});
        // The first value contains an element and is refused, yet it counts, so 3 lands on
        // position 1.
        QTest::newRow("markup inside a value") << QByteArray("<i><b>9</b></i><i>3</i>") << with({{1, "3"}});
    }

    void loadTakesWhatTheSetHas()
    {
        QFETCH(QByteArray, values);
        QFETCH(QStringList, expected);
        writeRaw(presetFilePath(), fileWithSet("itemp", values));
        // The same numbers as the defaults in the table, so positions the file does not supply
        // compare equal.
        QStringList loaded = numbered(900);
        QVERIFY(LoadPresets("itemp", loaded, 16));
        QCOMPARE(loaded, expected);
    }

    // The list is shorter than the count. It grows to three entries: the first comes from the
    // file, the added ones stay empty.
    void loadPadsShortDefaults()
    {
        writeRaw(presetFilePath(), fileWithSet("itemp", "<i>1</i>"));
        QStringList loaded{"x"};
        QVERIFY(LoadPresets("itemp", loaded, 3));
        QCOMPARE(loaded, QStringList({"1", "", ""}));
    }

    void loadFails_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::addColumn<QString>("set");
        QTest::newRow("no file") << QByteArray() << "itemp";
        QTest::newRow("set missing") << fileWithSet("itemo", "<i>1</i>") << "itemp";
        // The root is never closed, so the error shows only after the value 1 has gone by. The
        // load must still not hand that value out.
        QTest::newRow("not well-formed") << QByteArray("<fasr_input_settings><itemp><i>1</i></itemp>") << "itemp";
        QTest::newRow("other root") << QByteArray("<settings><itemp><i>1</i></itemp></settings>") << "itemp";
        QTest::newRow("name is not an element name") << fileWithSet("itemp", "<i>1</i>") << "1 itemp";
    }

    // A failed load must leave the caller's list exactly as it was, because the caller goes on
    // with its defaults.
    void loadFails()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, set);
        if (!file.isEmpty())
            writeRaw(presetFilePath(), file);
        QStringList values = numbered(900);
        QVERIFY(!LoadPresets(set, values, 16));
        QCOMPARE(values, numbered(900));
    }

    void brokenFileIsKeptBesideTheNewOne_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::newRow("cut off") << QByteArray("<?xml version=\"1.0\"?><fasr_input_settings><itemp><i>1</i>");
        // A file of zero bytes is not the same as no file: it counts as broken and is backed up
        // too.
        QTest::newRow("empty") << QByteArray("");
        // The length is given because the data begins with a zero byte, where QByteArray would
        // otherwise stop. It covers twelve characters and the literal's closing zero.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe garbage", 13);
        QTest::newRow("two roots") << QByteArray("<fasr_input_settings/><fasr_input_settings/>");
        QTest::newRow("unknown entity") << QByteArray("<fasr_input_settings><itemp><i>&x;</i></itemp></fasr_input_settings>");
        // Well-formed XML, but not a preset file, so it is set aside like the damaged ones.
        QTest::newRow("other root") << QByteArray("<settings><itemp><i>1</i></itemp></settings>");
    }

    // The backup is compared byte for byte, and the new file must then load normally, so one save
    // is enough to recover.
    void brokenFileIsKeptBesideTheNewOne()
    {
        QFETCH(QByteArray, broken);
        writeRaw(presetFilePath(), broken);
        QStringList values = numbered(900);
        QVERIFY(!LoadPresets("itemp", values, 16));
        QCOMPARE(values, numbered(900));

        QVERIFY(SavePresets("itemp", numbered(10), 16));
        QCOMPARE(readRaw(presetFilePath() + ".broken"), broken);
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), numbered(10));
        QVERIFY(LoadPresets("itemp", values, 16));
        QCOMPARE(values, numbered(10));
    }

    // Nesting never makes the reader run out of stack: a file nested far
    // deeper than a preset file ever is counts as malformed.
    void deeplyNestedFile_data()
    {
        // The rows leave the exact limit open: 102 levels, counting the root and the set, must be
        // readable, and 70002 must not.
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("readable");
        QTest::newRow("100 levels") << 100 << true;
        QTest::newRow("70000 levels") << 70000 << false;
        QTest::newRow("1000000 levels") << 1000000 << false;
    }

    void deeplyNestedFile()
    {
        QFETCH(int, depth);
        QFETCH(bool, readable);
        const QByteArray file = nestedFile(depth);
        writeRaw(presetFilePath(), file);

        // The value 42 stands before the nested part, so a reader that gave up halfway might
        // already have it. Position 0 must still show 900 when the file is refused.
        QStringList values = numbered(900);
        QCOMPARE(LoadPresets("itemp", values, 16), readable);
        QCOMPARE(values.at(0), readable ? QString("42") : QString("900"));

        // Saving keeps a malformed file beside the new one, as any other.
        QVERIFY(SavePresets("itemo", numbered(10), 16));
        QCOMPARE(QFileInfo::exists(presetFilePath() + ".broken"), !readable);
        if (!readable)
            QCOMPARE(readRaw(presetFilePath() + ".broken"), file);
        QCOMPARE(valuesInFile(presetFilePath(), "itemo"), numbered(10));
        // The save wrote another set. If the file was readable, "itemp" is still there beside it;
        // if not, the new file holds only "itemo" and the load fails again.
        QVERIFY(LoadPresets("itemp", values, 16) == readable);
    }

    void deeplyNestedDocument_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("readable");
        QTest::newRow("3 levels") << 3 << true;
        QTest::newRow("200 levels") << 200 << true;
        QTest::newRow("70000 levels") << 70000 << false;
    }

    // Calls the XML reader directly, without the preset rules, so here depth counts every level
    // including the root.
    void deeplyNestedDocument()
    {
        QFETCH(int, depth);
        QFETCH(bool, readable);
        const QByteArray data = QByteArray("<e>").repeated(depth) + "text" + QByteArray("</e>").repeated(depth);
        const std::optional<XmlElement> root = readXmlDocument(data);
        QCOMPARE(root.has_value(), readable);
        if (!root)
            return;
        // What was read is the whole tree, and it writes back the same.
        int levels = 1;
        // Walks down the only child of each element. The count starts at 1 for the root, so three
        // levels take two steps.
        const XmlElement *innermost = &*root;
        while (!innermost->children.empty()) {
            QCOMPARE(innermost->children.size(), std::size_t(1));
            innermost = &innermost->children.front();
            ++levels;
        }
        QCOMPARE(levels, depth);
        QCOMPARE(innermost->text, QString("text"));
        const std::optional<XmlElement> again = readXmlDocument(writeXmlDocument(*root));
        QVERIFY(again.has_value());
        // Compares written text with written text, so the form of the input, which has no XML
        // declaration, does not matter.
        QCOMPARE(writeXmlDocument(*again), writeXmlDocument(*root));
    }

    // What is read is written back so that it reads the same.
    void textAndAttributesSurviveWritingBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("plain") << "1250" << "kept";
        // An XML reader turns a plain carriage return, alone or before a line feed, into a line
        // feed. It survives only when written as a character reference.
        QTest::newRow("carriage return") << "a\rb\r" << "c\rd";
        QTest::newRow("line ends") << "a\r\nb\nc" << "a\r\nb\nc";
        // In an attribute, a plain tab or line end is read back as a space, so these need
        // character references as well. In text, the spaces around the value must not be trimmed.
        QTest::newRow("tabs and spaces around") << "\t 7 \t" << " \t ";
        // XML forbids "]]>" in plain text, so the closing bracket needs escaping there too, not
        // only "<" and "&".
        QTest::newRow("markup characters") << "<&>]]>\"'" << "<&>\"'";
        QTest::newRow("not ASCII") << "уставка ٣" << "значение";
    }

    // The attribute sits on the root and the text in a child, so one pass covers both ways of
    // writing. The values read back are compared, not the bytes.
    void textAndAttributesSurviveWritingBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, attribute);
        XmlElement root{"fasr_input_settings", {}, {}, {}};
        root.attributes.append("note", attribute);
        root.children.push_back(XmlElement{"i", {}, text, {}});
        const std::optional<XmlElement> read = readXmlDocument(writeXmlDocument(root));
        QVERIFY(read.has_value());
        QCOMPARE(read->attributes.value("note").toString(), attribute);
        QCOMPARE(read->children.size(), std::size_t(1));
        QCOMPARE(read->children.front().text, text);
    }

    // Each save finds a newly broken file while the earlier backups still exist. None may be
    // overwritten, so the later ones are numbered, starting at 2.
    void everyBrokenFileGetsItsOwnBackup()
    {
        writeRaw(presetFilePath(), "first broken");
        QVERIFY(SavePresets("itemp", numbered(10), 16));
        writeRaw(presetFilePath(), "second broken");
        QVERIFY(SavePresets("itemp", numbered(20), 16));
        writeRaw(presetFilePath(), "third broken");
        QVERIFY(SavePresets("itemp", numbered(30), 16));

        QCOMPARE(readRaw(presetFilePath() + ".broken"), QByteArray("first broken"));
        QCOMPARE(readRaw(presetFilePath() + ".broken-2"), QByteArray("second broken"));
        QCOMPARE(readRaw(presetFilePath() + ".broken-3"), QByteArray("third broken"));
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), numbered(30));
    }

    // A plain file takes the folder's name. The save must fail without removing or replacing it.
    void saveFailsWhenTheFolderCannotBeMade()
    {
        writeRaw(setFolder(), "a file where the folder should be");
        QVERIFY(!SavePresets("itemp", numbered(10), 16));
        QCOMPARE(readRaw(setFolder()), QByteArray("a file where the folder should be"));
        QStringList values;
        QVERIFY(!LoadPresets("itemp", values, 16));
    }

    void failedWriteLeavesTheOldFile()
    {
        QVERIFY(SavePresets("itemp", numbered(10), 16));
        const QByteArray old = readRaw(presetFilePath());
        bool saved = true;
        {
            // The declaration and sixteen values need far more than 64 bytes, so the write breaks
            // off partway. The block lifts the limit before anything is compared or logged.
            const FileSizeLimit limit(64);
            QVERIFY(limit.set());
            saved = SavePresets("itemp", numbered(7000), 16);
        }
        QVERIFY(!saved);
        QCOMPARE(readRaw(presetFilePath()), old);
        // Neither a half-written copy nor a backup may be left over, since the old file was in
        // order. Hidden files are listed too.
        QCOMPARE(QDir(setFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"ust_set.xml"});
    }

    void staleTemporariesAreRemoved()
    {
        // What counts as a leftover is the file's name, a dot and exactly six ASCII letters or
        // digits.
        const QStringList removed = {"ust_set.xml.AbCdEf", "ust_set.xml.q1W2e3", "ust_set.xml.000000"};
        // "broken" also has six letters, yet backups must stay, in either case of letters. The
        // others miss the pattern by one detail each: length, a foreign character, the beginning
        // or the end. Names that differ only in case need a file system that tells them apart.
        const QStringList kept = {"ust_set.xml.broken",  "ust_set.xml.BROKEN",  "ust_set.xml.broken-2",
                                  "ust_set.xml.AbCdE",   "ust_set.xml.AbCdEfG", "ust_set.xml.Ab-dEf",
                                  "ust_set.xml.Ab.dEf",  "other.xml.AbCdEf",    "xust_set.xml.AbCdEf",
                                  "ust_set.xmlxAbCdEf",  "UST_SET.XML.AbCdEf",  "ust_set.xml.AbCdEf.bak"};
        for (const QString &name : removed + kept)
            writeRaw(QDir(setFolder()).filePath(name), "a copy of " + name.toUtf8());
        // Only regular files: not a folder, not a link (nor what it points to).
        QVERIFY(QDir(setFolder()).mkdir("ust_set.xml.FoLdEr"));
        writeRaw(QDir(m_dir->path()).filePath("elsewhere"), "kept");
        // Both "FoLdEr" and "LiNkEd" have six letters and fit the pattern, so only the kind of
        // entry can save them.
        QVERIFY(QFile::link(QDir(m_dir->path()).filePath("elsewhere"), QDir(setFolder()).filePath("ust_set.xml.LiNkEd")));

        QVERIFY(SavePresets("itemp", numbered(10), 16));

        QStringList expected = kept + QStringList{"ust_set.xml", "ust_set.xml.FoLdEr", "ust_set.xml.LiNkEd"};
        expected.sort();
        QStringList present = QDir(setFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        // Both lists are sorted the same way, as the order of a folder listing may differ from
        // that of QStringList.
        present.sort();
        QCOMPARE(present, expected);
        for (const QString &name : kept)
            QCOMPARE(readRaw(QDir(setFolder()).filePath(name)), "a copy of " + name.toUtf8());
        QCOMPARE(readRaw(QDir(m_dir->path()).filePath("elsewhere")), QByteArray("kept"));
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), numbered(10));
    }

    // A save cut off between writing the copy and putting it in place
    // leaves the old file and the copy; the next save cleans up after it.
    void interruptedSaveIsCleanedUpByTheNext()
    {
        QVERIFY(SavePresets("itemp", numbered(10), 16));
        const QByteArray old = readRaw(presetFilePath());
        // The ending has the form of a leftover copy, six letters and digits, so the next save
        // recognizes it.
        const QString copy = presetFilePath() + ".xYz0Q9";
        QVERIFY(QFile::copy(presetFilePath(), copy));

        QStringList values;
        QVERIFY(LoadPresets("itemp", values, 16));
        QCOMPARE(values, numbered(10));
        // Loading works beside the copy and does not remove it; cleaning up is left to saving.
        QCOMPARE(readRaw(copy), old);

        QVERIFY(SavePresets("itemo", numbered(20), 16));
        QCOMPARE(QDir(setFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"ust_set.xml"});
    }

    // The texts come from the running system through qt_error_string, so the rows hold in whatever
    // language it reports errors.
    void reasonOfASystemText_data()
    {
        using Reason = PresetSaveError::Reason;
        QTest::addColumn<QString>("text");
        QTest::addColumn<Reason>("reason");
        QTest::newRow("permission denied") << qt_error_string(EACCES) << Reason::PermissionDenied;
        QTest::newRow("operation not permitted") << qt_error_string(EPERM) << Reason::PermissionDenied;
        QTest::newRow("no such file or directory") << qt_error_string(ENOENT) << Reason::NoSuchFolder;
        QTest::newRow("not a directory") << qt_error_string(ENOTDIR) << Reason::NotAFolder;
        QTest::newRow("no space left") << qt_error_string(ENOSPC) << Reason::DiskFull;
        QTest::newRow("quota exceeded") << qt_error_string(EDQUOT) << Reason::DiskFull;
        QTest::newRow("read-only file system") << qt_error_string(EROFS) << Reason::ReadOnlyFileSystem;
        QTest::newRow("file too large") << qt_error_string(EFBIG) << Reason::Other;
        QTest::newRow("input/output error") << qt_error_string(EIO) << Reason::Other;
        // The system's text counts at the end of a longer message, but not with more words after
        // it, as the next row shows.
        QTest::newRow("after a sentence") << "Cannot open for output: " + qt_error_string(EACCES)
                                          << Reason::PermissionDenied;
        QTest::newRow("inside a sentence") << qt_error_string(EACCES) + " or not" << Reason::Other;
        QTest::newRow("no text") << QString() << Reason::Other;
    }

    void reasonOfASystemText()
    {
        QFETCH(QString, text);
        QFETCH(PresetSaveError::Reason, reason);
        QCOMPARE(presetSaveReason(text), reason);
    }

    // The setup number picks a case in the test's switch; 4 falls to the default. The expected
    // path is the folder when that cannot be made, and the file once the folder is there.
    void failedSaveSaysWhy_data()
    {
        using Reason = PresetSaveError::Reason;
        QTest::addColumn<int>("setup");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("where");      // relative to the data folder; "-": no path
        QTest::addColumn<QString>("systemText"); // "*": any text but none
        QTest::newRow("data folder below a file") << 0 << Reason::NotAFolder << ".set"
                                                  << qt_error_string(ENOTDIR);
        QTest::newRow("a file where the folder goes") << 1 << Reason::NotAFolder << ".set" << qt_error_string(ENOTDIR);
        QTest::newRow("a folder where the file goes") << 2 << Reason::Other << ".set/ust_set.xml" << "*";
        QTest::newRow("file size limit") << 3 << Reason::Other << ".set/ust_set.xml" << qt_error_string(EFBIG);
        // The request is refused before the system is asked for anything, so there is neither a
        // path nor a system text.
        QTest::newRow("not a set name") << 4 << Reason::BadRequest << "-" << "";
    }

    void failedSaveSaysWhy()
    {
        QFETCH(int, setup);
        QFETCH(PresetSaveError::Reason, reason);
        QFETCH(QString, where);
        QFETCH(QString, systemText);

        QString dataFolder = m_dir->path();
        QString name = "itemp";
        // Declared outside the switch so that the limit is still in force when the save runs.
        std::unique_ptr<FileSizeLimit> limit;
        switch (setup) {
        case 0:
            // Fails for root too, unlike a folder without write permission.
            writeRaw(m_dir->filePath("below-a-file"), "a file");
            dataFolder = m_dir->filePath("below-a-file");
            setConsoleDataFolderForTests(dataFolder);
            break;
        case 1: writeRaw(setFolder(), "a file"); break;
        // Given the file's path, mkpath makes a folder called ust_set.xml, which the save cannot
        // replace with a file.
        case 2: QVERIFY(QDir().mkpath(presetFilePath())); break;
        case 3:
            limit = std::make_unique<FileSizeLimit>(64);
            QVERIFY(limit->set());
            break;
        default: name = "1 itemp"; break;
        }

        PresetSaveError error;
        // A text no save would produce. It shows that the field is really set, even in the row
        // that expects it to end up empty.
        error.systemText = "untouched";
        const bool saved = SavePresets(name, numbered(7000), 16, &error);
        // Lifted before the checks, so that the test's own output is not cut off by it.
        limit.reset();
        QVERIFY(!saved);
        QCOMPARE(error.reason, reason);
        QCOMPARE(error.path, where == "-" ? QString() : QDir(dataFolder).filePath(where));
        if (systemText == "*")
            QVERIFY2(!error.systemText.isEmpty() && error.systemText != "untouched", qPrintable(error.systemText));
        else
            QCOMPARE(error.systemText, systemText);
    }

    // Root writes anywhere; as another user a folder without write
    // permission shows the reason.
    void folderWithoutWritePermission()
    {
        if (geteuid() == 0)
            QSKIP("root may write to any folder");
        QVERIFY(QDir().mkpath(setFolder()));
        // The folder can still be entered and listed; only creating files in it is refused. So the
        // error names the file, not the folder.
        QVERIFY(QFile::setPermissions(setFolder(), QFile::ReadOwner | QFile::ExeOwner));
        PresetSaveError error;
        const bool saved = SavePresets("itemp", numbered(10), 16, &error);
        // Restored before the first check, because a failing check returns at once and cleanup
        // could not empty the folder.
        QFile::setPermissions(setFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved);
        QCOMPARE(error.reason, PresetSaveError::Reason::PermissionDenied);
        QCOMPARE(error.path, presetFilePath());
    }

    void saveRefuses_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("count");
        QTest::newRow("empty name") << "" << 16;
        QTest::newRow("name with a space") << "item p" << 16;
        QTest::newRow("name starting with a digit") << "1itemp" << 16;
        // Written unchecked, this name would turn into two tags and change the structure of the
        // file.
        QTest::newRow("name with markup") << "a><b" << 16;
        // The test passes sixteen values, so a count of 17 would read past the end of the list.
        QTest::newRow("more values asked than given") << "itemp" << 17;
        QTest::newRow("negative count") << "itemp" << -1;
    }

    // A refused request must leave no trace: the file is not even created.
    void saveRefuses()
    {
        QFETCH(QString, set);
        QFETCH(int, count);
        QVERIFY(!SavePresets(set, numbered(10), count));
        QVERIFY(!QFileInfo::exists(presetFilePath()));
    }
};

// Needs no window system, but still creates the application object, which dataFolderRule needs to
// ask for the program's folder.
QTEST_GUILESS_MAIN(PresetStoreTest)
#include "tst_preset_store.moc"
