#include "base/Fatal.h"
#include "console/NumberText.h"

#include <gtest/gtest.h>

namespace ballistics {
namespace {

struct NumberCase {
    double value;
    const char* printed;
};

TEST(PrintedNumber, FormsOfTheNumberText) {
    const NumberCase cases[] = {
        {10, " 10 "},
        {0, " 0 "},
        {-0.0, " 0 "},
        {0.4, " .4 "},
        {-2.5, "-2.5 "},
        {1.5, " 1.5 "},
        {0.000001, " .000001 "},
        {1.0 / 3, " .333333333333333 "},
        {2.0 / 3, " .666666666666667 "},
        {123456789012345, " 123456789012345 "},
        {1e15, " 1E+15 "},
        {1.5e-16, " 1.5E-16 "},
        {1234567890123456, " 1.23456789012346E+15 "},
        {-1e-300, "-1E-300 "},
        {1e-15, " .000000000000001 "},
        {1.25e-15, " 1.25E-15 "},
        {999999999999999.9, " 1E+15 "},  // the carry adds a leading 1
        {0.1 + 0.2, " .3 "},
        {2800, " 2800 "},
        {14.666666666666666, " 14.6666666666667 "},
    };
    for (const auto& c : cases) EXPECT_EQ(printedNumber(c.value), c.printed) << c.value;
}

TEST(PrintedNumber, HalvesOfTheExactBinaryValueRoundUp) {
    // Both are exact in binary with a 16th digit of exactly 5: a round-half-even conversion
    // would give ...44 for the first.
    EXPECT_EQ(printedNumber(1234567890123445), " 1.23456789012345E+15 ");
    EXPECT_EQ(printedNumber(1234567890123455), " 1.23456789012346E+15 ");
    // 0.1234567890123445 is stored a little below the decimal: it rounds down.
    EXPECT_EQ(printedNumber(0.1234567890123445), " .123456789012344 ");
}

TEST(NumberString, DropsTheTrailingBlank) {
    EXPECT_EQ(numberString(5), " 5");
    EXPECT_EQ(numberString(-12), "-12");
    EXPECT_EQ(numberString(308), " 308");
}

TEST(NumberString, AnInfiniteValueIsAnOverflow) {
    try {
        numberString(std::numeric_limits<double>::infinity());
        FAIL() << "no error raised";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.code, 6);
    }
}

}  // namespace
}  // namespace ballistics
