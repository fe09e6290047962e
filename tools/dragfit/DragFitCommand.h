#pragma once

/// The ballistics-dragfit command: options, input file, fit, output file or stream.

#include <ostream>
#include <string>
#include <vector>

namespace ballistics::dragfit {

enum ExitStatus : int {
    exitSuccess = 0,
    exitBadInput = 1,  // unreadable or invalid input, or the output could not be written
    exitUsage = 2,     // unknown option, missing value or input name
};

// Runs the command on `arguments` (without the program name). The table goes to the file of
// -o/--output, or to `out`; help text to `out`; messages to `err`. Nothing is written to the
// output when the input is refused.
int runDragFit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace ballistics::dragfit
