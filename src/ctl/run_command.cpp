/*
 * Picks the handler by the first command word, which must be present, and hands back its exit
 * status unchanged.
 */
#include "ctl/ctl_commands.h"

namespace vepe::ctl {

ExitStatus runCommand(const CtlOptions &options, CtlOutput &output)
{
    const QString command = options.command.first();
    if (command == QLatin1String("list"))
        return runList(options, output);
    if (command == QLatin1String("info"))
        return runInfo(options, output);
    if (command == QLatin1String("monitor"))
        return runMonitor(options, output);
    // Any second word but flash means table restore, so another firmware action needs its own test
    // here.
    if (command == QLatin1String("firmware"))
        return options.command.at(1) == QLatin1String("flash") ? runFirmwareFlash(options, output)
                                                               : runRestoreTables(options, output);
    return runSettings(options, output);
}

} // namespace vepe::ctl
