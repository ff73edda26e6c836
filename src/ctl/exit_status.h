#pragma once

// The exit status of vepe-ctl, as its manual page lists them.

namespace vepe::ctl {

enum class ExitStatus {
    Done = 0,
    Declined = 1,       // the operator answered no: nothing was written
    Usage = 2,          // unknown command or option, a bad option value
    NoController = 3,   // none found, none answering, or not in the state the command needs
    Refused = 4,        // bad input: a file that does not read or check
    TransferFailed = 5, // the controller did not take or give what was asked
    Lost = 6,           // the controller left while the command ran
    Busy = 7,           // another program holds the controller
    Interrupted = 130,  // Ctrl-C ended a firmware update at a safe point (as a shell counts SIGINT)
};

inline int exitCode(ExitStatus status)
{
    return static_cast<int>(status);
}

} // namespace vepe::ctl
