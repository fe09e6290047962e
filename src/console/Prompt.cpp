/*
 * Builds the bracketed questions and takes their replies; the numeric form goes through
 * askWithShownValue and stores what replyNumber makes of the text.
 */
#include "base/Checked.h"
#include "console/Prompt.h"
#include "console/ReplyNumber.h"

namespace ballistics {

double shownRounding(double value, int decimals) {
    return roundedToDecimals(value, decimals, Place::shownValue);
}

bool promptWithDefault(Console& console, std::string_view label, std::string& field) {
    console.printText(label);
    console.printText("[ ");
    console.printText(field);
    console.printText(" ]");
    console.printText(" ");
    std::string reply = console.readReply();
    if (reply.empty()) return false;
    field = reply;
    return true;
}

std::string askWithShownValue(Console& console, std::string_view label, double shownValue) {
    console.printText(label);
    console.printText("[");
    console.printNumber(shownValue);
    console.printText("]");
    console.printText(" ");
    return console.readReply();
}

void promptWithDefault(Console& console, std::string_view label, double& field,
                       int shownDecimals) {
    // Rounding touches only what is shown: with two decimals, 2.345678 appears as 2.35, yet an
    // empty reply leaves 2.345678 in the field. A reply without digits is not empty and stores 0.
    const std::string reply = askWithShownValue(
        console, label, shownDecimals < 0 ? field : shownRounding(field, shownDecimals));
    if (!reply.empty()) field = replyNumber(reply);
}

}  // namespace ballistics
