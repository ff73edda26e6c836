// The export of the grid's rows: the .xlsx is unpacked (unzip -p) and its
// sheet read back cell by cell; the CSV compared byte for byte; progress,
// stopping and failures; an export killed half-way in a child process.

#include "base/atomic_file.h"
#include "sensorbase/grid_export.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <cstring>

using namespace vepe;

namespace {

const QDateTime kMoment(QDate(2024, 3, 5), QTime(14, 3, 7));

// A listing as the base gives it: typed values, one NULL.
BaseTable records()
{
    BaseTable table;
    table.columns = QStringList{QStringLiteral("Код"),    QStringLiteral("Var"),      QStringLiteral("Const"),
                                QStringLiteral("VarConst"), QStringLiteral("Coment"), QStringLiteral("Data"),
                                QStringLiteral("TempInt1"), QStringLiteral("TempInt2"), QStringLiteral("TempStr3")};
    table.rows << QVariantList{qlonglong(1), 12.05,      10.5, 1.148, QStringLiteral("Датчик 7"), kMoment, 20.5, -3.0,
                               QStringLiteral("годен")};
    table.rows << QVariantList{qlonglong(2),
                               0.07,
                               QVariant(),
                               0.0,
                               QStringLiteral("O'Brien \"7\"; a,b"),
                               kMoment.addSecs(90),
                               1e-6,
                               123456789.0,
                               QStringLiteral("строка 1\nстрока 2")};
    return table;
}

class Progress : public ExportProgress
{
public:
    int total = -1;
    QList<int> steps;
    int stopAfter = -1;
    void exportStarted(int rows) override { total = rows; }
    bool exportAdvanced(int rowsDone) override
    {
        steps << rowsDone;
        // False asks the export to stop. With stopAfter = 1 the first report already does so,
        // since 1 < 1 is false; the default of -1 lets it run to the end.
        return stopAfter < 0 || rowsDone < stopAfter;
    }
};

QByteArray unzipped(const QString &archive, const QString &member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    // A failure, such as a member the archive does not have, gives an empty array. The readers
    // then find no cells, and the test fails on its own comparison.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// One cell of the sheet: its text (shared string resolved) or number,
// and its style index.
struct Cell
{
    QString type;
    QString value;
    int style = 0;
};

struct Sheet
{
    // Keyed by reference, such as "B2". The map keeps its keys sorted, which the test of the empty
    // listing relies on.
    QMap<QString, Cell> cells;
    QStringList strings;
    QStringList cellFormats; // format code of each cell style
};

// Reads the shared strings before the cells, because a string cell holds only an index into them.
// A part that is absent or broken leaves its share of the result empty.
Sheet readSheet(const QString &path)
{
    Sheet sheet;
    {
        QXmlStreamReader xml(unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && inItem) {
                // Text with mixed formatting is split over several "t" elements, so the pieces are
                // joined until the item ends.
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                sheet.strings << current;
                inItem = false;
            }
        }
    }
    {
        QXmlStreamReader xml(unzipped(path, QStringLiteral("xl/styles.xml")));
        QMap<int, QString> formats;
        // Only the "xf" elements inside "cellXfs" are counted. Other lists in the styles use the
        // same element name, and taking them in would shift the indexes that the cells refer to.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                               xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (xml.isStartElement() && xml.name() == QLatin1String("xf") && inCellXfs)
                sheet.cellFormats << formats.value(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        }
    }
    QXmlStreamReader xml(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("c"))
            continue;
        const QString ref = xml.attributes().value(QLatin1String("r")).toString();
        Cell cell;
        // A cell without the attribute is a number, so an empty type means "number" in the tests
        // below.
        cell.type = xml.attributes().value(QLatin1String("t")).toString();
        cell.style = xml.attributes().value(QLatin1String("s")).toInt();
        // Walks to the end of this cell. An inline string has its text in a "t" deeper down, hence
        // the two accepted names; the atEnd() test ends the loop when the XML breaks off.
        while (!(xml.isEndElement() && xml.name() == QLatin1String("c")) && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")))
                cell.value = xml.readElementText();
        }
        // A string cell, shared (an index into the table) or written inline.
        if (cell.type == QLatin1String("s"))
            cell.value = sheet.strings.value(cell.value.toInt());
        else if (cell.type == QLatin1String("inlineStr"))
            cell.type = QStringLiteral("s");
        // A cell element without a value is recorded too, so a reference missing from the map
        // means that the sheet has no element for it at all.
        sheet.cells.insert(ref, cell);
    }
    return sheet;
}

// The spreadsheet's day number of a moment.
double serialOf(const QDateTime &at)
{
    // The whole part counts days from 30 December 1899 and the fraction is the share of the day
    // gone by. For kMoment that is 45356 days and 50587 / 86400, about 45356.5854977.
    return QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0;
}

const char kChildSwitch[] = "--export-and-die";

// Many rows: the book takes a while to build and some hundred kilobytes.
BaseTable manyRecords()
{
    // The two records and 20000 copies of the first make 20002 rows.
    BaseTable table = records();
    const QVariantList first = table.rows.first();
    for (int i = 0; i < 20000; ++i)
        table.rows << first;
    return table;
}

// Dies by SIGKILL once half the rows are in the book.
class KilledHalfWay : public ExportProgress
{
public:
    int total = 0;
    void exportStarted(int rows) override { total = rows; }
    bool exportAdvanced(int rowsDone) override
    {
        // With 20002 rows this fires at the first report of 10001 or more. SIGKILL cannot be
        // caught, so no destructor gets to tidy up the export's files.
        if (rowsDone >= total / 2)
            ::raise(SIGKILL);
        return true;
    }
};

// The child process of the killed-export test: exports to argv[2] and dies
// on the way, as argv[3] says: "rows" by SIGKILL while the rows are added,
// "writing" by SIGXFSZ while the book is written out (its files limited to
// 64 KB).
int exportInChild(int argc, char **argv)
{
    // The four are the program, the switch, the target path and the way to die. The codes returned
    // here are all normal exits, which the parent tells apart from the death by signal it expects.
    if (argc != 4)
        return 2;
    QCoreApplication app(argc, argv);
    const rlimit noCore{0, 0};
    // SIGXFSZ dumps core by default; a limit of zero keeps a core file from being left behind.
    setrlimit(RLIMIT_CORE, &noCore);
    KilledHalfWay killer;
    ExportProgress *progress = nullptr;
    if (std::strcmp(argv[3], "rows") == 0) {
        progress = &killer;
    } else {
        // The book is larger than these 65536 bytes, so the limit is met while it is being
        // written. Progress stays null on this path, which lets all the rows be added first.
        const rlimit size{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 4;
        // An ignored signal stays ignored across exec, and the write would then merely fail with
        // an error. The default action makes sure that the process dies.
        std::signal(SIGXFSZ, SIG_DFL);
    }
    QString error;
    GridExport::write(manyRecords(), QString::fromLocal8Bit(argv[2]), ExportFormat::Xlsx, progress, &error);
    return 1; // it should not have come back
}

} // namespace

// Most tests write into the one shared folder under file names of their own; the killed export has
// a folder to itself because it lists everything left there.
class GridExportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(),
                 "unzip is needed to read the .xlsx back (scripts/install-deps.sh installs it)");
    }

    void formatFollowsTheName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("csv");
        QTest::newRow("xlsx") << "/x/Export.xlsx" << false;
        QTest::newRow("csv") << "/x/Export.csv" << true;
        QTest::newRow("CSV capitals") << "/x/EXPORT.CSV" << true;
        // Anything that is not .csv, in capitals or not, becomes a workbook, including a name
        // without a suffix.
        QTest::newRow("no suffix") << "/x/Export" << false;
    }
    void formatFollowsTheName()
    {
        QFETCH(QString, path);
        QFETCH(bool, csv);
        QCOMPARE(GridExport::formatFor(path) == ExportFormat::Csv, csv);
    }

    void xlsxHoldsTitlesNumbersAndDates_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        // The header row has the captions an engineer reads, not the base's names.
        QTest::newRow("title A1") << "A1" << "s" << "№";
        QTest::newRow("title E1") << "E1" << "s" << "Комментарий";
        QTest::newRow("title I1") << "I1" << "s" << "Пометка";
        // An empty type says that the cell must be a number and not text that looks like one.
        QTest::newRow("key") << "A2" << "" << "1";
        QTest::newRow("Var") << "B2" << "" << "12.05";
        QTest::newRow("Const") << "C2" << "" << "10.5";
        QTest::newRow("VarConst") << "D2" << "" << "1.148";
        QTest::newRow("comment") << "E2" << "s" << "Датчик 7";
        QTest::newRow("TempInt2") << "H2" << "" << "-3";
        QTest::newRow("mark") << "I2" << "s" << "годен";
        QTest::newRow("small number") << "G3" << "" << "9.9999999999999995E-7";
        QTest::newRow("large number") << "H3" << "" << "123456789";
        QTest::newRow("quotes, semicolon, comma") << "E3" << "s" << "O'Brien \"7\"; a,b";
        QTest::newRow("two lines") << "I3" << "s" << "строка 1\nстрока 2";
    }
    void xlsxHoldsTitlesNumbersAndDates()
    {
        QFETCH(QString, cell);
        QFETCH(QString, type);
        QFETCH(QString, value);
        const QString path = folder.filePath(QStringLiteral("cells.xlsx"));
        QString error;
        // Runs once for each data row, writing the book anew over the previous one.
        QVERIFY2(GridExport::write(records(), path, ExportFormat::Xlsx, nullptr, &error), qPrintable(error));
        const Sheet sheet = readSheet(path);
        QVERIFY2(sheet.cells.contains(cell), qPrintable(cell));
        QCOMPARE(sheet.cells[cell].type, type);
        if (type.isEmpty())
            QCOMPARE(sheet.cells[cell].value.toDouble(), value.toDouble());
        else
            QCOMPARE(sheet.cells[cell].value, value);
    }

    void xlsxDatesAreDates()
    {
        const QString path = folder.filePath(QStringLiteral("dates.xlsx"));
        QString error;
        QVERIFY2(GridExport::write(records(), path, ExportFormat::Xlsx, nullptr, &error), qPrintable(error));
        const Sheet sheet = readSheet(path);
        // F2 and F3 are the "Data" column of the two records, the second 90 seconds later at
        // 14:04:37.
        for (const auto &[ref, at] : {std::pair{QStringLiteral("F2"), kMoment}, {QStringLiteral("F3"), kMoment.addSecs(90)}}) {
            const Cell cell = sheet.cells.value(ref);
            QCOMPARE(cell.type, QString()); // a number ...
            // 1e-8 of a day is a little under a millisecond, so a time that is off by one second,
            // about 1.2e-5, fails.
            QVERIFY(qAbs(cell.value.toDouble() - serialOf(at)) < 1e-8);
            // ... shown through a date format.
            QCOMPARE(sheet.cellFormats.value(cell.style), QStringLiteral("dd.mm.yyyy hh:mm:ss"));
        }
        // A NULL leaves its cell empty; the title row stays when scrolling.
        QVERIFY(!sheet.cells.contains(QStringLiteral("C3")));
        // Looked for in the raw XML, since readSheet() keeps only the cells.
        QVERIFY(unzipped(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("state=\"frozen\""));
    }

    void csvIsExact()
    {
        // Unlike the workbook, the CSV keeps the base's own column names. Numbers have a decimal
        // point and no padding, the NULL is nothing between two commas, and fields with commas,
        // quotes or line breaks are quoted with inner quotes doubled.
        const QByteArray expected =
            "Код,Var,Const,VarConst,Coment,Data,TempInt1,TempInt2,TempStr3\n"
            "1,12.05,10.5,1.148,Датчик 7,2024-03-05 14:03:07,20.5,-3,годен\n"
            "2,0.07,,0,\"O'Brien \"\"7\"\"; a,b\",2024-03-05 14:04:37,1e-06,123456789,\"строка 1\nстрока 2\"\n";
        QCOMPARE(GridExport::csv(records()), expected);
        const QString path = folder.filePath(QStringLiteral("Export.csv"));
        QString error;
        // The file must hold the same bytes as csv() returns, with nothing added in front or
        // behind.
        QVERIFY2(GridExport::write(records(), path, ExportFormat::Csv, nullptr, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
    }

    void progressCountsEveryRow_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("xlsx") << int(ExportFormat::Xlsx);
        QTest::newRow("csv") << int(ExportFormat::Csv);
    }
    void progressCountsEveryRow()
    {
        QFETCH(int, format);
        BaseTable many = records();
        for (int i = 0; i < 500; ++i)
            many.rows << many.rows[i % 2];
        Progress progress;
        QString error;
        const QString path = folder.filePath(QStringLiteral("many.out"));
        QVERIFY2(GridExport::write(many, path, ExportFormat(format), &progress, &error), qPrintable(error));
        QCOMPARE(progress.total, 502);
        QVERIFY(!progress.steps.isEmpty());
        // Reports may skip rows, but they must not go backwards and the last has to name the full
        // count.
        QCOMPARE(progress.steps.last(), 502);
        QVERIFY(std::is_sorted(progress.steps.begin(), progress.steps.end()));
    }

    void stoppingLeavesTheOldFile_data() { progressCountsEveryRow_data(); }
    void stoppingLeavesTheOldFile()
    {
        QFETCH(int, format);
        const QString path = folder.filePath(QStringLiteral("kept.out"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        Progress progress;
        // Stops at the first report, whether that comes after one row or after both.
        progress.stopAfter = 1;
        QString error;
        QVERIFY(!GridExport::write(records(), path, ExportFormat(format), &progress, &error));
        QCOMPARE(error, QStringLiteral("Экспорт прерван; файл не записан."));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // A stopped export must not touch the target; writing straight into it would have lost
        // these contents.
        QCOMPARE(kept.readAll(), QByteArray("old contents"));
    }

    void anUnwritableTargetIsReported_data() { progressCountsEveryRow_data(); }
    void anUnwritableTargetIsReported()
    {
        QFETCH(int, format);
        // A missing folder fails for root as well, which a folder without write permission would
        // not.
        const QString path = folder.filePath(QStringLiteral("no/such/folder/Export.out"));
        QString error;
        QVERIFY(!GridExport::write(records(), path, ExportFormat(format), nullptr, &error));
        // The message is a fixed first line, then details that must name the file.
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось записать файл\n")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("Export.out")), qPrintable(error));
    }

    // A killed export leaves nothing in the system's temporary folder; its
    // file beside the target is removed by the next export there.
    void killedExportLeavesNoScratch_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("killed while the rows are added") << "rows";
        QTest::newRow("killed while the book is written") << "writing";
    }

    void killedExportLeavesNoScratch()
    {
        QFETCH(QString, when);
        QTemporaryDir target;
        // Becomes the child's TMPDIR, so that anything it puts in the system's temporary folder
        // can be seen here and nowhere else.
        QTemporaryDir systemTemporary;
        const QString path = target.filePath(QStringLiteral("Обмеры.xlsx"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("last week's export");
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), systemTemporary.path());
        child.setProcessEnvironment(environment);
        // Starts this same program again; main() sees the switch and exports instead of running
        // the tests.
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildSwitch), path, when});
        QVERIFY(child.waitForFinished(120000));
        // CrashExit means that a signal ended the child. Had the export finished or the setup
        // failed, it would have returned a code and this would fail.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QCOMPARE(QDir(systemTemporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("last week's export"));
        kept.close();
        // Hidden files are listed as well, so that a leftover whose name begins with a dot cannot
        // go unnoticed.
        QStringList left = QDir(target.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeOne(QStringLiteral("Обмеры.xlsx"));
        // Exactly one file may remain beside the target. Finding it also shows that the child died
        // in the middle of the export and not before it began.
        QCOMPARE(left.size(), 1);
        QVERIFY2(isTemporaryFileName(left.first()) && left.first().startsWith(QStringLiteral("Обмеры.xlsx.")),
                 qPrintable(left.first()));

        // Later, the next export into the folder finds it.
        QFile stale(target.filePath(left.first()));
        // setFileTime() works only on an open file.
        QVERIFY(stale.open(QIODevice::ReadWrite));
        // Set back to twice the age at which a leftover counts as stale, so the test need not wait
        // for it. A younger file could belong to an export still running.
        QVERIFY(stale.setFileTime(QDateTime::currentDateTime().addSecs(-2 * kStaleTemporaryAge.count()),
                                  QFileDevice::FileModificationTime));
        stale.close();
        QString error;
        QVERIFY2(GridExport::write(records(), path, ExportFormat::Xlsx, nullptr, &error), qPrintable(error));
        // The single name shows both that the stale file is gone and that the new export left none
        // of its own; the cell below shows that the old contents were replaced.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Обмеры.xlsx")});
        QCOMPARE(readSheet(path).cells.value(QStringLiteral("E2")).value, QStringLiteral("Датчик 7"));
    }

    void anEmptyListingHasItsTitles()
    {
        BaseTable empty;
        empty.columns = QStringList{QStringLiteral("Coment"), QStringLiteral("Data")};
        const QString path = folder.filePath(QStringLiteral("empty.xlsx"));
        QString error;
        QVERIFY2(GridExport::write(empty, path, ExportFormat::Xlsx, nullptr, &error), qPrintable(error));
        const Sheet sheet = readSheet(path);
        // Only the title row exists, and the CSV likewise is its header line with the closing line
        // break.
        QCOMPARE(sheet.cells.keys(), QStringList({QStringLiteral("A1"), QStringLiteral("B1")}));
        QCOMPARE(GridExport::csv(empty), QByteArray("Coment,Data\n"));
    }
};

int main(int argc, char **argv)
{
    // Has to come before the application object and qExec(): exportInChild() creates its own
    // QCoreApplication, of which a process may have one, and the test runner would not know the
    // switch.
    if (argc > 1 && std::strcmp(argv[1], kChildSwitch) == 0)
        return exportInChild(argc, argv);
    QCoreApplication app(argc, argv);
    GridExportTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_grid_export.moc"
