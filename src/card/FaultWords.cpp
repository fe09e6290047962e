/*
 * Puts a fatal error into one line: its code and place as numbers, then the code's meaning in
 * brackets.
 */
#include "card/FaultWords.h"

#include <string_view>

namespace ballistics {

namespace {

std::string_view meaningOf(int code) {
    switch (code) {
        case errInvalidOperation: return "an operation with no result, such as the power of a negative number";
        case errOverflow: return "a number grew too large";
        case errIndexOutOfRange: return "a row outside its table";
        case errDivisionByZero: return "a division by zero";
        case errFileNotFound: return "the drag table file was not found";
        case errReadPastEnd: return "the drag table file ends too early";
        case errAccessRefused: return "the drag table file could not be opened";
        case errPathNotFound: return "the folder of the drag table file was not found";
        // A code without a case of its own still gets a sentence, and since the number stands
        // beside it in the message, nothing is lost.
        default: return "the computation could not go on";
    }
}

}  // namespace

// The caller adds any newline or command name.
std::string faultInWords(const FatalError& error) {
    return "Error " + std::to_string(error.code) + " at pgm-ctr: " + std::to_string(error.place) +
           " (" + std::string(meaningOf(error.code)) + ")";
}

}  // namespace ballistics
