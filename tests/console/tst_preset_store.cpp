#include "base/data_folder.h"
#include "console/input/preset_store.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace vepe;

namespace {

QStringList numbered(int first, int count = 16)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QString::number(first + i);
    return values;
}

QByteArray fileWithSet(const QByteArray &set, const QByteArray &values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fasr_input_settings><" + set + ">" + values + "</" + set
        + "></fasr_input_settings>\n";
}

// The "i" texts of a set, read straight from the file in file order.
QStringList valuesInFile(const QString &path, const QString &set)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QXmlStreamReader reader(&file);
    QStringList values;
    QStringList open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            open << reader.name().toString();
            if (open == QStringList{"fasr_input_settings", set, "i"}) {
                values << reader.readElementText(); // reads up to the end tag
                open.removeLast();
            }
        } else if (reader.isEndElement()) {
            open.removeLast();
        }
    }
    if (reader.hasError())
        return {QStringLiteral("<not well-formed>")};
    return values;
}

// Lowers the largest file this process may write, so that a write fails
// the way it does on a full disc.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
};

} // namespace

class PresetStoreTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString setFolder() const { return QDir(m_dir->path()).filePath(".set"); }

    void writeRaw(const QString &path, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(data), data.size());
    }

    static QByteArray readRaw(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

private slots:
    void initTestCase()
    {
        // A write past the file size limit fails instead of ending the test.
        std::signal(SIGXFSZ, SIG_IGN);
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        setConsoleDataFolderForTests(m_dir->path());
    }

    void cleanup()
    {
        setConsoleDataFolderForTests(QString());
        m_dir.reset();
    }

    void dataFolderRule()
    {
        QCOMPARE(consoleDataFolder(), m_dir->path());
        QCOMPARE(presetFilePath(), m_dir->path() + "/.set/ust_set.xml");

        // A program folder the console may write to holds the files itself.
        QTemporaryDir program;
        QCOMPARE(dataFolderFor(program.path()), QFileInfo(program.path()).absoluteFilePath());

        // Otherwise the user's application data folder, created on the way.
        QTemporaryDir home;
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const QString fallback = dataFolderFor(m_dir->path() + "/no-such-program-folder");
        if (oldDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", oldDataHome);
        QVERIFY2(fallback.startsWith(home.path() + '/'), qPrintable(fallback));
        QVERIFY(QFileInfo(fallback).isDir());

        // Without the test folder the rule applies to the program's folder.
        setConsoleDataFolderForTests(QString());
        QCOMPARE(consoleDataFolder(), dataFolderFor(QCoreApplication::applicationDirPath()));
    }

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
        QCOMPARE(valuesInFile(presetFilePath(), "itemp"), QStringList({"1", "2"}) + numbered(502, 14));
    }

    void otherSetsAndElementsAreKept()
    {
        writeRaw(presetFilePath(),
                 "<?xml version=\"1.0\"?>\n<fasr_input_settings>"
                 "<other kind=\"kept\"><i>5</i><x><y>z &amp; w</y></x></other>"
                 "<itemp><i>1</i><note>keep me</note><i>2</i></itemp>"
                 "<itemo><i>60</i><i>66</i></itemo>"
                 "</fasr_input_settings>");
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
        auto with = [&d](std::initializer_list<std::pair<int, QString>> changes) {
            QStringList list = d;
            for (const auto &[position, value] : changes)
                list[position] = value;
            return list;
        };
        QTest::newRow("three values") << QByteArray("<i>1</i><i>2</i><i>3</i>") << with({{0, "1"}, {1, "2"}, {2, "3"}});
        QTest::newRow("no values") << QByteArray() << d;
        QTest::newRow("more than sixteen")
            << QByteArray("<i>0</i><i>1</i><i>2</i><i>3</i><i>4</i><i>5</i><i>6</i><i>7</i><i>8</i><i>9</i>"
                          "<i>10</i><i>11</i><i>12</i><i>13</i><i>14</i><i>15</i><i>16</i>")
            << numbered(0);
        QTest::newRow("values that are not whole numbers")
            << QByteArray("<i>12a</i><i></i><i>-5</i><i>1e3</i><i>2,5</i><i> 250 </i><i>1234567890</i>"
                          "<i>123456789</i><i>٣</i><i>+7</i>")
            << with({{5, "250"}, {7, "123456789"}});
        QTest::newRow("other elements between") << QByteArray("<note>7</note><i>4</i><x/><i>8</i>")
                                                << with({{0, "4"}, {1, "8"}});
        QTest::newRow("markup inside a value") << QByteArray("<i><b>9</b></i><i>3</i>") << with({{1, "3"}});
    }

    void loadTakesWhatTheSetHas()
    {
        QFETCH(QByteArray, values);
        QFETCH(QStringList, expected);
        writeRaw(presetFilePath(), fileWithSet("itemp", values));
        QStringList loaded = numbered(900);
        QVERIFY(LoadPresets("itemp", loaded, 16));
        QCOMPARE(loaded, expected);
    }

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
        QTest::newRow("not well-formed") << QByteArray("<fasr_input_settings><itemp><i>1</i></itemp>") << "itemp";
        QTest::newRow("other root") << QByteArray("<settings><itemp><i>1</i></itemp></settings>") << "itemp";
        QTest::newRow("name is not an element name") << fileWithSet("itemp", "<i>1</i>") << "1 itemp";
    }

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
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe garbage", 13);
        QTest::newRow("two roots") << QByteArray("<fasr_input_settings/><fasr_input_settings/>");
        QTest::newRow("unknown entity") << QByteArray("<fasr_input_settings><itemp><i>&x;</i></itemp></fasr_input_settings>");
        QTest::newRow("other root") << QByteArray("<settings><itemp><i>1</i></itemp></settings>");
    }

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
            const FileSizeLimit limit(64);
            QVERIFY(limit.set());
            saved = SavePresets("itemp", numbered(7000), 16);
        }
        QVERIFY(!saved);
        QCOMPARE(readRaw(presetFilePath()), old);
        QCOMPARE(QDir(setFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"ust_set.xml"});
    }

    void saveRefuses_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("count");
        QTest::newRow("empty name") << "" << 16;
        QTest::newRow("name with a space") << "item p" << 16;
        QTest::newRow("name starting with a digit") << "1itemp" << 16;
        QTest::newRow("name with markup") << "a><b" << 16;
        QTest::newRow("more values asked than given") << "itemp" << 17;
        QTest::newRow("negative count") << "itemp" << -1;
    }

    void saveRefuses()
    {
        QFETCH(QString, set);
        QFETCH(int, count);
        QVERIFY(!SavePresets(set, numbered(10), count));
        QVERIFY(!QFileInfo::exists(presetFilePath()));
    }
};

QTEST_GUILESS_MAIN(PresetStoreTest)
#include "tst_preset_store.moc"
