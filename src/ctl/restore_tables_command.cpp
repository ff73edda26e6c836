/*
 * Writes the VE and PE regulator tables from a backup file into a controller. The backup is opened
 * first, then the session, and the one job that writes the tables starts only after the question
 * is confirmed or options.yes skips it. A refused file, a session that does not open and a
 * declined question all return before that job, with their own status.
 */
#include "ctl/ctl_commands.h"
#include "ctl/ctl_session.h"
#include "ctl/interruption.h"

#include "update/firmware/firmware_backup.h"

#include <QDir>

namespace vepe::ctl {

namespace {

class RestoreTablesCommand
{
    Q_DECLARE_TR_FUNCTIONS(RestoreTablesCommand)
};

} // namespace

ExitStatus runRestoreTables(const CtlOptions &options, CtlOutput &output)
{
    // Used in messages only; openBackup gets the path as it stands in the options.
    const QString path = QDir::toNativeSeparators(options.command.at(2));
    // The file is read and checked whole before the controller is looked for.
    const FirmwareBackup backup = openBackup(options.command.at(2));
    if (!backup.ok) {
        output.error(backup.error);
        return ExitStatus::Refused;
    }
    CtlSession session(options, output);
    if (const ExitStatus status = session.open(); status != ExitStatus::Done)
        return status;
    output.message(RestoreTablesCommand::tr("В контроллер %1 будут записаны из файла %2 таблицы регулятора VE и PE; "
                                            "затем контроллер применит параметры.")
                       .arg(session.device().serialNumber)
                       .arg(path));
    if (!options.yes && !output.confirm(RestoreTablesCommand::tr("Записать?"))) {
        output.message(RestoreTablesCommand::tr("Ничего не записано."));
        return ExitStatus::Declined;
    }
    // The tables are one job: Ctrl-C waits for its end.
    Interruption::instance().arm();
    // The job holds its own copy of the backup.
    if (!session.ask([backup] { return restoreRegulatorTables(backup); }))
        return session.failure(RestoreTablesCommand::tr("Таблицы регулятора из файла %1 не записаны").arg(path));
    output.message(RestoreTablesCommand::tr("Таблицы регулятора из файла %1 записаны.").arg(path));
    return ExitStatus::Done;
}

} // namespace vepe::ctl
