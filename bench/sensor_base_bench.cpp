// The measurement base at 10^3, 10^4 and 10^5 records: adding them, loading
// a group into the grid's table, and both exports, each against the same
// stored or visible work done straight (the same SELECT through Qt SQL into
// plain values; libxlsxwriter in its constant-memory mode; rows printed
// with stdio), in the same run. Peak memory is the process's high-water
// mark, reset before each step and read after it; the exports' figure is
// what they add to the loaded table.
//
// Then, where PostgreSQL's initdb and postgres are installed, the insert and
// the grid load again on a private server (the tests' PostgresServer, on a
// Unix socket), against the same SELECT straight through Qt SQL's QPSQL.
// --sqlite-only skips that.
//
// The last lines: "sensor base grid load 10^5 ratio R", and with the
// server "sensor base grid load 10^5 postgresql ratio R".

#include "sensorbase/base_location.h"
#include "sensorbase/grid_export.h"
#include "sensorbase/sensor_base.h"
#include "postgres_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace vepe;

// The group of count records: each size has its own (on the server the
// sizes share one table).
QString groupOf(int count)
{
    return QStringLiteral("bench %1").arg(count);
}

// Starts a new peak: the kernel forgets the high-water mark so far.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Peak resident memory since the last resetPeak(), in MB.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double seconds(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The median of rounds timings of work.
double medianSeconds(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
        times.push_back(seconds(work));
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<std::size_t>(rounds / 2)];
}

QList<ForeignRecord> records(int count, const QString &group)
{
    QList<ForeignRecord> rows;
    rows.reserve(count);
    const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        const double var = 1000.0 + i % 977;
        const double constant = 1500.0 + i % 613;
        rows.push_back({var, constant, var / constant, group, start.addSecs(i), 20.0 + i % 7, 21.5, QStringLiteral("ok")});
    }
    return rows;
}

// The SELECT of a group, straight into plain values, on a connection of its
// own to the SQLite file or the server location names, opened before it is
// timed as the base's own is.
class BareReader
{
public:
    explicit BareReader(const BaseLocation &location)
    {
        const bool sqlite = location.kind == BaseLocation::Kind::SQLite;
        QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                                    QLatin1String(kConnection));
        if (sqlite) {
            db.setDatabaseName(QDir(location.folder).filePath(QLatin1String(kSensorBaseFileName)));
        } else {
            db.setHostName(location.host);
            db.setPort(location.port);
            db.setDatabaseName(location.database);
            db.setUserName(location.user);
        }
        db.open();
    }
    ~BareReader() { QSqlDatabase::removeDatabase(QLatin1String(kConnection)); }
    BareReader(const BareReader &) = delete;
    BareReader &operator=(const BareReader &) = delete;

    int load(const QString &group) const
    {
        QSqlQuery query(QSqlDatabase::database(QLatin1String(kConnection), false));
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT \"Код\", \"Var\", \"Const\", \"VarConst\", \"Coment\", \"Data\", \"TempInt1\", "
                                     "\"TempInt2\", \"TempStr3\" FROM \"IndSense\" WHERE \"Coment\"=:c ORDER BY \"Data\", "
                                     "\"Код\""));
        query.bindValue(QStringLiteral(":c"), group);
        query.exec();
        int rows = 0;
        std::vector<QVariantList> kept;
        while (query.next()) {
            QVariantList row;
            for (int c = 0; c < 9; ++c)
                row << query.value(c);
            kept.push_back(std::move(row));
            ++rows;
        }
        return rows;
    }

private:
    static constexpr char kConnection[] = "bare";
};

void bareXlsx(const BaseTable &table, const QString &path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList &row = table.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            if (row[c].typeId() == QMetaType::QString)
                worksheet_write_string(sheet, r + 1, c, row[c].toString().toUtf8().constData(), nullptr);
            else
                worksheet_write_number(sheet, r + 1, c, row[c].toDouble(), nullptr);
        }
    }
    workbook_close(book);
}

void bareCsv(const BaseTable &table, const QString &path)
{
    std::FILE *out = std::fopen(QFile::encodeName(path).constData(), "w");
    for (const QVariantList &row : table.rows) {
        for (int c = 0; c < row.size(); ++c)
            std::fprintf(out, c ? ",%s" : "%s", row[c].toString().toUtf8().constData());
        std::fputc('\n', out);
    }
    std::fclose(out);
}

// Adds count records to base and loads their group, printing both; gives
// the load's ratio to the straight SELECT.
double insertAndLoad(SensorBase &base, const BaseLocation &location, int count, const char *kind, BaseTable &table)
{
    const int rounds = 3;
    const QString group = groupOf(count);
    const QList<ForeignRecord> rows = records(count, group);
    const double insert = seconds([&] { base.addForeign(rows); });
    std::printf("%-8d %-10s %10.3f %10s %7s %9.1f  %s\n", count, "insert", insert, "-", "-", peakMegabytes(), kind);
    const double load = medianSeconds(rounds, [&] { table = *base.records(group); });
    const BareReader reader(location);
    const double bare = medianSeconds(rounds, [&] { reader.load(group); });
    std::printf("%-8d %-10s %10.3f %10.3f %7.2f %9.1f  %s\n", count, "grid load", load, bare, load / bare,
                peakMegabytes(), kind);
    return load / bare;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = 3;
    double lastRatio = 0;
    std::printf("%-8s %-10s %10s %10s %7s %9s  %s\n", "records", "work", "console s", "straight s", "ratio", "peak MB",
                "base");
    for (const int count : {1000, 10000, 100000}) {
        QTemporaryDir folder;
        SensorBase base;
        BaseLocation location;
        location.folder = folder.path();
        if (!base.open(location)) {
            std::fprintf(stderr, "%s\n", qPrintable(base.errorText()));
            return 1;
        }
        BaseTable table;
        lastRatio = insertAndLoad(base, location, count, "sqlite", table);

        const QString xlsx = QDir(folder.path()).filePath(QStringLiteral("out.xlsx"));
        resetPeak();
        const double before = peakMegabytes();
        const double exportXlsx = medianSeconds(rounds, [&] { GridExport::write(table, xlsx, ExportFormat::Xlsx, nullptr, nullptr); });
        const double xlsxPeak = peakMegabytes() - before;
        const double straightXlsx = medianSeconds(rounds, [&] { bareXlsx(table, xlsx); });
        std::printf("%-8d %-10s %10.3f %10.3f %7.2f %+9.1f\n", count, "xlsx", exportXlsx, straightXlsx,
                    exportXlsx / straightXlsx, xlsxPeak);

        const QString csv = QDir(folder.path()).filePath(QStringLiteral("out.csv"));
        resetPeak();
        const double beforeCsv = peakMegabytes();
        const double exportCsv = medianSeconds(rounds, [&] { GridExport::write(table, csv, ExportFormat::Csv, nullptr, nullptr); });
        const double csvPeak = peakMegabytes() - beforeCsv;
        const double straightCsv = medianSeconds(rounds, [&] { bareCsv(table, csv); });
        std::printf("%-8d %-10s %10.3f %10.3f %7.2f %+9.1f\n", count, "csv", exportCsv, straightCsv,
                    exportCsv / straightCsv, csvPeak);
    }
    std::printf("sensor base grid load 10^5 ratio %.2f\n", lastRatio);

    if (QCoreApplication::arguments().contains(QStringLiteral("--sqlite-only")))
        return 0;
    if (test::PostgresServer::binariesFolder().isEmpty()) {
        std::printf("PostgreSQL is not installed: the server's grid load is not measured\n");
        return 0;
    }
    test::PostgresServer server;
    QString error;
    SensorBase base;
    if (!server.start(&error) || !base.open(server.location())) {
        std::fprintf(stderr, "the PostgreSQL server: %s\n", qPrintable(error.isEmpty() ? base.errorText() : error));
        return 1;
    }
    for (const int count : {1000, 10000, 100000}) {
        BaseTable table;
        lastRatio = insertAndLoad(base, server.location(), count, "postgresql", table);
    }
    base.close();
    std::printf("sensor base grid load 10^5 postgresql ratio %.2f\n", lastRatio);
    return 0;
}
