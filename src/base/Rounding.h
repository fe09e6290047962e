#pragma once

#include "base/Checked.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace ballistics {

// 10^d; exact for the decimals a printed value can have, as pow(10, d) would give it.
inline double powerOfTen(int decimals) {
    constexpr std::array<double, 11> exactPowers{1,   1e1, 1e2, 1e3, 1e4, 1e5,
                                                 1e6, 1e7, 1e8, 1e9, 1e10};
    if (decimals >= 0 && decimals < static_cast<int>(exactPowers.size()))
        return exactPowers[static_cast<std::size_t>(decimals)];
    return std::pow(10.0, decimals);
}

// The value rounded to `decimals` places as the printed lines show it, halves up:
// floor(value * 10^decimals + 0.5) / 10^decimals. For a value known to be finite and of a size
// that scales without overflow.
inline double roundedToDecimals(double value, int decimals) {
    const double scale = powerOfTen(decimals);
    return std::floor(value * scale + 0.5) / scale;
}

// The same rounding where the scaled value can overflow: that raises the fatal error at `place`.
inline double roundedToDecimals(double value, int decimals, Place place) {
    const double scale = powerOfTen(decimals);
    return std::floor(checked(value * scale, place) + 0.5) / scale;
}

}  // namespace ballistics
