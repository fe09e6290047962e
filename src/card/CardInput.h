#pragma once

#include "card/Load.h"

#include <string>

namespace ballistics {

// What a card refuses before it flies, on the command line or from a load file: throws
// CardFailure (exitUsage) naming the option and what is wrong with its value, or the missing
// drag table file.
void checkInputs(const CardInputs& inputs);

// Fills `inputs` from the load of a JSON file: the last run of an export, a card, or a bare
// load object. Throws CardFailure (exitUsage) naming the file when it is no regular file, is too
// large, cannot be read, is no JSON or holds no load, and naming the key of a wrong value.
void readLoadFile(const std::string& file, CardInputs& inputs);

}  // namespace ballistics
