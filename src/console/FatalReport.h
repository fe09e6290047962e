#pragma once

#include "base/Fatal.h"
#include "console/NumberText.h"

#include <string>

namespace ballistics {

// The words of the fatal error report, "Error 11 at pgm-ctr: 439": the error number as the
// console prints a number, the place as a plain whole number.
inline std::string fatalReportText(const FatalError& error) {
    return "Error" + numberString(error.code) + " at pgm-ctr: " + std::to_string(error.place);
}

}  // namespace ballistics
