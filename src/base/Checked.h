#pragma once

#include "base/Fatal.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace ballistics {

// Arithmetic that can fault goes through these, so that no infinite or undefined value is ever
// printed or carried on. Each call names the place that raises the error.

// The fault of a value that is not finite; out of line, so that a check is one test.
[[noreturn, gnu::cold, gnu::noinline]] inline void raiseNotFinite(double value, Place place) {
    raiseFatal(std::isnan(value) ? errInvalidOperation : errOverflow, place);
}

// A finished value: an overflow (infinite) raises 6, an undefined result (NaN) raises 5.
inline double checked(double value, Place place) {
    if (!std::isfinite(value)) [[unlikely]]
        raiseNotFinite(value, place);
    return value;
}

// The checks of a division one by one, in their order: the first that fails raises.
[[gnu::cold, gnu::noinline]] inline double checkedDivInTurn(double numerator, double divisor,
                                                            Place place) {
    checked(numerator, place);
    checked(divisor, place);
    if (divisor == 0) raiseFatal(errDivisionByZero, place);
    return checked(numerator / divisor, place);
}

// Division: a zero divisor raises 11 (0/0 included). An operand that is already infinite or
// undefined comes from an overflow that was not checked where it happened: it is reported here
// rather than divided away into a finite result. A finite quotient of a finite divisor has a
// finite numerator and a divisor other than 0, so it passes every check; anything else is
// checked in turn.
inline double checkedDiv(double numerator, double divisor, Place place) {
    const double quotient = numerator / divisor;
    if (std::isfinite(quotient) && std::isfinite(divisor)) [[likely]]
        return quotient;
    return checkedDivInTurn(numerator, divisor, place);
}

// Power: a negative base with a non-whole exponent raises 5, zero to a negative power 11.
inline double checkedPow(double base, double exponent, Place place) {
    checked(base, place);
    checked(exponent, place);
    if (base < 0 && std::floor(exponent) != exponent) raiseFatal(errInvalidOperation, place);
    if (base == 0 && exponent < 0) raiseFatal(errDivisionByZero, place);
    return checked(std::pow(base, exponent), place);
}

// Square root of a negative number raises 5.
inline double checkedSqrt(double value, Place place) {
    if (value < 0) raiseFatal(errInvalidOperation, place);
    return checked(std::sqrt(value), place);
}

// 10^d; exact for the decimals a printed value can have and for the room of a fixed field's
// digits, as pow(10, d) would give it. The table is static: a local constexpr array is built
// on the stack at every call wherever the call is not inlined (GCC at -O2 does not).
inline double powerOfTen(int decimals) {
    static constexpr std::array<double, 16> exactPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                                        1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                        1e12, 1e13, 1e14, 1e15};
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

// True when every value is finite. Their sum is infinite or undefined whenever one of them is;
// it is so for finite values only when they overflow it, a rare false alarm that only sends the
// caller to its checked path. For arithmetic done unchecked first, then redone with the checks
// when a value went wrong.
template <typename... Values>
inline bool allFinite(Values... values) {
    return std::isfinite((values + ...));
}

// floor(x + 0.5) as a whole number; a magnitude of 2^31 or more raises 6.
inline long roundToWhole(double value, Place place) {
    const double rounded = roundedToDecimals(value, 0, place);
    if (std::fabs(rounded) >= 2147483648.0) raiseFatal(errOverflow, place);
    return static_cast<long>(rounded);
}

}  // namespace ballistics
