#pragma once

namespace ballistics {

// The exit statuses of the programs; a signal that ends the program ends it by that signal.
enum ExitStatus : int {
    exitSuccess = 0,      // command E, end of input, --help, --version
    exitFatalReport = 1,  // the fatal error report
    exitUsage = 2,        // a command line the program does not know
    exitNoMemory = 70,    // memory ran out
    exitStreamFailed = 74,  // standard output cannot be written, or standard input fails
};

}  // namespace ballistics
