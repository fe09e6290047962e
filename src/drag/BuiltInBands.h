#pragma once

#include "shot/ShotState.h"

#include <span>
#include <string_view>

namespace ballistics {

// The models were fitted partly in single precision; such a constant is the binary32 value
// nearest to its decimal, widened exactly, so that the last bits of every step stay those of
// the fitted law. A float literal rounds the decimal straight to binary32 (no double rounding).
constexpr double single(float value) { return static_cast<double>(value); }

// The vacuum law holds at every velocity, zero and below included.
inline constexpr double vacuumDragA = single(0.0001f);
inline constexpr double vacuumDragM = 1.0;

// The band table of a built-in tabulated model, fastest band first; empty for any other name
// ("VACUUM", the table-file models).
std::span<const DragBand> builtInBands(std::string_view dragModel);

}  // namespace ballistics
