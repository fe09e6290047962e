#pragma once

#include "console/Console.h"

#include <string>
#include <string_view>

namespace ballistics {

// The prompted-entry idiom: label, current value in brackets, a blank, the reply mark; an empty
// reply keeps the value. `shownDecimals` < 0 shows the value as it is. The text form tells
// whether a reply was typed, which some questions act on even when it equals the field.
bool promptWithDefault(Console& console, std::string_view label, std::string& field);
void promptWithDefault(Console& console, std::string_view label, double& field,
                       int shownDecimals = -1);
// The numeric question itself: label, "[", the shown value, "]", a blank, the reply mark; returns
// the reply text, for questions that check a reply before they take it.
std::string askWithShownValue(Console& console, std::string_view label, double shownValue);
// The value shown in the brackets: floor(value * 10^d + 0.5) / 10^d.
double shownRounding(double value, int decimals);

}  // namespace ballistics
