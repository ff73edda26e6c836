#pragma once

// The commands of vepe-ctl, one function each; every one gives the exit
// status and leaves its messages on the output.

#include "ctl/ctl_options.h"
#include "ctl/ctl_output.h"
#include "ctl/exit_status.h"

namespace vepe::ctl {

ExitStatus runList(const CtlOptions &options, CtlOutput &output);
ExitStatus runInfo(const CtlOptions &options, CtlOutput &output);
ExitStatus runMonitor(const CtlOptions &options, CtlOutput &output);
// save, diff and write of the settings document; the file is the last word.
ExitStatus runSettings(const CtlOptions &options, CtlOutput &output);
// The firmware update of the console's window, from the command line.
ExitStatus runFirmwareFlash(const CtlOptions &options, CtlOutput &output);
// The regulator tables of a backup written back; the file is the last word.
ExitStatus runRestoreTables(const CtlOptions &options, CtlOutput &output);

// The whole command line: the command it names.
ExitStatus runCommand(const CtlOptions &options, CtlOutput &output);

} // namespace vepe::ctl
