#pragma once

#include "base/Place.h"

namespace ballistics {

// Error numbers of the fatal error report.
enum ErrorCode : int {
    errInvalidOperation = 5,
    errOverflow = 6,
    errIndexOutOfRange = 9,
    errDivisionByZero = 11,
    errFileNotFound = 53,
    errReadPastEnd = 62,
    errTooManyFiles = 67,
    errSharingRefused = 70,
    errAccessRefused = 75,
    errPathNotFound = 76,
};

// Thrown to end the program through the fatal error report. `place` is the number of the place
// that raised it (base/Place.h).
struct FatalError {
    int code;
    int place;
};

// Thrown to end the program without a report (E, end of input); carries the exit status.
struct ProgramEnd {
    int status;
};

constexpr int placeNumber(Place place) {
    return static_cast<int>(place);
}

// Kept out of line and marked cold, so that the checks on the hot paths stay small.
[[noreturn, gnu::cold, gnu::noinline]] inline void raiseFatal(int code, int place) {
    throw FatalError{code, place};
}

[[noreturn, gnu::cold]] inline void raiseFatal(int code, Place place) {
    raiseFatal(code, placeNumber(place));
}

}  // namespace ballistics
