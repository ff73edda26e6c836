/*
 * Saves a controller's settings to a file, compares a file with a controller, or writes a file
 * into one. For comparing and writing, the document is loaded before the session opens; saving
 * needs no document and goes straight to the session. The device work of all three actions runs as
 * jobs through session.ask, and the results come back here to be turned into messages and an exit
 * status. Only a write asks for confirmation and reports progress.
 */
#include "ctl/ctl_commands.h"
#include "ctl/ctl_session.h"
#include "ctl/interruption.h"

#include "device/commands.h"
#include "settings_file/parameter_compare.h"
#include "settings_file/settings_captions.h"
#include "settings_file/parameter_transfer.h"
#include "settings_file/settings_exchange.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace vepe::ctl {

namespace {

// Gives the free functions below a tr() with a translation context of its own.
class SettingsCommand
{
    Q_DECLARE_TR_FUNCTIONS(SettingsCommand)
};

// The sine table's progress, shown on the program's thread.
class TransferProgress : public UploadProgress
{
public:
    // Keeps references only, so the controller and the output must outlive the job that owns this
    // object.
    TransferProgress(Controller &controller, CtlOutput &output) : m_controller(controller), m_output(output) {}

    void setVisible(bool) override {}
    void setMaximum(int maximum) override { m_maximum = maximum; }
    // Sends the latest maximum along with each position, so setMaximum has to come first; before
    // it the maximum is 0. The callback holds copies of both numbers and does not reach back into
    // this object.
    void setPosition(int position) override
    {
        m_controller.notify([output = &m_output, position, maximum = m_maximum] { output->progress(position, maximum); });
    }
    void processEvents() override {}

private:
    Controller &m_controller;
    CtlOutput &m_output;
    int m_maximum = 0;
};

// For messages only; the functions that open and save files get the path unconverted.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Reads and checks the whole document before anything is sent.
std::optional<TDeviceParams> openDocument(const QString &path, CtlOutput &output)
{
    TDeviceParams params;
    const SettingsFileResult opened = openSettingsFile(path, params);
    if (!opened.ok) {
        output.error(opened.error);
        return std::nullopt;
    }
    return params;
}

ExitStatus save(CtlSession &session, const QString &path, CtlOutput &output)
{
    const SettingsFileResult saved = session.ask([path] { return saveSettingsFile(path); });
    if (saved.ok) {
        output.message(SettingsCommand::tr("Настройки контроллера сохранены в файл %1.").arg(shownPath(path)));
        return ExitStatus::Done;
    }
    if (!saved.failedSections.isEmpty())
        return session.failure(SettingsCommand::tr("Файл не записан: прибор не ответил на чтение разделов %1")
                                   .arg(saved.failedSections.join(QStringLiteral(", "))));
    output.error(saved.error);
    return ExitStatus::Refused;
}

ExitStatus diff(CtlSession &session, const CtlOptions &options, const TDeviceParams &loaded, CtlOutput &output)
{
    // The job returns the values together with the names of the sections that failed, so that the
    // comparison can tell an unread section from one that was read.
    const auto [device, unread] = session.ask([] {
        TDeviceParams read;
        const QStringList failed = readDeviceParams(read);
        return std::make_pair(read, failed);
    });
    const SettingsComparison comparison = compareSettings(loaded, device, options.groups, unread);
    // One unread section ends the command before any output. Otherwise a partial comparison could
    // pass for a short list of differences, or for none.
    if (!comparison.notRead.isEmpty())
        return session.failure(SettingsCommand::tr("Прибор не ответил на чтение разделов %1")
                                   .arg(comparison.notRead.join(QStringLiteral(", "))));
    // JSON carries both the values as compared and their shown forms with captions. With no
    // differences the array is simply empty, and the early return keeps the text message below out
    // of the output.
    if (options.json) {
        QJsonArray differences;
        for (const SettingsDifference &d : comparison.differences)
            differences.append(QJsonObject{{QStringLiteral("section"), d.section},
                                           {QStringLiteral("leaf"), d.leaf},
                                           {QStringLiteral("file"), d.inFile},
                                           {QStringLiteral("controller"), d.inDevice},
                                           {QStringLiteral("caption"), SettingsCaptions::caption(d.section, d.leaf)},
                                           {QStringLiteral("fileShown"), SettingsCaptions::shown(d.section, d.leaf, d.inFile)},
                                           {QStringLiteral("controllerShown"),
                                            SettingsCaptions::shown(d.section, d.leaf, d.inDevice)},
                                           {QStringLiteral("written"), d.written},
                                           {QStringLiteral("neverWritten"), d.neverWritten}});
        output.data(QJsonObject{{QStringLiteral("sections"), QJsonArray::fromStringList(comparison.sections)},
                                {QStringLiteral("differences"), differences}});
        return ExitStatus::Done;
    }
    // The window's report, without its heading: one line per difference, in
    // the windows' captions and units, with what a write would do with it.
    for (const SettingsDifference &d : comparison.differences) {
        // neverWritten is tested first and wins over written. An entry with both flags false
        // differs too, but its group is not among the chosen ones.
        const QString note = d.neverWritten ? SettingsCommand::tr("не записывается")
                             : d.written    ? SettingsCommand::tr("записывается")
                                            : SettingsCommand::tr("группа не выбрана");
        // Four columns parted by tabs: caption, value in the file, value in the controller, note.
        output.data(QStringList{SettingsCaptions::caption(d.section, d.leaf),
                                SettingsCaptions::shown(d.section, d.leaf, d.inFile),
                                SettingsCaptions::shown(d.section, d.leaf, d.inDevice), note}
                        .join(QLatin1Char('\t')));
    }
    // The text is looked up in the translation context of ParameterCompare, so it has to match the
    // string there to be translated.
    if (comparison.differences.empty())
        output.message(ParameterCompare::tr("Отличий нет: прибор уже хранит эти значения."));
    // Done means that the comparison ran; finding differences does not change the status.
    return ExitStatus::Done;
}

// Shows the plan, asks, then transfers everything as one job. The plan is printed even when
// options.yes skips the question.
ExitStatus write(CtlSession &session, const CtlOptions &options, const QString &path, const TDeviceParams &loaded,
                 CtlOutput &output)
{
    // The number comes from the open controller, not from the file. The same value goes into the
    // plan and into the transfer, which is how the plan can promise that it stays unchanged.
    const std::uint32_t serial = session.device().serialNumber;
    QStringList plan{SettingsCommand::tr("В контроллер %1 будут записаны из файла %2:").arg(serial).arg(shownPath(path))};
    for (const QString &section : ParameterCompare::sectionsOf(options.groups))
        plan << QStringLiteral("  - ") + section;
    plan << QStringLiteral("  - ") + SettingsCommand::tr("серийный номер %1 (без изменений)").arg(serial);
    output.message(plan.join(QLatin1Char('\n')));
    if (!options.yes && !output.confirm(SettingsCommand::tr("Записать?"))) {
        output.message(SettingsCommand::tr("Ничего не записано."));
        return ExitStatus::Declined;
    }

    // From here Ctrl-C waits for the transfer: it is one job and is never
    // cut in the middle.
    Interruption::instance().arm();
    // The job owns copies of the parameters, the chosen groups and the progress object. It is
    // mutable because the transfer changes that progress object, whose setMaximum stores a value.
    const bool allSent = session.ask(
        [params = loaded, selection = options.groups, serial,
         progress = TransferProgress(session.controller(), output)]() mutable {
            return transferDeviceParams(params, selection, serial, progress);
        });
    // Comes before the result is looked at, so the progress display is closed on failure as well
    // as on success.
    output.endProgress();
    if (!allSent)
        return session.failure(SettingsCommand::tr("Запись из файла %1 не удалась").arg(shownPath(path)));
    output.message(SettingsCommand::tr("Записано в контроллер из файла %1.").arg(shownPath(path)));
    return ExitStatus::Done;
}

} // namespace

// Expects the action and the path as the second and third command words; both are taken without a
// length check here.
ExitStatus runSettings(const CtlOptions &options, CtlOutput &output)
{
    const QString action = options.command.at(1);
    const QString path = options.command.at(2);
    // A file to read is checked whole before the controller is looked for.
    std::optional<TDeviceParams> loaded;
    // Every action but save reads the file, so loaded is filled for all the paths below that
    // dereference it.
    if (action != QLatin1String("save")) {
        loaded = openDocument(path, output);
        if (!loaded)
            return ExitStatus::Refused;
    }
    CtlSession session(options, output);
    if (const ExitStatus status = session.open(); status != ExitStatus::Done)
        return status;
    if (action == QLatin1String("save"))
        return save(session, path, output);
    if (action == QLatin1String("diff"))
        return diff(session, options, *loaded, output);
    // Whatever is neither save nor diff ends in a write, so a new action needs its branch above
    // this line.
    return write(session, options, path, *loaded, output);
}

} // namespace vepe::ctl
