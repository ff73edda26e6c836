// The measurement base against a real SQLite file in a temporary folder and
// against a real PostgreSQL server that the test starts: every case runs on
// both. Without the PostgreSQL programs the server's rows are skipped.

#include "postgres_server.h"
#include "sensorbase/sensor_base.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vepe;
using namespace vepe::test;

namespace {

// Runs one set of cases over two database backends, using records with known values and moments. A
// server is started once for the whole run and shared, while each case gets its own temporary
// folder and its own base object. Data-driven cases take the backend from their row, open an empty
// base on it through a common macro, and then add, rename, delete and read back through the class
// under test. Server cases share one table, which is dropped before each fresh opening, so they
// must run one after another. Later cases break connections on purpose, and the last one confirms
// that the server survived.
enum class Backend { SQLite, PostgreSQL };

// The 123 milliseconds are deliberate: a backend that stored whole seconds would fail the
// comparison of the date that was read back.
const QDateTime kStart(QDate(2024, 3, 5), QTime(14, 3, 7, 123));

// Moments are offsets from kStart in minutes, so a test sets the order of its records through this
// argument, whatever order it adds them in. The var argument doubles as a label by which varsOf()
// recognizes a record.
Measurement measurement(const QString &comment, int minutes, double var = 12.05, const QString &mark = {})
{
    Measurement m;
    m.var = var;
    m.constant = 10.5;
    m.varConst = 1.148;
    m.comment = comment;
    m.at = kStart.addSecs(60 * minutes);
    m.tempInt1 = 20.5;
    m.tempInt2 = -3.0;
    m.tempStr3 = mark;
    return m;
}

// The comments of a group list, in its order.
QStringList commentsOf(const BaseTable &table)
{
    QStringList comments;
    // The same column constant works on the group list, where Coment is first, and on the record
    // list, where it is fifth.
    for (int row = 0; row < table.rows.size(); ++row)
        comments << table.value(row, column::kComment).toString();
    return comments;
}

QList<double> varsOf(const BaseTable &table)
{
    QList<double> vars;
    for (int row = 0; row < table.rows.size(); ++row)
        vars << table.value(row, column::kVar).toDouble();
    return vars;
}

} // namespace

Q_DECLARE_METATYPE(Backend)

class SensorBaseTest : public QObject
{
    Q_OBJECT

    PostgresServer server;
    // Empty while the server can be used; otherwise the reason, which is shown as the skip message
    // of every server case.
    QString serverProblem;
    // Made anew before each test function or data row and deleted after it, which is what makes
    // the SQLite base fresh each time.
    std::unique_ptr<QTemporaryDir> folder;
    // Null until openFresh() gets as far as creating it. With a server it stays null when dropping
    // the table fails, so error reporting has to check it first.
    std::unique_ptr<SensorBase> base;

    void addBackendRows()
    {
        QTest::addColumn<Backend>("backend");
        QTest::newRow("SQLite") << Backend::SQLite;
        QTest::newRow("PostgreSQL") << Backend::PostgreSQL;
    }

    // For SQLite this names a folder that does not exist yet, so opening has to create it. It
    // needs the temporary folder made by init().
    BaseLocation locationFor(Backend backend) const
    {
        if (backend == Backend::PostgreSQL)
            return server.location();
        BaseLocation location;
        location.folder = folder->filePath(QStringLiteral("BASE"));
        return location;
    }

    // Drops the server's table, so that every case starts from no table.
    bool dropServerTable()
    {
        const QString connection = QStringLiteral("drop");
        bool dropped = false;
        {
            // The inner block ends the life of the database handle and its queries before
            // removeDatabase(); Qt warns and leaves the connection in use if a copy still exists.
            // The driver is used directly, so the cleanup does not depend on the class under test.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
            const BaseLocation location = server.location();
            db.setHostName(location.host);
            db.setPort(location.port);
            db.setUserName(location.user);
            db.setDatabaseName(location.database);
            // The steps stop at the first failure. Raising the message level silences the notice
            // PostgreSQL sends when there is no table to drop. The quotes around IndSense matter,
            // because PostgreSQL folds unquoted names to lower case.
            dropped = db.open() && QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"))
                      && QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS \"IndSense\""));
        }
        QSqlDatabase::removeDatabase(connection);
        return dropped;
    }

    // A fresh, empty base on backend; skips the server's rows without a server.
    bool openFresh(Backend backend)
    {
        if (backend == Backend::PostgreSQL) {
            if (!serverProblem.isEmpty())
                return false;
            // The table has to go before the new base is opened, because opening creates it again,
            // empty.
            if (!dropServerTable())
                return false;
        }
        base = std::make_unique<SensorBase>();
        return base->open(locationFor(backend));
    }

private slots:
    void initTestCase()
    {
        // Missing programs are a reason to skip, not to fail. If they are installed and the server
        // still does not start, that is a real failure and ends the run here.
        if (PostgresServer::binariesFolder().isEmpty()) {
            serverProblem = QStringLiteral("the PostgreSQL server programs are not installed (package postgresql)");
            return;
        }
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
    }

    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
    }

    // QtTest calls this after each case, also after a failed or skipped one. The base goes first,
    // so that the SQLite file is no longer in use when its folder is deleted.
    void cleanup()
    {
        base.reset();
        folder.reset();
    }

    void cleanupTestCase()
    {
        server.stop();
    }

// A macro and not a function, because QSKIP and QVERIFY2 work by returning from the function they
// stand in; inside a helper they would leave the helper and the test would run on. The do/while
// makes it one statement that takes a semicolon.
#define OPEN_FRESH(backend)                                                                                            \
    do {                                                                                                               \
        if ((backend) == Backend::PostgreSQL && !serverProblem.isEmpty())                                             \
            QSKIP(qPrintable(serverProblem));                                                                          \
        QVERIFY2(openFresh(backend), qPrintable(base ? base->errorText() : QStringLiteral("no server")));            \
    } while (false)

    // QtTest pairs a slot with the one of the same name plus _data and runs the test once per row,
    // so this line is what puts the case on both backends.
    void createsTheBaseAndItsTable_data() { addBackendRows(); }
    void createsTheBaseAndItsTable()
    {
        QFETCH(Backend, backend);
        // The folder must be absent beforehand, or the check after opening would not prove that
        // open() created it.
        if (backend == Backend::SQLite)
            QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("BASE"))));
        OPEN_FRESH(backend);
        if (backend == Backend::SQLite)
            QVERIFY(QFile::exists(folder->filePath(QStringLiteral("BASE/ControlValue.sqlite"))));
        QCOMPARE(base->statusText(), QStringLiteral("База данных: подключена"));
        // An empty comment is an ordinary group name here. On a new base it gives a table with all
        // its columns and no rows, which is different from a failed query, where the optional is
        // empty.
        const std::optional<BaseTable> records = base->records(QString());
        QVERIFY2(records, qPrintable(base->errorText()));
        QCOMPARE(records->columns, QStringList({QStringLiteral("Код"), QStringLiteral("Var"), QStringLiteral("Const"),
                                                QStringLiteral("VarConst"), QStringLiteral("Coment"),
                                                QStringLiteral("Data"), QStringLiteral("TempInt1"),
                                                QStringLiteral("TempInt2"), QStringLiteral("TempStr3")}));
        QCOMPARE(records->rows.size(), 0);

        // Opening again keeps what is there.
        QVERIFY(base->add(measurement(QStringLiteral("A"), 0)));
        // The second object opens while the first is still connected. It must find the existing
        // table and leave the record just added in place.
        SensorBase again;
        QVERIFY2(again.open(locationFor(backend)), qPrintable(again.errorText()));
        QCOMPARE(again.records(QStringLiteral("A"))->rows.size(), 1);
    }

    void addStoresEveryValue_data() { addBackendRows(); }
    void addStoresEveryValue()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        const Measurement m = measurement(QStringLiteral("Датчик 7"), 0, 12.05, QStringLiteral("годен"));
        QVERIFY2(base->add(m), qPrintable(base->errorText()));
        const std::optional<BaseTable> records = base->records(QStringLiteral("Датчик 7"));
        QVERIFY(records);
        QCOMPARE(records->rows.size(), 1);
        // The key is assigned by the database, so the test can ask for a positive number and not
        // for a particular one.
        QVERIFY(records->value(0, column::kId).toLongLong() > 0);
        QCOMPARE(records->value(0, column::kVar), QVariant(12.05));
        QCOMPARE(records->value(0, column::kConst), QVariant(10.5));
        QCOMPARE(records->value(0, column::kVarConst), QVariant(1.148));
        QCOMPARE(records->value(0, column::kComment), QVariant(QStringLiteral("Датчик 7")));
        // Compared to the millisecond, which both the SQLite form and the server's timestamp have
        // to preserve.
        QCOMPARE(records->value(0, column::kDate).toDateTime(), kStart);
        QCOMPARE(records->value(0, column::kTempInt1), QVariant(20.5));
        QCOMPARE(records->value(0, column::kTempInt2), QVariant(-3.0));
        QCOMPARE(records->value(0, column::kTempStr3), QVariant(QStringLiteral("годен")));
    }

    void groupListHasEachCommentWithItsEarliestMoment_data() { addBackendRows(); }
    void groupListHasEachCommentWithItsEarliestMoment()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        // The records go in out of order in both comment and time, so neither the sorting nor the
        // earliest moment can come out right just from the order of insertion.
        QVERIFY(base->add(measurement(QStringLiteral("B"), 5)));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 9)));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 2)));
        QVERIFY(base->add(measurement(QString(), 7)));
        QVERIFY(base->add(measurement(QStringLiteral("B"), 1)));
        const std::optional<BaseTable> groups = base->groups();
        QVERIFY2(groups, qPrintable(base->errorText()));
        QCOMPARE(groups->columns, QStringList({QStringLiteral("Coment"), QStringLiteral("Data")}));
        // An empty comment is a group of its own.
        QCOMPARE(commentsOf(*groups), QStringList({QString(), QStringLiteral("A"), QStringLiteral("B")}));
        // The expected moments are 7, 2 and 1 minutes after the start, which runs backwards: the
        // list is sorted by comment, not by date. For A the earlier of 9 and 2 is taken, for B the
        // earlier of 5 and 1.
        QCOMPARE(groups->value(0, column::kDate).toDateTime(), kStart.addSecs(7 * 60));
        QCOMPARE(groups->value(1, column::kDate).toDateTime(), kStart.addSecs(2 * 60));
        QCOMPARE(groups->value(2, column::kDate).toDateTime(), kStart.addSecs(1 * 60));
        // Asking for the empty comment returns the one record without a comment, not all five.
        QCOMPARE(base->records(QString())->rows.size(), 1);
    }

    void recordsOfAGroupAreOldestFirst_data() { addBackendRows(); }
    void recordsOfAGroupAreOldestFirst()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        // Var numbers the A records by time, while they are added as 3, 1, 2; reading back 1, 2, 3
        // shows that the sorting is by moment. The B record is the oldest of all and must not show
        // up among them.
        QVERIFY(base->add(measurement(QStringLiteral("A"), 30, 3.0)));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 10, 1.0)));
        QVERIFY(base->add(measurement(QStringLiteral("B"), 0, 9.0)));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 20, 2.0)));
        QCOMPARE(varsOf(*base->records(QStringLiteral("A"))), QList<double>({1.0, 2.0, 3.0}));
        QCOMPARE(varsOf(*base->records(QStringLiteral("B"))), QList<double>({9.0}));
        // An unknown group gives an empty table and no error, so the optional can be dereferenced.
        QCOMPARE(base->records(QStringLiteral("C"))->rows.size(), 0);
    }

    void renameToAnExistingCommentMergesTheGroups_data() { addBackendRows(); }
    void renameToAnExistingCommentMergesTheGroups()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        QVERIFY(base->add(measurement(QStringLiteral("A"), 0, 1.0, QStringLiteral("a1"))));
        QVERIFY(base->add(measurement(QStringLiteral("B"), 1, 2.0, QStringLiteral("b1"))));
        QVERIFY(base->add(measurement(QStringLiteral("B"), 2, 3.0, QStringLiteral("b2"))));
        QVERIFY(base->add(measurement(QStringLiteral("C"), 3, 4.0)));
        // The arguments are the old comment, the new comment and the new mark. The name A is
        // already taken, and that is no error: the records of B simply join it.
        QVERIFY2(base->renameGroup(QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("новая")),
                 qPrintable(base->errorText()));
        QCOMPARE(commentsOf(*base->groups()), QStringList({QStringLiteral("A"), QStringLiteral("C")}));
        const BaseTable merged = *base->records(QStringLiteral("A"));
        // After the merge the records are still in order of time. A had the earliest moment, so
        // its own record is row 0 and the two renamed ones follow.
        QCOMPARE(varsOf(merged), QList<double>({1.0, 2.0, 3.0}));
        // The renamed records take the new mark; the group it joined keeps its own.
        QCOMPARE(merged.value(0, column::kTempStr3).toString(), QStringLiteral("a1"));
        QCOMPARE(merged.value(1, column::kTempStr3).toString(), QStringLiteral("новая"));
        QCOMPARE(merged.value(2, column::kTempStr3).toString(), QStringLiteral("новая"));

        // A plain rename.
        QVERIFY(base->renameGroup(QStringLiteral("C"), QStringLiteral("D"), QString()));
        QCOMPARE(commentsOf(*base->groups()), QStringList({QStringLiteral("A"), QStringLiteral("D")}));
    }

    void deleteRemovesOneRecord_data() { addBackendRows(); }
    void deleteRemovesOneRecord()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        QVERIFY(base->add(measurement(QStringLiteral("A"), 0, 1.0)));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 1, 2.0)));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 2, 3.0)));
        // Records come oldest first, so row 1 is the one with Var 2.0. Its key has to be read
        // back, because add() is used here without returning one.
        const qint64 middle = base->records(QStringLiteral("A"))->value(1, column::kId).toLongLong();
        QVERIFY2(base->deleteRecord(middle), qPrintable(base->errorText()));
        QCOMPARE(varsOf(*base->records(QStringLiteral("A"))), QList<double>({1.0, 3.0}));
        // Deleting what is not there changes nothing and is no failure.
        QVERIFY(base->deleteRecord(middle));
        QCOMPARE(base->records(QStringLiteral("A"))->rows.size(), 2);
        // The last record of a group: the group is gone from the list.
        const BaseTable rest = *base->records(QStringLiteral("A"));
        QVERIFY(base->deleteRecord(rest.value(0, column::kId).toLongLong()));
        QVERIFY(base->deleteRecord(rest.value(1, column::kId).toLongLong()));
        QCOMPARE(base->records(QStringLiteral("A"))->rows.size(), 0);
        // There is no separate store of groups to tidy up: once its last record is gone, the group
        // no longer appears.
        QCOMPARE(base->groups()->rows.size(), 0);
    }

    void deleteGroupRemovesOnlyThatGroup_data() { addBackendRows(); }
    void deleteGroupRemovesOnlyThatGroup()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        QVERIFY(base->add(measurement(QStringLiteral("A"), 0)));
        QVERIFY(base->add(measurement(QStringLiteral("B"), 1)));
        QVERIFY(base->add(measurement(QStringLiteral("B"), 2)));
        QVERIFY(base->add(measurement(QString(), 3)));
        QVERIFY2(base->deleteGroup(QStringLiteral("B")), qPrintable(base->errorText()));
        QCOMPARE(commentsOf(*base->groups()), QStringList({QString(), QStringLiteral("A")}));
        // Deleting the group with the empty comment must remove just the records without a
        // comment. If an empty name meant no condition at all, A would vanish too.
        QVERIFY(base->deleteGroup(QString()));
        QCOMPARE(commentsOf(*base->groups()), QStringList({QStringLiteral("A")}));
    }

    void textsAreStoredAsText_data()
    {
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("text");
        // The samples cover quotes and statement endings, text that would be SQL if pasted into a
        // query, the placeholder spellings of several drivers, and line breaks, tabs and non-ASCII
        // letters. All of them have to be bound as values to come back unchanged.
        const QStringList texts = {
            QStringLiteral("O'Brien \"7\"; DROP TABLE \"IndSense\"; --"),
            QStringLiteral("a;b;c"),
            QStringLiteral("'); DELETE FROM IndSense; --"),
            QStringLiteral(":coment :ID ? $1"),
            QStringLiteral("строка 1\nстрока 2\t«ёлка»"),
        };
        // Two backends times five texts give ten rows. The name holds the backend and the index of
        // the text, as in "SQLite 3", because the texts themselves would make poor row names.
        for (const Backend backend : {Backend::SQLite, Backend::PostgreSQL}) {
            for (int i = 0; i < texts.size(); ++i)
                QTest::addRow("%s %d", backend == Backend::SQLite ? "SQLite" : "PostgreSQL", i)
                    << backend << texts[i];
        }
    }
    void textsAreStoredAsText()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, text);
        OPEN_FRESH(backend);
        QVERIFY(base->add(measurement(QStringLiteral("other"), 0)));
        // The same text is used as comment and as mark, so both columns are tested by one record.
        QVERIFY2(base->add(measurement(text, 1, 5.0, text)), qPrintable(base->errorText()));
        const BaseTable records = *base->records(text);
        QCOMPARE(records.rows.size(), 1);
        QCOMPARE(records.value(0, column::kComment).toString(), text);
        QCOMPARE(records.value(0, column::kTempStr3).toString(), text);
        // Two groups, the untouched one and the one just added, show that the table and its other
        // record survived.
        QCOMPARE(commentsOf(*base->groups()).size(), 2);
        // The odd text now stands in the condition as well as in the new values, and the added
        // apostrophe gives the new name an unpaired quote.
        QVERIFY(base->renameGroup(text, text + QStringLiteral("'"), text));
        QCOMPARE(base->records(text + QStringLiteral("'"))->rows.size(), 1);
        QVERIFY(base->deleteGroup(text + QStringLiteral("'")));
        QCOMPARE(commentsOf(*base->groups()), QStringList({QStringLiteral("other")}));
    }

    void anotherConnectionSeesTheRecords_data() { addBackendRows(); }
    void anotherConnectionSeesTheRecords()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        // A second, independent object on the same location plays another workplace. Both are open
        // before either writes, so each must read the current state of the base and not what it
        // saw on opening.
        SensorBase otherBench;
        QVERIFY2(otherBench.open(locationFor(backend)), qPrintable(otherBench.errorText()));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 0)));
        QVERIFY(otherBench.add(measurement(QStringLiteral("A"), 1)));
        QCOMPARE(otherBench.records(QStringLiteral("A"))->rows.size(), 2);
        QCOMPARE(base->records(QStringLiteral("A"))->rows.size(), 2);
    }

    void foreignRecordsKeepTheirMissingValues_data() { addBackendRows(); }
    void foreignRecordsKeepTheirMissingValues()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        // The values follow the field order of the struct: var, constant, varConst, comment, at,
        // tempInt1, tempInt2, tempStr3.
        ForeignRecord full{1.5, 2.5, 0.0, QStringLiteral("old"), kStart, 10.0, 11.0, QStringLiteral("m")};
        // Just a comment and a moment; every number stays an invalid QVariant and has to be stored
        // as NULL, not as zero.
        ForeignRecord sparse;
        sparse.comment = QStringLiteral("old");
        sparse.at = kStart.addDays(1);
        ForeignRecord undated;
        undated.comment = QStringLiteral("old");
        undated.var = 7.0;
        const std::optional<int> added = base->addForeign({full, sparse, undated});
        QVERIFY2(added, qPrintable(base->errorText()));
        QCOMPARE(*added, 3);
        const BaseTable records = *base->records(QStringLiteral("old"));
        QCOMPARE(records.rows.size(), 3);
        // The rows are looked up by content because the place of a missing date is not the same
        // everywhere: in ascending order SQLite puts NULL first and PostgreSQL puts it last.
        int sparseRow = -1;
        int undatedRow = -1;
        for (int row = 0; row < 3; ++row) {
            if (records.value(row, column::kDate).toDateTime() == kStart.addDays(1))
                sparseRow = row;
            if (records.value(row, column::kDate).isNull())
                undatedRow = row;
        }
        QVERIFY(sparseRow >= 0);
        QVERIFY(undatedRow >= 0);
        QVERIFY(records.value(sparseRow, column::kVar).isNull());
        QVERIFY(records.value(sparseRow, column::kTempInt2).isNull());
        // A mark that was never set reads back as empty text, whether the database returns NULL or
        // an empty string for it.
        QCOMPARE(records.value(sparseRow, column::kTempStr3).toString(), QString());
        QCOMPARE(records.value(undatedRow, column::kVar), QVariant(7.0));
    }

    void statusFollowsTheConnection_data() { addBackendRows(); }
    void statusFollowsTheConnection()
    {
        QFETCH(Backend, backend);
        if (backend == Backend::PostgreSQL && !serverProblem.isEmpty())
            QSKIP(qPrintable(serverProblem));
        // A local object instead of the shared one, since the status before the first opening is
        // part of what is tested.
        SensorBase fresh;
        QCOMPARE(fresh.statusText(), QStringLiteral("База данных:"));
        QVERIFY(fresh.open(locationFor(backend)));
        QCOMPARE(fresh.statusText(), QStringLiteral("База данных: подключена"));
        fresh.close();
        // Closing returns to the bare status of an object never opened. The two failure texts, for
        // no connection and for a server that is away, are kept for bases that should be open but
        // are not.
        QCOMPARE(fresh.statusText(), QStringLiteral("База данных:"));
        // After close() a read or a write fails with a message and does not open the base again by
        // itself.
        QVERIFY(!fresh.groups());
        QVERIFY(fresh.errorText().startsWith(QStringLiteral("База обмеров не подключена.")));
        QVERIFY(!fresh.add(measurement(QStringLiteral("A"), 0)));
    }

    void aMissingBaseSaysWhatFailedAndWhatToDo_data()
    {
        // Each row has a keyword for what to spoil and the fragments the error must contain.
        // Fragments are used because the full text includes folder names, addresses and driver
        // messages that differ between machines.
        QTest::addColumn<Backend>("backend");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("SQLite folder cannot be made")
            << Backend::SQLite << QStringLiteral("folder")
            << QStringList{QStringLiteral("Не удалось создать папку базы обмеров"),
                           QStringLiteral("доступна для записи")};
        QTest::newRow("SQLite file is no base")
            << Backend::SQLite << QStringLiteral("garbage")
            << QStringList{QStringLiteral("ControlValue.sqlite\nне открывается: "),
                           QStringLiteral("переименуйте его")};
        QTest::newRow("PostgreSQL database missing")
            << Backend::PostgreSQL << QStringLiteral("database")
            << QStringList{QStringLiteral("Не удалось подключиться к серверу базы обмеров"),
                           QStringLiteral("/nosuchbase"), QStringLiteral("nosuchbase"), QStringLiteral("~/.pgpass")};
        QTest::newRow("PostgreSQL server unreachable")
            << Backend::PostgreSQL << QStringLiteral("port")
            << QStringList{QStringLiteral("Не удалось подключиться к серверу базы обмеров"),
                           QStringLiteral("Проверьте адрес сервера, порт")};
        QTest::newRow("PostgreSQL password unknown")
            << Backend::PostgreSQL << QStringLiteral("password")
            << QStringList{QStringLiteral("Не удалось подключиться к серверу базы обмеров"), QStringLiteral("password"),
                           QStringLiteral("Пароль программа не хранит"), QStringLiteral("~/.pgpass")};
    }
    void aMissingBaseSaysWhatFailedAndWhatToDo()
    {
        QFETCH(Backend, backend);
        QFETCH(QString, problem);
        QFETCH(QStringList, expected);
        if (backend == Backend::PostgreSQL && !serverProblem.isEmpty())
            QSKIP(qPrintable(serverProblem));
        // Starts from a location that works; the branches below spoil one thing each, so the
        // failure can be put down to that thing.
        BaseLocation location = locationFor(backend);
        const QByteArray passwordFile = qgetenv("PGPASSFILE");
        if (problem == QLatin1String("folder")) {
            // A file where the folder should be.
            QFile blocker(folder->filePath(QStringLiteral("BASE")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // A folder cannot be made below a plain file, so this fails even for a user whom
            // permissions would not stop.
            location.folder = blocker.fileName() + QStringLiteral("/inner");
        } else if (problem == QLatin1String("garbage")) {
            QVERIFY(QDir().mkpath(location.folder));
            // The file object lives until the end of this branch, and its destructor writes out
            // the buffer, so the 4096 bytes are on disk before the base is opened.
            QFile garbage(location.folder + QStringLiteral("/ControlValue.sqlite"));
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(4096, 'x'));
        } else if (problem == QLatin1String("database")) {
            location.database = QStringLiteral("nosuchbase");
        } else if (problem == QLatin1String("port")) {
            // The neighbouring port; 65535 is the highest there is, so from there it steps down to
            // 65534.
            location.port = location.port == 65535 ? 65534 : location.port + 1;
        } else if (problem == QLatin1String("password")) {
            // PostgreSQL's client library looks for passwords in the file this variable names.
            // Pointing it at a file that does not exist leaves the client without one.
            qputenv("PGPASSFILE", QFile::encodeName(folder->filePath(QStringLiteral("no-such-pgpass"))));
        }
        SensorBase broken;
        const bool opened = broken.open(location);
        // Put back before the first check, because a failing QVERIFY returns at once and the later
        // server cases would then run with the wrong password file.
        qputenv("PGPASSFILE", passwordFile);
        QVERIFY(!opened);
        QVERIFY(!broken.isOpen());
        // Never having connected is worded differently from losing a server that had been
        // connected, which reads "сервер недоступен".
        QCOMPARE(broken.statusText(), QStringLiteral("База данных: нет подключения"));
        for (const QString &part : expected)
            QVERIFY2(broken.errorText().contains(part), qPrintable(broken.errorText()));
        QVERIFY(!broken.groups());
    }

    // Texts the base cannot take: refused with a message from the form's
    // way in; an import takes the other records and names the refused ones.
    void textsTheBaseCannotTake_data() { addBackendRows(); }
    // Both backends must refuse the same texts, so the check cannot be left to the database:
    // PostgreSQL cannot keep a zero character in a text, while SQLite would take it.
    void textsTheBaseCannotTake()
    {
        QFETCH(Backend, backend);
        OPEN_FRESH(backend);
        const QString withNul = QStringLiteral("Датчик") + QChar(0) + QStringLiteral("7");
        const QString longest(kCommentLargest, QChar(0x0436)); // two bytes each in UTF-8
        // One character over the limit. Together with the longest allowed text it pins the
        // boundary: 500 characters pass and 501 do not. The limit counts characters, since the 500
        // accepted ones already take 1000 bytes.
        const QString tooLong = longest + QStringLiteral("ж");

        QVERIFY(!base->add(measurement(withNul, 0)));
        QVERIFY2(base->errorText().contains(QStringLiteral("нулевой символ")), qPrintable(base->errorText()));
        // The comment is fine and the mark is not, so the message has to name TempStr3.
        QVERIFY(!base->add(measurement(QStringLiteral("A"), 0, 1.0, withNul)));
        QVERIFY2(base->errorText().contains(QStringLiteral("TempStr3")), qPrintable(base->errorText()));
        QVERIFY(!base->add(measurement(tooLong, 0)));
        QVERIFY2(base->errorText().contains(QStringLiteral("длиннее 500 знаков")), qPrintable(base->errorText()));
        QVERIFY2(base->add(measurement(longest, 0)), qPrintable(base->errorText()));
        // Renaming is another way in for a text and applies the same rule to the new name. The
        // group keeps its old comment, as the group list further down shows.
        QVERIFY(!base->renameGroup(longest, withNul, QString()));
        // A refused text is not a connection problem, so the base stays open.
        QVERIFY(base->isOpen());

        // Builds a record without a moment; Var carries its position in the list, from 1 to 5.
        const auto foreign = [](const QString &comment, const QString &mark, double var) {
            ForeignRecord r;
            r.var = var;
            r.comment = comment;
            r.tempStr3 = mark;
            return r;
        };
        QStringList skipped;
        // Records 1 and 5 are good; 2 has a bad comment, 3 a bad mark and 4 a comment that is too
        // long. The bad ones lie between the good ones, so the import must carry on after each
        // refusal.
        const std::optional<int> added =
            base->addForeign({foreign(QStringLiteral("B"), {}, 1), foreign(withNul, {}, 2),
                              foreign(QStringLiteral("B"), withNul, 3), foreign(tooLong, {}, 4),
                              foreign(QStringLiteral("B"), QStringLiteral("годен"), 5)},
                             &skipped);
        QVERIFY2(added, qPrintable(base->errorText()));
        QCOMPARE(*added, 2);
        QCOMPARE(skipped.size(), 3);
        // The numbers are positions in the list as it was given, counted from 1. Skipping a record
        // does not shift the numbers of those after it.
        QVERIFY2(skipped[0].startsWith(QStringLiteral("запись 2: ")) && skipped[0].contains(QStringLiteral("NUL")),
                 qPrintable(skipped[0]));
        QVERIFY(skipped[1].startsWith(QStringLiteral("запись 3: ")));
        QVERIFY(skipped[2].startsWith(QStringLiteral("запись 4: ")));
        const std::optional<BaseTable> groups = base->groups();
        QVERIFY(groups);
        // Latin B sorts before the Cyrillic letters. The long group comes from the earlier add(),
        // and neither refused comment has become a group.
        QCOMPARE(commentsOf(*groups), (QStringList{QStringLiteral("B"), longest}));
        const std::optional<BaseTable> b = base->records(QStringLiteral("B"));
        QVERIFY(b);
        QCOMPARE(b->rows.size(), 2);
        QCOMPARE(b->value(1, column::kTempStr3).toString(), QStringLiteral("годен"));
    }

    // The server restarted under an open base: the next operation connects
    // again. While it is away the status says so and nothing goes in; when
    // it is back, every record is there once.
    void reconnectsAfterTheServerRestarts()
    {
        // Not data-driven, because a file base has no server to lose; it therefore does its own
        // skip check in place of the macro.
        if (!serverProblem.isEmpty())
            QSKIP(qPrintable(serverProblem));
        QVERIFY(openFresh(Backend::PostgreSQL));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 0)));
        QString error;
        QVERIFY2(server.restart(&error), qPrintable(error));
        // The old connection died with the restart. No ensureOpen() comes before this call, so
        // add() itself has to notice the loss, connect again and store the record once.
        QVERIFY2(base->add(measurement(QStringLiteral("A"), 1)), qPrintable(base->errorText()));
        QCOMPARE(base->statusText(), QStringLiteral("База данных: подключена"));

        server.pause();
        // This record is refused and must not be kept for later. The same one is added again after
        // the server returns, and the final count would be 4 if both had gone in.
        QVERIFY(!base->add(measurement(QStringLiteral("A"), 2)));
        QVERIFY2(base->errorText().contains(QStringLiteral("Сервер базы обмеров недоступен")),
                 qPrintable(base->errorText()));
        // The base counts as closed but remembers why, which lets a caller tell a server that may
        // come back from a base that was never opened.
        QVERIFY(base->isServerAway());
        QVERIFY(!base->isOpen());
        QCOMPARE(base->statusText(), QStringLiteral("База данных: сервер недоступен"));
        QVERIFY(!base->groups());
        // An attempt to connect while the server is away fails and leaves the status as it was, so
        // it can be repeated.
        QVERIFY(!base->ensureOpen());
        QCOMPARE(base->statusText(), QStringLiteral("База данных: сервер недоступен"));

        QVERIFY2(server.resume(&error), qPrintable(error));
        // The same object recovers, with no need for a new one or for passing the location again.
        QVERIFY2(base->ensureOpen(), qPrintable(base->errorText()));
        QCOMPARE(base->statusText(), QStringLiteral("База данных: подключена"));
        QVERIFY(base->add(measurement(QStringLiteral("A"), 2)));
        const std::optional<BaseTable> records = base->records(QStringLiteral("A"));
        QVERIFY2(records, qPrintable(base->errorText()));
        // The three records are those of minutes 0, 1 and 2: one from before the restart, one from
        // after it, and one from after the pause.
        QCOMPARE(records->rows.size(), 3);
    }

    // QtTest runs the slots in the order of declaration, so this has to stay last: it shows that
    // the refused connections, the restart and the pause left a server that still accepts a fresh
    // base.
    void theServerStillAnswersAfterTheFailures()
    {
        if (!serverProblem.isEmpty())
            QSKIP(qPrintable(serverProblem));
        QVERIFY(server.isRunning());
        QVERIFY(openFresh(Backend::PostgreSQL));
    }
};

QTEST_GUILESS_MAIN(SensorBaseTest)
#include "tst_sensor_base.moc"
