// The import of an older Access base: the reader of mdb-export's CSV, and
// the run of the program itself through a stand-in script that records
// the arguments and environment it was given and prints what mdb-export
// would print.

#include "sensorbase/mdb_import.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vepe;

namespace {

// Checks the import from mdb-export at three depths: splitting CSV bytes into cells, turning cells
// into records, and running a program and reading what it prints. The first two feed literal bytes
// to the reader. The last one writes a shell script into a shared temporary folder, runs it in
// place of the real program, and then looks at the records, the error text or the arguments the
// script saved. Expected cells are built as quoted or plain, because that flag is what tells an
// empty text from a missing value.
CsvCell q(const QString &text)
{
    return CsvCell{text, true};
}
CsvCell p(const QString &text)
{
    return CsvCell{text, false};
}

// The header line of IndSense as mdb-export writes it.
const QByteArray kHeader = "Код,Var,Const,VarConst,Coment,Data,TempInt1,TempInt2,TempStr3\n";

} // namespace

// Test data columns travel through QVariant, so addColumn and QFETCH need both the row and the
// list of rows declared as metatypes.
Q_DECLARE_METATYPE(CsvRow)
Q_DECLARE_METATYPE(QList<CsvRow>)

class MdbImportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // A stand-in for mdb-export: writes its arguments (one a line) and
    // LC_ALL to args.txt, prints output.csv, and ends with status.
    QString standIn(const QByteArray &output, int status, const QByteArray &stderrText = {})
    {
        // Each call overwrites output.csv and the script from the call before, so a test must call
        // this right before it runs the program. An empty return means a file could not be opened.
        QFile csv(folder.filePath(QStringLiteral("output.csv")));
        if (!csv.open(QIODevice::WriteOnly))
            return {};
        csv.write(output);
        csv.close();
        const QString script = folder.filePath(QStringLiteral("mdb-export"));
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // Paths and stderrText are pasted between single quotes, so none of them may contain a
        // single quote. The loop over "$@" prints one line per argument, which shows where the
        // caller's argument boundaries were; the environment line is appended after them and so
        // comes last.
        file.write("#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                   + QFile::encodeName(folder.filePath(QStringLiteral("args.txt")))
                   + "'\n"
                     "printf 'LC_ALL=%s\\n' \"$LC_ALL\" >> '"
                   + QFile::encodeName(folder.filePath(QStringLiteral("args.txt")))
                   + "'\n"
                     "cat '"
                   + QFile::encodeName(csv.fileName()) + "'\n" + (stderrText.isEmpty() ? QByteArray() : "echo '" + stderrText + "' >&2\n")
                   + "exit " + QByteArray::number(status) + "\n");
        // Closing flushes the script to disk and gives up the write handle; Linux refuses to
        // execute a file that is still open for writing.
        file.close();
        // A newly written file has no execute permission, and without it the script could not be
        // started as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    void splitting_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QList<CsvRow>>("rows");
        QTest::newRow("plain") << QByteArray("a,b\n1,2\n")
                               << QList<CsvRow>{{p("a"), p("b")}, {p("1"), p("2")}};
        // The last record counts even when the input ends without a line break, and gives the same
        // two rows as the plain case.
        QTest::newRow("no final line break") << QByteArray("a,b\n1,2")
                                             << QList<CsvRow>{{p("a"), p("b")}, {p("1"), p("2")}};
        // The carriage return belongs to the line ending: the last cell is "2", not "2" with a
        // trailing \r.
        QTest::newRow("CRLF") << QByteArray("a,b\r\n1,2\r\n") << QList<CsvRow>{{p("a"), p("b")}, {p("1"), p("2")}};
        QTest::newRow("quoted with comma") << QByteArray("\"x,y\",2\n") << QList<CsvRow>{{q("x,y"), p("2")}};
        // Inside quotes a doubled quote stands for one, so "say ""hi""" reads as say "hi". The
        // second cell is just a pair of quotes, which is an empty text and not an escaped quote.
        QTest::newRow("doubled quotes") << QByteArray("\"say \"\"hi\"\"\",\"\"\n")
                                        << QList<CsvRow>{{q("say \"hi\""), q("")}};
        QTest::newRow("line break inside quotes") << QByteArray("\"one\ntwo\",3\n")
                                                  << QList<CsvRow>{{q("one\ntwo"), p("3")}};
        // Two commas make three cells, the one after the last comma included. The outer two are
        // unquoted and stand for NULL; the middle one is quoted and stands for an empty text.
        QTest::newRow("NULL and empty text") << QByteArray(",\"\",\n")
                                             << QList<CsvRow>{{p(""), q(""), p("")}};
        QTest::newRow("Cyrillic") << QByteArray("\"Датчик; №7\",1.5\n")
                                  << QList<CsvRow>{{q("Датчик; №7"), p("1.5")}};
        // No bytes give an empty list, not one row with one empty cell. The splitter accepts that;
        // the refusal of empty output comes later, from parse().
        QTest::newRow("nothing") << QByteArray() << QList<CsvRow>{};
    }
    void splitting()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QList<CsvRow>, rows);
        QString error;
        const std::optional<QList<CsvRow>> split = MdbImport::splitCsv(csv, &error);
        QVERIFY2(split, qPrintable(error));
        QCOMPARE(*split, rows);
    }

    // The quote opened before "open" swallows the comma and both line breaks up to the end of the
    // data. The splitter must report this and not return the swallowed text as a cell.
    void anUnclosedQuoteIsRefused()
    {
        QString error;
        QVERIFY(!MdbImport::splitCsv("\"open,1\n2,3\n", &error));
        QCOMPARE(error, QStringLiteral("Данные оборваны внутри текста в кавычках."));
    }

    void recordsOfTheOldBase()
    {
        // Three records: one with every value present, one with NULLs in all but the first column
        // and the comment, and one with an exponent, a negative number and a date without a time.
        const QByteArray csv = kHeader
                               + "1,12.05,10.5,0,\"Датчик 7; \"\"левый\"\"\",\"2021-03-04 10:11:12\",0,25.5,\"годен\"\n"
                                 "2,,,,\"\",,,,\n"
                                 "3,1.5e1,2,0,\"Датчик 7; \"\"левый\"\"\",\"2021-03-05\",-1,0,\"\"\n";
        QString error;
        const std::optional<QList<ForeignRecord>> records = MdbImport::parse(csv, &error);
        QVERIFY2(records, qPrintable(error));
        QCOMPARE(records->size(), 3);
        const ForeignRecord &first = records->at(0);
        QCOMPARE(first.var, QVariant(12.05));
        QCOMPARE(first.constant, QVariant(10.5));
        // A zero in the file is a value: it has to come out as 0.0 and not as missing, unlike the
        // empty cells of the second record.
        QCOMPARE(first.varConst, QVariant(0.0));
        QCOMPARE(first.comment, QStringLiteral("Датчик 7; \"левый\""));
        QCOMPARE(first.at.toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(10, 11, 12)));
        QCOMPARE(first.tempInt1, QVariant(0.0));
        QCOMPARE(first.tempInt2, QVariant(25.5));
        QCOMPARE(first.tempStr3, QStringLiteral("годен"));
        // NULLs of the old base stay missing.
        const ForeignRecord &second = records->at(1);
        QVERIFY(second.var.isNull());
        QVERIFY(second.at.isNull());
        QVERIFY(second.tempInt2.isNull());
        QCOMPARE(second.comment, QString());
        // A moment at midnight comes in the date-only form.
        QCOMPARE(records->at(2).at.toDateTime(), QDateTime(QDate(2021, 3, 5), QTime(0, 0)));
        QCOMPARE(records->at(2).var, QVariant(15.0));
    }

    // The columns are shuffled, "Код" is absent and an unknown "Extra" is present, yet parsing
    // succeeds. Values must therefore be located through the header and not by position, and
    // neither of these two differences is an error.
    void columnsAreFoundByName()
    {
        const QByteArray csv = "TempStr3,Data,Coment,Var,Const,VarConst,TempInt1,TempInt2,Extra\n"
                               "\"m\",\"2021-01-02 03:04:05\",\"c\",1,2,3,4,5,\"x\"\n";
        QString error;
        const std::optional<QList<ForeignRecord>> records = MdbImport::parse(csv, &error);
        QVERIFY2(records, qPrintable(error));
        QCOMPARE(records->size(), 1);
        QCOMPARE(records->at(0).tempStr3, QStringLiteral("m"));
        QCOMPARE(records->at(0).comment, QStringLiteral("c"));
        QCOMPARE(records->at(0).var, QVariant(1.0));
        QCOMPARE(records->at(0).tempInt2, QVariant(5.0));
    }

    void brokenOutputIsRefused_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing at all") << QByteArray()
                                        << "Программа mdb-export не выдала ни одной строки, даже заголовка.";
        QTest::newRow("a column missing") << QByteArray("Код,Var,Const,VarConst,Coment,Data,TempInt1,TempInt2\n")
                                          << "В таблице IndSense нет столбца TempStr3.";
        // The header names nine columns, so a line with three values is refused with both counts
        // in the message. Records are numbered from 1, without the header.
        QTest::newRow("too few values") << kHeader + "1,2,3\n" << "Запись 1: 3 значений вместо 9.";
        // A semicolon does not separate cells, so "1;5" reaches the number check as one cell.
        QTest::newRow("not a number") << kHeader + "1,1,2,3,\"c\",\"2021-01-01 00:00:00\",4,1;5,\"\"\n"
                                      << "Запись 1, столбец TempInt2: «1;5» не число.";
        // The quotes keep "1,5" together as one cell, so the count of nine holds and the failure
        // is about the number: a decimal comma is not accepted here, whatever the regional
        // notation.
        QTest::newRow("a number with a comma")
            << kHeader + "1,1,2,3,\"c\",\"2021-01-01 00:00:00\",4,\"1,5\",\"\"\n"
            << "Запись 1, столбец TempInt2: «1,5» не число.";
        QTest::newRow("not a date") << kHeader + "1,1,2,3,\"c\",\"03/04/21 10:11:12\",4,5,\"\"\n"
                                    << "Запись 1, столбец Data: «03/04/21 10:11:12» не дата.";
        // The first record is good, its empty date included, but one bad value in the second
        // refuses the whole output; no partial list is returned.
        QTest::newRow("second record") << kHeader + "1,1,2,3,\"c\",,4,5,\"\"\n2,x,2,3,\"c\",,4,5,\"\"\n"
                                       << "Запись 2, столбец Var: «x» не число.";
    }
    void brokenOutputIsRefused()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!MdbImport::parse(csv, &error));
        QCOMPARE(error, message);
    }

    void theProgramGetsAnArgumentList()
    {
        const QString script = standIn(kHeader + "1,2.5,1,0,\"c\",\"2022-02-02 02:02:02\",0,0,\"\"\n", 0);
        QVERIFY(!script.isEmpty());
        // A name a shell would take apart.
        const QString mdb = folder.filePath(QStringLiteral("old base; $(touch x) 'q'.mdb"));
        QString error;
        const std::optional<QList<ForeignRecord>> records = MdbImport::read(script, mdb, &error);
        QVERIFY2(records, qPrintable(error));
        QCOMPARE(records->size(), 1);
        QCOMPARE(records->at(0).var, QVariant(2.5));
        QFile args(folder.filePath(QStringLiteral("args.txt")));
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The script ends every line with a line break, so splitting leaves an empty last part,
        // which is dropped.
        const QStringList lines = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The file name must come back as one unchanged element between the date options and the
        // table name. The two formats are the ones parse() is tested with, and LC_ALL is last
        // because the script appends it.
        QCOMPARE(lines, QStringList({QStringLiteral("--date-format"), QStringLiteral("%Y-%m-%d"),
                                     QStringLiteral("--datetime-format"), QStringLiteral("%Y-%m-%d %H:%M:%S"), mdb,
                                     QStringLiteral("IndSense"), QStringLiteral("LC_ALL=C.UTF-8")}));
        // A shell expanding the name would have run "touch x" and left a file in the working
        // directory.
        QVERIFY(!QFile::exists(QStringLiteral("x")));
    }

    // With exit status 1 the message names the table and the file and ends with what the program
    // wrote to stderr, without the line break that echo adds.
    void aFailingProgramIsReported()
    {
        const QString script = standIn(QByteArray(), 1, "File not found");
        QString error;
        QVERIFY(!MdbImport::read(script, QStringLiteral("/nowhere/ControlValue.mdb"), &error));
        QCOMPARE(error, QStringLiteral("Программа mdb-export не смогла прочитать таблицу IndSense из файла\n"
                                       "/nowhere/ControlValue.mdb\nFile not found"));
    }

    // Here the program ends with status 0 but its table lacks columns. read() puts the file name
    // in front of the message from parse(), which names the first missing column, Const.
    void unreadableOutputIsReported()
    {
        const QString script = standIn("Код,Var\n1,2\n", 0);
        QString error;
        QVERIFY(!MdbImport::read(script, QStringLiteral("/old/ControlValue.mdb"), &error));
        QCOMPARE(error, QStringLiteral("Файл\n/old/ControlValue.mdb\nне удалось прочитать: "
                                       "В таблице IndSense нет столбца Const."));
    }

    void aMissingProgramIsReported()
    {
        QString error;
        QVERIFY(!MdbImport::read(folder.filePath(QStringLiteral("no-such-program")), QStringLiteral("/a.mdb"), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Программа ")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("не запустилась")), qPrintable(error));
    }

    void whatToInstall()
    {
        QVERIFY(MdbImport::installHint().contains(QStringLiteral("sudo apt install mdbtools")));
        // PATH belongs to the whole process, so its value is kept and put back after the last
        // check.
        const QByteArray path = qgetenv("PATH");
        // The script left by earlier tests lies in the folder itself, so the search is pointed at
        // a subfolder that does not exist.
        qputenv("PATH", QFile::encodeName(folder.filePath(QStringLiteral("empty-bin"))));
        QCOMPARE(MdbImport::findProgram(), QString());
        qputenv("PATH", QFile::encodeName(folder.path()));
        standIn(kHeader, 0);
        QCOMPARE(MdbImport::findProgram(), folder.filePath(QStringLiteral("mdb-export")));
        qputenv("PATH", path);
    }
};

QTEST_GUILESS_MAIN(MdbImportTest)
#include "tst_mdb_import.moc"
