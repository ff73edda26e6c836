/*
 * Reads the table IndSense of an Access file by running mdb-export and turning the CSV it prints
 * into ForeignRecord values. read() runs the process and hands its whole output to parse(), which
 * has splitCsv() cut the text into cells and then types them by the column names in the first row.
 * A failure at any stage ends the import with an empty result and, when error is given, a text for
 * the operator, so a half-read table is never returned. Nothing here touches the measurement base;
 * the caller passes the records on.
 */
#include "sensorbase/mdb_import.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cmath>

namespace vepe {

namespace {

// These two forms must match the ones arguments() asks mdb-export for; with one side changed
// alone, parse() refuses the dates.
constexpr char kDateTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr char kDateFormat[] = "yyyy-MM-dd";

// Parallel to the array numbers in parse(): entry k here names the column read into entry k there,
// so both need the same order and length.
const char *const kNumberColumns[] = {column::kVar, column::kConst, column::kVarConst, column::kTempInt1,
                                      column::kTempInt2};

} // namespace

QString MdbImport::findProgram()
{
    return QStandardPaths::findExecutable(QLatin1String(kProgram));
}

QString MdbImport::installHint()
{
    return tr("Для импорта базы Access нужна программа mdb-export из пакета mdbtools.\n"
              "Установите пакет командой:\nsudo apt install mdbtools");
}

// The path travels as one argument with no shell in between, so blanks or quotes in it need no
// escaping.
QStringList MdbImport::arguments(const QString &mdbPath)
{
    return {QStringLiteral("--date-format"),     QStringLiteral("%Y-%m-%d"),
            QStringLiteral("--datetime-format"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
            mdbPath,                             QLatin1String(kTable)};
}

// Walks the text once with two flags: inQuotes inside quoted text, cellStarted once the cell has
// had a character or its opening quote. The line a,"b ""c""", gives three cells: a, then b "c",
// then an unquoted empty one.
std::optional<QList<CsvRow>> MdbImport::splitCsv(const QByteArray &csv, QString *error)
{
    const QString text = QString::fromUtf8(csv);
    QList<CsvRow> rows;
    CsvRow row;
    CsvCell cell;
    bool inQuotes = false;
    bool cellStarted = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    cell.text += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                cell.text += c;
            }
            continue;
        }
        // A quote opens quoted text only as the first character of a cell; later on it is ordinary
        // text, so 5"x stays 5"x.
        if (c == QLatin1Char('"') && !cellStarted) {
            inQuotes = true;
            cell.quoted = true;
            cellStarted = true;
        } else if (c == QLatin1Char(',')) {
            row << cell;
            cell = {};
            cellStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // A CR LF pair is one line end; taken separately, the LF would add an empty row.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << cell;
            rows << row;
            row.clear();
            cell = {};
            cellStarted = false;
        } else {
            cell.text += c;
            cellStarted = true;
        }
    }
    if (inQuotes) {
        if (error)
            *error = tr("Данные оборваны внутри текста в кавычках.");
        return std::nullopt;
    }
    // The last line may lack its line end. After a final comma the row is not empty, so the empty
    // cell behind that comma still counts; after a final line end nothing is pending and no row is
    // added.
    if (cellStarted || !row.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

std::optional<QList<ForeignRecord>> MdbImport::parse(const QByteArray &csv, QString *error)
{
    const std::optional<QList<CsvRow>> rows = splitCsv(csv, error);
    if (!rows)
        return std::nullopt;
    if (rows->isEmpty()) {
        if (error)
            *error = tr("Программа mdb-export не выдала ни одной строки, даже заголовка.");
        return std::nullopt;
    }
    const CsvRow &header = rows->front();
    // Columns are found by name, so their order is free and further ones, such as Код, are
    // ignored.
    auto indexOf = [&header](const char *name) {
        for (int i = 0; i < header.size(); ++i) {
            if (header[i].text.trimmed().compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    const char *const needed[] = {column::kVar,      column::kConst,    column::kVarConst, column::kComment,
                                  column::kDate,     column::kTempInt1, column::kTempInt2, column::kTempStr3};
    for (const char *name : needed) {
        if (indexOf(name) < 0) {
            if (error)
                *error = tr("В таблице %1 нет столбца %2.").arg(QLatin1String(kTable), QString::fromUtf8(name));
            return std::nullopt;
        }
    }

    QList<ForeignRecord> records;
    records.reserve(rows->size() - 1);
    for (int r = 1; r < rows->size(); ++r) {
        const CsvRow &row = rows->at(r);
        // Row 0 is the header, so the first line after it is record 1; empty lines are counted
        // too.
        const int recordNumber = r;
        // Must come before the size check: an empty line splits into one cell and would be refused
        // there as a record with too few values.
        if (row.size() == 1 && !row[0].quoted && row[0].text.isEmpty())
            continue; // an empty line
        if (row.size() != header.size()) {
            if (error)
                *error = tr("Запись %1: %2 значений вместо %3.")
                             .arg(recordNumber)
                             .arg(row.size())
                             .arg(header.size());
            return std::nullopt;
        }
        ForeignRecord record;
        QVariant *numbers[] = {&record.var, &record.constant, &record.varConst, &record.tempInt1, &record.tempInt2};
        for (int k = 0; k < 5; ++k) {
            const CsvCell &cell = row[indexOf(kNumberColumns[k])];
            const QString value = cell.text.trimmed();
            // The QVariant stays null, so a missing number remains missing instead of becoming 0.
            if (value.isEmpty())
                continue;
            bool ok = false;
            const double number = QLocale::c().toDouble(value, &ok);
            if (!ok || !std::isfinite(number)) {
                if (error)
                    *error = tr("Запись %1, столбец %2: «%3» не число.")
                                 .arg(QString::number(recordNumber), QString::fromUtf8(kNumberColumns[k]), cell.text);
                return std::nullopt;
            }
            *numbers[k] = number;
        }
        const QString date = row[indexOf(column::kDate)].text.trimmed();
        if (!date.isEmpty()) {
            // A text without a time fails the first form and is taken as midnight: "2009-03-05"
            // becomes 2009-03-05 00:00:00.
            QDateTime at = QDateTime::fromString(date, QLatin1String(kDateTimeFormat));
            if (!at.isValid())
                at = QDateTime(QDate::fromString(date, QLatin1String(kDateFormat)), QTime(0, 0));
            if (!at.isValid()) {
                if (error)
                    *error = tr("Запись %1, столбец %2: «%3» не дата.")
                                 .arg(QString::number(recordNumber), QLatin1String(column::kDate), date);
                return std::nullopt;
            }
            record.at = at;
        }
        record.comment = row[indexOf(column::kComment)].text;
        record.tempStr3 = row[indexOf(column::kTempStr3)].text;
        records << record;
    }
    return records;
}

std::optional<QList<ForeignRecord>> MdbImport::read(const QString &program, const QString &mdbPath, QString *error,
                                                    int timeoutMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments(mdbPath));
    // Numbers with a point and texts in UTF-8, whatever the user's locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        if (error)
            *error = tr("Программа %1 не запустилась: %2").arg(program, process.errorString());
        return std::nullopt;
    }
    if (!process.waitForFinished(timeoutMs)) {
        // kill() does not wait, so the second waitForFinished() lets the process end before the
        // QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        if (error)
            *error = tr("Программа mdb-export не закончила чтение файла\n%1\nза %2 с.")
                         .arg(QDir::toNativeSeparators(mdbPath))
                         .arg(timeoutMs / 1000);
        return std::nullopt;
    }
    const QByteArray output = process.readAllStandardOutput();
    // Output printed before a failure may be cut short, so it is dropped whatever it holds.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (error)
            *error = tr("Программа mdb-export не смогла прочитать таблицу %1 из файла\n%2\n%3")
                         .arg(QLatin1String(kTable), QDir::toNativeSeparators(mdbPath), reason);
        return std::nullopt;
    }
    // parse() does not know the file, so its reason is caught here and put into a message that
    // names the path.
    QString reason;
    std::optional<QList<ForeignRecord>> records = parse(output, &reason);
    if (!records && error)
        *error = tr("Файл\n%1\nне удалось прочитать: %2").arg(QDir::toNativeSeparators(mdbPath), reason);
    return records;
}

} // namespace vepe
