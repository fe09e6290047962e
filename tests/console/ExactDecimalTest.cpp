#include "console/ExactDecimal.h"
#include "LibraryExpansion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace ballistics {
namespace {

struct ExpansionCase {
    double value;
    const char* digits;
    int powerOfLast;
};

TEST(ExactDecimal, EveryDigitOfTheStoredValue) {
    const ExpansionCase cases[] = {
        {0, "0", 0},
        {1, "1", 0},
        {0.5, "5", -1},
        {2800, "28", 2},
        {0.1, "1000000000000000055511151231257827021181583404541015625", -55},
        {1e23, "99999999999999991611392", 0},
        {9007199254740993.0, "9007199254740992", 0},  // 2^53 + 1 is stored as 2^53
        {std::ldexp(1.0, 70), "1180591620717411303424", 0},
    };
    for (const auto& c : cases) {
        const ExactDecimal exact = exactDecimal(c.value);
        EXPECT_EQ(exact.digits, c.digits) << c.value;
        EXPECT_EQ(exact.powerOfLast, c.powerOfLast) << c.value;
    }
}

TEST(ExactDecimal, TheExtremesOfTheDoubleRange) {
    const ExactDecimal smallest = exactDecimal(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(smallest.powerOfFirst(), -324);
    EXPECT_EQ(smallest.powerOfLast, -1074);  // 2^-1074 = 5^1074 / 10^1074, and 5^1074 ends in 5
    EXPECT_EQ(smallest.digits.substr(0, 10), "4940656458");

    const ExactDecimal largest = exactDecimal(std::numeric_limits<double>::max());
    EXPECT_EQ(largest.powerOfFirst(), 308);
    EXPECT_EQ(largest.digits.substr(0, 17), "17976931348623157");
}

TEST(ExactDecimal, DigitAtReadsZerosOutsideTheDigits) {
    const ExactDecimal exact = exactDecimal(12.5);  // 125 * 10^-1
    EXPECT_EQ(exact.digitAt(3), 0);
    EXPECT_EQ(exact.digitAt(1), 1);
    EXPECT_EQ(exact.digitAt(0), 2);
    EXPECT_EQ(exact.digitAt(-1), 5);
    EXPECT_EQ(exact.digitAt(-2), 0);
}

// The one rounding of the number texts and the using-fields: the digit below the kept place
// decides, on the exact digits, and a carry may add a digit in front.
TEST(ExactDecimal, RoundedAtAPlace) {
    const struct {
        double value;
        int power;
        const char* digits;
        int powerOfLast;
    } cases[] = {
        {12.5, 0, "13", 0},          // a half rounds up
        {0.125, -2, "13", -2},
        {2849, 2, "28", 2},          // below a half
        {99.5, 0, "1", 2},           // the carry runs through the nines
        {0.5, 0, "1", 0},            // from below the first digit
        {0.5, 1, "0", 0},            // too small for the place: zero
        {2800, 2, "28", 2},          // nothing below the place
        {0, 3, "0", 0},
        {0, -3, "0", 0},
        {0.1, -16, "1", -1},         // the stored 0.1000000000000000055...
        {0.1, -17, "10000000000000001", -17},
    };
    for (const auto& c : cases) {
        const ExactDecimal rounded = exactDecimal(c.value).roundedAt(c.power);
        EXPECT_EQ(rounded.digits, c.digits) << c.value << " at 10^" << c.power;
        EXPECT_EQ(rounded.powerOfLast, c.powerOfLast) << c.value << " at 10^" << c.power;
    }
}

// The hand-written expansion is what every build prints; here it is held to the native
// library's own exact conversion over values from every binary exponent, normal and subnormal.
TEST(ExactDecimal, AgreesWithTheLibraryConversion) {
    std::mt19937_64 random(20261224);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const double value = std::fabs(std::bit_cast<double>(random()));
        if (!std::isfinite(value)) continue;
        const ExactDecimal exact = exactDecimal(value);
        const ExactDecimal reference = testing::libraryExpansion(value);
        ASSERT_EQ(exact.digits, reference.digits) << value;
        ASSERT_EQ(exact.powerOfLast, reference.powerOfLast) << value;
        ++compared;
    }
    EXPECT_GT(compared, 19000);
}

}  // namespace
}  // namespace ballistics
