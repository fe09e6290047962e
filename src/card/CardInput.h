#pragma once

#include "card/Load.h"
#include "card/RangeCard.h"

#include <string>

namespace ballistics {

// What a card refuses before it flies, on the command line or from a load file: throws
// CardFailure (exitUsage) naming the option and what is wrong with its value, or the missing
// drag table file.
void checkLoad(const Load& load, const CardSettings& settings);

// Fills `load` from the load of a JSON file: the last run of an export, a card, or a bare load
// object. Throws CardFailure (exitUsage) naming the file when it cannot be read or holds none.
void readLoadFile(const std::string& file, Load& load);

}  // namespace ballistics
