/*
 * Moves the parameter set between the controller, a settings file and the caller. Saving reads all
 * sections into a fresh set and writes the document only when no read failed. Opening reads a
 * bounded amount of the file, parses it and replaces the caller's set as its last step. Both
 * return a result whose ok stays false, with an error text, on each early exit.
 */
#include "settings_file/settings_exchange.h"

#include "base/atomic_file.h"
#include "device/commands.h"
#include "settings_file/settings_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace vepe {

// The texts of saving and opening settings files.
class SettingsFile
{
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)
};

namespace {

// A settings document is under 2 KB; a file far larger is not one, and is
// not read into memory.
constexpr qint64 kLargestDocument = 16 * 1024 * 1024;

} // namespace

QStringList readDeviceParams(TDeviceParams &out)
{
    QStringList failed;

    TParameterBlock block;
    // One exchange covers four sections, so its failure adds four names, and their fields in out
    // stay untouched.
    if (ReadParameterBlock(block)) {
        out.PidControllInd = {block.P, block.D, block.I};
        out.TKolibrDac = block.TempDac;
        out.SinAmp = block.SineAmplitude;
        out.SinOffset = block.SineOffset;
        out.PidControllRes = {block.ResP, block.ResD, block.ResI};
        out.SinSize = block.SineSize;
    } else {
        failed << QStringLiteral("PidControllInd") << QStringLiteral("PidControllRes") << QStringLiteral("SinConfig")
               << QStringLiteral("Temperature");
    }

    if (!ReadLinearisation(PumpVE, out.LineKoiff_VE))
        failed << QStringLiteral("LineKoiff_VE");
    if (!ReadLinearisation(PumpPE, out.LineKoiff_PE))
        failed << QStringLiteral("LineKoiff_PE");

    // Shared by both reads but copied only after a success, so a failed PE read cannot pass on the
    // VE limits.
    TRackRange range;
    if (ReadRackRange(PumpVE, range))
        out.RangePosition = {range.Min, range.Max};
    else
        failed << QStringLiteral("RangePosition");
    if (ReadRackRange(PumpPE, range))
        out.RangePositionPE = {range.Min, range.Max};
    else
        failed << QStringLiteral("RangePositionPE");

    if (!ReadProtectionLevels(out.ProtectValue))
        failed << QStringLiteral("ProtectValue");
    if (!ReadRegTableVE(out.PID_VE))
        failed << QStringLiteral("PID_VE");
    if (!ReadRegTablePE(out.PID_PE))
        failed << QStringLiteral("PID_PE");
    return failed;
}

SettingsFileResult saveSettingsFile(const QString &path)
{
    SettingsFileResult result;
    TDeviceParams params;
    result.failedSections = readDeviceParams(params);
    // A set with gaps would put values into the file that the controller never gave, so a single
    // failed section stops the save.
    if (!result.failedSections.isEmpty()) {
        result.error = SettingsFile::tr("Параметры не сохранены: прибор не ответил на чтение разделов: %1. Файл %2 "
                                        "не записан.")
                           .arg(result.failedSections.join(QStringLiteral(", ")), QFileInfo(path).fileName());
        return result;
    }
    QString reason;
    if (!writeFileAtomically(path, writeSettingsDocument(params), &reason)) {
        // Both texts go in with one arg call, so a path that itself contains %2 is not taken as
        // the place for the reason.
        result.error = SettingsFile::tr("Не удалось записать файл %1: %2").arg(path, reason);
        return result;
    }
    result.ok = true;
    return result;
}

SettingsFileResult openSettingsFile(const QString &path, TDeviceParams &set)
{
    SettingsFileResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = SettingsFile::tr("Не удалось прочитать файл %1: %2").arg(path, file.errorString());
        return result;
    }
    // Read in one piece of at most one byte more than a document may have:
    // a device file without end costs no more than that.
    const QByteArray document = file.read(kLargestDocument + 1);
    // A failed read can return few or no bytes, which would otherwise be reported as an empty or
    // broken document.
    if (file.error() != QFileDevice::NoError) {
        result.error = SettingsFile::tr("Не удалось прочитать файл %1: %2").arg(path, file.errorString());
        return result;
    }
    // Exactly 16777216 bytes still pass; the one extra byte requested above is what reveals a
    // longer file.
    if (document.size() > kLargestDocument) {
        result.error =
            SettingsFile::tr("Файл %1 не является файлом настроек прибора: он больше 16 МБ.").arg(path);
        return result;
    }
    SettingsDocumentParse parse = parseSettingsDocument(document);
    if (!parse.params) {
        result.error = SettingsFile::tr("Параметры из файла %1 не открыты.\n%2").arg(path, parse.error);
        return result;
    }
    // The only assignment to set, after all checks, so each earlier return leaves the caller's
    // values as they were.
    set = *parse.params;
    result.ok = true;
    return result;
}

QString savedReportLine()
{
    return SettingsFile::tr("Параметры  сохранены в файл...");
}

QString openedReportLine()
{
    return SettingsFile::tr("Параметры открыты...");
}

} // namespace vepe
