#include "sensorbase/grid_export.h"

#include "base/atomic_file.h"
#include "base/csv.h"
#include "sensorbase/column_captions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <xlsxwriter.h>

#include <algorithm>
#include <memory>

namespace vepe {

namespace {

constexpr char kCsvDateFormat[] = "yyyy-MM-dd HH:mm:ss";
constexpr char kSheetDateFormat[] = "dd.mm.yyyy hh:mm:ss";
constexpr int kMinColumnWidth = 8;
constexpr int kMaxColumnWidth = 60;
constexpr int kDateColumnWidth = 20;
constexpr int kNumberColumnWidth = 12;
// The CSV export hands the file this much at a time.
constexpr qsizetype kCsvChunk = 64 * 1024;

QByteArray csvValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QByteArray::number(value.toLongLong());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QLatin1String(kCsvDateFormat)).toUtf8();
    default:
        return csvField(value.toString());
    }
}

// The characters a value takes in the sheet. A number shows in General
// format in this many at most (the sheet rounds it to fit), so it is not
// formatted only to be measured.
int sheetWidth(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int: return kNumberColumnWidth;
    case QMetaType::QDateTime: return kDateColumnWidth;
    default: return static_cast<int>(value.toString().size());
    }
}

// A column as wide as its widest text, within bounds.
int columnWidth(const BaseTable &table, int column)
{
    int width = static_cast<int>(table.columns[column].size());
    for (const QVariantList &row : table.rows) {
        if (column < row.size() && !row[column].isNull())
            width = std::max(width, sheetWidth(row[column]));
    }
    return std::clamp(width + 2, kMinColumnWidth, kMaxColumnWidth);
}

bool writeFailed(const QString &path, const QString &reason, QString *error)
{
    if (error)
        *error = GridExport::tr("Не удалось записать файл\n%1\nПричина: %2").arg(QDir::toNativeSeparators(path), reason);
    return false;
}

bool stopped(QString *error)
{
    if (error)
        *error = GridExport::tr("Экспорт прерван; файл не записан.");
    return false;
}

struct WorkbookDeleter
{
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};

} // namespace

ExportFormat GridExport::formatFor(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0 ? ExportFormat::Csv
                                                                                             : ExportFormat::Xlsx;
}

QByteArray GridExport::csv(const BaseTable &table)
{
    QByteArray out = csvTitles(table);
    for (const QVariantList &row : table.rows)
        appendCsvRow(out, row);
    return out;
}

QByteArray GridExport::csvTitles(const BaseTable &table)
{
    QByteArray out;
    for (int c = 0; c < table.columns.size(); ++c) {
        if (c)
            out += ',';
        out += csvField(table.columns[c]); // the base's names: CSV is read by programs
    }
    out += '\n';
    return out;
}

void GridExport::appendCsvRow(QByteArray &out, const QVariantList &row)
{
    for (int c = 0; c < row.size(); ++c) {
        if (c)
            out += ',';
        out += csvValue(row[c]);
    }
    out += '\n';
}

bool GridExport::write(const BaseTable &table, const QString &path, ExportFormat format, ExportProgress *progress,
                       QString *error)
{
    if (format == ExportFormat::Xlsx)
        return writeXlsx(table, path, progress, error);
    return writeCsv(table, path, progress, error);
}

// Row by row into a fresh file beside the target, which then replaces the
// target in one step: the memory it takes does not grow with the listing.
bool GridExport::writeCsv(const BaseTable &table, const QString &path, ExportProgress *progress, QString *error)
{
    const auto failed = [&](const QString &reason) { return writeFailed(path, reason, error); };
    TemporaryBeside scratch(path);
    if (!scratch.isValid())
        return failed(scratch.errorString());
    if (progress)
        progress->exportStarted(static_cast<int>(table.rows.size()));
    QByteArray chunk = csvTitles(table);
    chunk.reserve(kCsvChunk + 1024);
    for (int r = 0; r < table.rows.size(); ++r) {
        appendCsvRow(chunk, table.rows[r]);
        if (chunk.size() >= kCsvChunk) {
            if (!scratch.write(chunk))
                return failed(scratch.errorString());
            chunk.clear();
        }
        if (progress && !progress->exportAdvanced(r + 1)) {
            return stopped(error);
        }
    }
    if ((!chunk.isEmpty() && !scratch.write(chunk)) || !scratch.commit())
        return failed(scratch.errorString());
    return true;
}

bool GridExport::writeXlsx(const BaseTable &table, const QString &path, ExportProgress *progress, QString *error)
{
    const auto failed = [&](const QString &reason) { return writeFailed(path, reason, error); };
    // The library writes the book to a file by its name: a fresh temporary
    // file beside the target, which then replaces the target in one step.
    // An export killed half-way leaves that file where the next write into
    // the folder cleans up (base/atomic_file.h), never in the system's
    // temporary folder.
    TemporaryBeside scratch(path);
    if (!scratch.isValid())
        return failed(scratch.errorString());
    const QByteArray scratchName = QFile::encodeName(scratch.path());
    // Rows go to the file as they are written (the library's constant-memory
    // mode, rows in order), its own scratch files beside the target too.
    const QByteArray scratchFolder = QFile::encodeName(QFileInfo(scratch.path()).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char *>(scratchFolder.constData());
    std::unique_ptr<lxw_workbook, WorkbookDeleter> workbook(workbook_new_opt(scratchName.constData(), &options));
    if (!workbook)
        return failed(tr("библиотека записи таблиц не смогла создать книгу"));

    const QByteArray sheetName = tr("База обмеров").toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), sheetName.constData());
    if (!sheet)
        sheet = workbook_add_worksheet(workbook.get(), nullptr);
    if (!sheet)
        return failed(tr("библиотека записи таблиц не смогла создать лист"));
    lxw_format *titleFormat = workbook_add_format(workbook.get());
    format_set_bold(titleFormat);
    lxw_format *dateFormat = workbook_add_format(workbook.get());
    format_set_num_format(dateFormat, kSheetDateFormat);

    for (int c = 0; c < table.columns.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, col, col, columnWidth(table, c), nullptr);
        worksheet_write_string(sheet, 0, col, ColumnCaptions::caption(table.columns[c]).toUtf8().constData(),
                               titleFormat);
    }
    worksheet_freeze_panes(sheet, 1, 0);

    if (progress)
        progress->exportStarted(static_cast<int>(table.rows.size()));
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList &row = table.rows[r];
        const auto sheetRow = static_cast<lxw_row_t>(r + 1);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &value = row[c];
            const auto col = static_cast<lxw_col_t>(c);
            if (value.isNull() || !value.isValid())
                continue;
            switch (value.typeId()) {
            case QMetaType::Double:
            case QMetaType::LongLong:
            case QMetaType::Int:
                worksheet_write_number(sheet, sheetRow, col, value.toDouble(), nullptr);
                break;
            case QMetaType::QDateTime: {
                const QDateTime at = value.toDateTime();
                lxw_datetime moment{at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                                    at.time().minute(), at.time().second() + at.time().msec() / 1000.0};
                worksheet_write_datetime(sheet, sheetRow, col, &moment, dateFormat);
                break;
            }
            default:
                worksheet_write_string(sheet, sheetRow, col, value.toString().toUtf8().constData(), nullptr);
                break;
            }
        }
        if (progress && !progress->exportAdvanced(r + 1)) {
            return stopped(error);
        }
    }

    const lxw_error closed = workbook_close(workbook.release());
    if (closed != LXW_NO_ERROR)
        return failed(QString::fromUtf8(lxw_strerror(closed)));
    if (!scratch.commit())
        return failed(scratch.errorString());
    return true;
}

} // namespace vepe
