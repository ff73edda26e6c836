/*
 * Carries out a firmware or configuration flash from the command line, from the input files to the
 * final report. The files are read and checked first, then the session is opened, the plan is
 * shown and the operator is asked, so a bad file or a refusal ends the command before the update
 * starts. After that FirmwareUpdate does the writing, and a FlashFollower waits for it and turns
 * its outcome into the exit status. A configuration path in the options switches the plan, the
 * start call and the report to the configuration transfer.
 */
#include "ctl/ctl_commands.h"
#include "ctl/ctl_session.h"
#include "ctl/flash_follower.h"
#include "ctl/interruption.h"

#include "base/data_folder.h"
#include "base/version_text.h"
#include "settings_file/device_params.h"
#include "update/firmware/firmware_files.h"
#include "update/firmware/firmware_images.h"
#include "update/firmware/firmware_offer.h"
#include "update/firmware/firmware_update.h"

#include <QDir>
#include <QJsonObject>

namespace vepe::ctl {

namespace {

// Gives the free functions here a translation context; it has no other use.
class FlashCommand
{
    Q_DECLARE_TR_FUNCTIONS(FlashCommand)
};

// What the command sends, read and checked whole before the controller is
// looked for. A path is empty for a built-in image.
struct FlashFiles
{
    // The built-in images are the defaults; readInto replaces one when the options name a file for
    // it.
    QByteArray application = firmwareImage(FirmwareImage::Application);
    QByteArray bootloader = firmwareImage(FirmwareImage::Bootloader);
    QByteArray configuration;
};

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Replaces into with the contents of the file at path. An empty path succeeds and leaves into as
// it was, which is how a built-in image stays in use and how configuration stays empty. A file
// with a problem is reported, into is left alone and the caller must stop.
bool readInto(QByteArray &into, const QString &path, TransferFile (*read)(const QString &), CtlOutput &output)
{
    if (path.isEmpty())
        return true;
    TransferFile file = read(path);
    if (!file.problem.isEmpty()) {
        // Both texts go in with one arg call, so a percent sign and digit inside the path are not
        // taken for a place marker.
        output.error(FlashCommand::tr("Файл %1 не передан: %2").arg(shownPath(path), file.problem));
        return false;
    }
    into = std::move(file.contents);
    return true;
}

// Binds the size limit, so that the function fits the one-argument reader that readInto takes.
TransferFile readConfigurationFile(const QString &path)
{
    return readTransferFile(path, kLargestConfigurationFile);
}

// Stops at the first file that fails: with a bad image and a bad bootloader file, the operator is
// told about the image alone.
std::optional<FlashFiles> readFlashFiles(const CtlOptions &options, CtlOutput &output)
{
    FlashFiles files;
    if (readInto(files.application, options.image, readFirmwareImageFile, output)
        && readInto(files.bootloader, options.bootloaderImage, readFirmwareImageFile, output)
        && readInto(files.configuration, options.configuration, readConfigurationFile, output))
        return files;
    return std::nullopt;
}

// An image without a readable version is shown with NoVersion instead of failing. builtIn has a
// place for the version, fromFile one for the version and one for the path.
QString imageLine(const QByteArray &image, const QString &path, const QString &builtIn, const QString &fromFile)
{
    const QString version = versionDotted(imageVersion(image).value_or(NoVersion));
    return QStringLiteral("  - ") + (path.isEmpty() ? builtIn.arg(version) : fromFile.arg(version, shownPath(path)));
}

// What the update will write, said before it writes.
QString flashPlan(const CtlOptions &options, const FlashFiles &files, const DeviceSnapshot &device)
{
    const QString target = device.bootloader()
                               ? FlashCommand::tr("В контроллер (в режиме загрузчика %1) будет записано:")
                                     .arg(versionDotted(device.bootVersion))
                               : FlashCommand::tr("В контроллер %1 (прошивка %2) будет записано:")
                                     .arg(device.serialNumber)
                                     .arg(versionDotted(device.firmwareVersion));
    // The configuration text stands alone, without backup, image or table lines, because this case
    // calls flashConfiguration instead of start.
    if (!options.configuration.isEmpty())
        return FlashCommand::tr("В контроллер будет передан файл конфигурации %1 (%2 байт). Прибор перейдёт в режим "
                                "загрузчика, загрузчик сам проверит файл. После передачи прибор останется в режиме "
                                "загрузчика, пока его не выключат и не включат снова.")
            .arg(shownPath(options.configuration))
            .arg(files.configuration.size());
    QStringList plan{target};
    // The backup line appears when the controller application is running; in bootloader mode the
    // plan goes straight to the images. An empty backup folder is shown as the console's data
    // folder.
    if (device.controllerApplication())
        plan << QStringLiteral("  - ")
                    + (options.noBackup ? FlashCommand::tr("без резервной копии параметров (--no-backup)")
                                        : FlashCommand::tr("сначала резервная копия параметров в папку %1")
                                              .arg(shownPath(options.backupFolder.isEmpty() ? consoleDataFolder()
                                                                                            : options.backupFolder)));
    plan << imageLine(files.bootloader, options.bootloaderImage,
                      FlashCommand::tr("встроенный загрузчик %1, если загрузчик прибора старше"),
                      FlashCommand::tr("загрузчик %1 из файла %2, если загрузчик прибора старше"));
    plan << imageLine(files.application, options.image, FlashCommand::tr("встроенная прошивка %1"),
                      FlashCommand::tr("прошивка %1 из файла %2"));
    plan << QStringLiteral("  - ") + FlashCommand::tr("затем заводские таблицы регулятора VE и PE");
    return plan.join(QLatin1Char('\n'));
}

// A configuration file needs firmware that takes one; in the bootloader the
// firmware's version is not known and the bootloader judges the file.
bool takesConfiguration(const DeviceSnapshot &device, CtlOutput &output)
{
    if (!device.controllerApplication() || takesConfigurationFiles(device.firmwareVersion))
        return true;
    output.error(FlashCommand::tr("Прошивка %1 не принимает файлы конфигурации.").arg(versionDotted(device.firmwareVersion)));
    return false;
}

// Called for Done alone, with the snapshot fetched after the update has ended. A configuration
// transfer returns early and prints no JSON object.
void reportDone(const CtlOptions &options, const FlashFollower &follower, const DeviceSnapshot &device,
                CtlOutput &output)
{
    if (!options.configuration.isEmpty()) {
        output.message(FlashCommand::tr("Файл конфигурации передан. Прибор в режиме загрузчика: чтобы вернуться в "
                                        "рабочую программу, выключите и включите прибор."));
        return;
    }
    const QString backup = follower.backupPath();
    output.message(FlashCommand::tr("Прошивка %1 записана, заводские таблицы регулятора записаны.")
                       .arg(versionDotted(device.firmwareVersion)));
    output.message(backup.isEmpty()
                       ? FlashCommand::tr("Резервной копии нет: прежние таблицы регулятора не сохранены.")
                       : FlashCommand::tr("Прежние параметры — в резервной копии %1; вернуть таблицы регулятора: "
                                          "vepe-ctl firmware restore-tables %1")
                             .arg(shownPath(backup)));
    // Without a backup the key is still there with a JSON null, so a reader can tell it from a
    // path.
    if (options.json)
        output.data(QJsonObject{{QStringLiteral("firmwareVersion"), versionDotted(device.firmwareVersion)},
                                {QStringLiteral("backup"), backup.isEmpty() ? QJsonValue() : QJsonValue(backup)}});
}

} // namespace

ExitStatus runFirmwareFlash(const CtlOptions &options, CtlOutput &output)
{
    // Tested before the files are read and the session is opened, because neither could help here.
    if (options.demo) {
        output.error(FlashCommand::tr("У демонстрационного контроллера нет прошивки, которую можно обновить."));
        return ExitStatus::Usage;
    }
    const std::optional<FlashFiles> files = readFlashFiles(options, output);
    if (!files)
        return ExitStatus::Refused;
    CtlSession session(options, output);
    // The device may be in bootloader mode from here on; flashPlan and takesConfiguration both
    // handle that.
    if (const ExitStatus status = session.open(true); status != ExitStatus::Done)
        return status;
    const bool configuration = !options.configuration.isEmpty();
    // Needs the device's version, so it cannot come before open. It comes before the plan so that
    // the operator is not asked about a file the firmware does not take.
    if (configuration && !takesConfiguration(session.device(), output))
        return ExitStatus::Refused;

    Controller &controller = session.controller();
    // Declared after session, so it is destroyed before the session whose controller it was given.
    FirmwareUpdate update(controller);
    update.setImages(files->application, files->bootloader);
    update.setBackupFolder(options.backupFolder);
    update.setDefaultTables(defaultDeviceParams());
    // Hands over the present connection first; the signal connected next brings the later changes.
    update.followConnection(session.device().connection);
    QObject::connect(&controller, &Controller::deviceChanged, &update,
                     [&update](const DeviceSnapshot &device) { update.followConnection(device.connection); });

    output.message(flashPlan(options, *files, session.device()));
    // --yes skips the question but not the plan above it.
    if (!options.yes && !output.confirm(FlashCommand::tr("Записать?"))) {
        output.message(FlashCommand::tr("Ничего не записано."));
        return ExitStatus::Declined;
    }

    // From here Ctrl-C stops the update at its next safe point.
    Interruption::instance().arm();
    FlashFollower follower(update, session, output, configuration);
    // The start is passed as a function so that follow can run it once the follower's connections
    // exist and then wait. files is captured by reference and outlives the call.
    const ExitStatus status = follower.follow([&] {
        if (configuration)
            update.flashConfiguration(files->configuration);
        else
            update.start(options.noBackup ? FirmwareUpdate::BackupPolicy::NoBackup
                                          : FirmwareUpdate::BackupPolicy::BackUp);
    });
    if (status == ExitStatus::Done)
        reportDone(options, follower, session.device(), output);
    return status;
}

} // namespace vepe::ctl
