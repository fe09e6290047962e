#pragma once

#include "base/Fatal.h"
#include "shot/ShotState.h"

#include <optional>
#include <string>
#include <string_view>

namespace ballistics {

// The line in plain words that follows the fatal error report on standard error (without the
// "ballistics: " in front): what was being worked out at the report's place, naming the file or
// the values of `state` that led to it. The dialogue and the range card both use it.
std::string explainFatal(const FatalError& error, const ShotState& state);

// The text of one named value of the shot record as the explanations show it, or nothing when
// the name is none of them.
std::optional<std::string> explainedValue(std::string_view name, const ShotState& state);

}  // namespace ballistics
