#include "base/Checked.h"
#include "base/Fatal.h"
#include "base/Place.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace ballistics {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::nan("");
constexpr Place somePlace = Place::rowRange;

std::optional<int> errorOfDivision(double numerator, double divisor) {
    try {
        checkedDiv(numerator, divisor, somePlace);
    } catch (const FatalError& error) {
        EXPECT_EQ(placeNumber(somePlace), error.place);
        return error.code;
    }
    return std::nullopt;
}

// The checks in their order: the numerator, the divisor, a zero divisor, the quotient.
TEST(CheckedDiv, RaisesTheFirstCheckThatFails) {
    const struct {
        double numerator, divisor;
        std::optional<int> error;
    } cases[] = {
        {6, 3, std::nullopt},
        {0, 5, std::nullopt},
        {1, 1e308, std::nullopt},  // a quotient that underflows is no fault
        {1, 0, errDivisionByZero},
        {0, 0, errDivisionByZero},
        {-1, -0.0, errDivisionByZero},
        {1e308, 1e-308, errOverflow},
        {inf, 2, errOverflow},
        {-inf, 0, errOverflow},
        {nan, 2, errInvalidOperation},
        {nan, 0, errInvalidOperation},
        {nan, inf, errInvalidOperation},
        {1, inf, errOverflow},  // divided away into 0 it would be, so it is raised
        {1, -inf, errOverflow},
        {inf, inf, errOverflow},
        {1, nan, errInvalidOperation},
        {0, nan, errInvalidOperation},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error, errorOfDivision(c.numerator, c.divisor))
            << c.numerator << " / " << c.divisor;
    EXPECT_EQ(2.0, checkedDiv(6, 3, somePlace));
}

TEST(Checked, RaisesOverflowForInfinityAndInvalidOperationForNaN) {
    const struct {
        double value;
        std::optional<int> error;
    } cases[] = {
        {1.5, std::nullopt}, {-0.0, std::nullopt}, {1e308, std::nullopt},
        {inf, errOverflow},  {-inf, errOverflow},  {nan, errInvalidOperation},
    };
    for (const auto& c : cases) {
        std::optional<int> error;
        try {
            EXPECT_EQ(c.value, checked(c.value, somePlace));
        } catch (const FatalError& fault) {
            error = fault.code;
        }
        EXPECT_EQ(c.error, error) << c.value;
    }
}

}  // namespace
}  // namespace ballistics
