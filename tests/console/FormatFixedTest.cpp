#include "console/FormatFixed.h"
#include "console/NumberText.h"
#include "console/UsingField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ballistics {
namespace {

struct FixedCase {
    double value;
    int intDigits;
    int decimals;
    const char* text;
};

TEST(FormatFixed, ResultsOfTheLayoutRules) {
    const FixedCase cases[] = {
        {0.4, 2, 3, "   .400"},
        {0.6, 1, 3, "  .600"},
        {1.25, 1, 3, " 1.250"},
        {12.5, 1, 3, " *****"},
        {9.9996, 1, 3, " *****"},
        {-1.5, 1, 3, "-1.500"},
        {-9.999, 1, 3, "-9.999"},
        {-12.5, 1, 3, " *****"},
        {0, 2, 3, "   .000"},
        {0.00075, 2, 3, "   .001"},
        {-0.0625, 2, 3, "  -.062"},
        {-0.4, 2, 3, "  -.400"},
        {99.9996, 2, 3, " ******"},
        {0.2567, 1, 4, "  .2567"},
        {0.75, 2, 2, "   .75"},
        {-12.25, 5, 1, "   -12.2"},
        {2612.25, 6, 1, "   2612.3"},
        {150, 4, 0, "  150"},
        {2.5, 4, 0, "    3"},
        {-2.5, 4, 0, "   -2"},
        {-1234, 4, 0, "-1234"},
        {12345, 4, 0, " ****"},
        {-12345, 4, 0, " ****"},
        {2512.75, 8, 0, "     2513"},
        {123456789, 8, 0, " ********"},
        // Beyond the layout rules: scaled values of 10^15 or more show as asterisks.
        {1e300, 6, 1, " ********"},
        {-1e20, 2, 3, " ******"},
        {0.0004, 2, 3, "   .000"},
        {1152.25, 4, 1, " 1152.3"},
        {-0.05, 4, 1, "     .0"},
        {-0.049, 4, 1, "     .0"},
        {-23.25, 3, 2, " -23.25"},
        {-0.25, 3, 2, "   -.25"},
        {0.0625, 2, 3, "   .063"},
        {0, 3, 0, "   0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.intDigits, c.decimals), c.text)
            << c.value << " (" << c.intDigits << ", " << c.decimals << ")";
}

// No caller passes one, but a value without digits still gets the field of its width.
TEST(FormatFixed, ANonFiniteValueShowsAsAsterisks) {
    for (double value : {std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(formatFixed(value, 2, 3), " ******") << value;
        EXPECT_EQ(formatFixed(value, 4, 0), " ****") << value;
    }
}

// The layout as the rule states it, step by step: the number text of the scaled value
// right-justified in the field less its point (losing leading characters when too long), the
// point put in front of the last `decimals` positions, moving blanks and sign in front of it
// and zeros after it where those positions hold no digit; a digit left in the first position
// means the value does not fit.
std::string fixedByTheRule(double value, int intDigits, int decimals) {
    const auto width = static_cast<std::size_t>(intDigits + decimals + (decimals > 0 ? 2 : 1));
    const double scaled = std::floor(std::pow(10.0, decimals) * value + 0.5);
    const std::string asterisks = " " + std::string(width - 1, '*');
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) return asterisks;
    const std::string number = numberString(scaled);
    const auto fieldWidth = static_cast<std::size_t>(intDigits + decimals + 1);
    std::string justified(fieldWidth, ' ');
    for (std::size_t i = 0; i < std::min(number.size(), fieldWidth); ++i)
        justified[fieldWidth - 1 - i] = number[number.size() - 1 - i];
    std::string text = justified;
    if (decimals > 0) {
        const auto firstDecimal = static_cast<std::size_t>(intDigits + 1);
        std::size_t j = firstDecimal;
        while (justified[j] < '0') ++j;
        const std::size_t k = j - firstDecimal;
        text = justified.substr(k, firstDecimal) + "." + std::string(k, '0') + justified.substr(j);
    }
    return text[0] > '/' ? asterisks : text;
}

TEST(FormatFixed, EveryWidthAndValueAsTheRuleLaysItOut) {
    std::vector<double> values{0, -0.0, 0.5, -0.5, 0.05, -0.05, 1e-9, -1e-9, 9.5, -9.5,
                               99.95, -99.95, 1e14, -1e14, 123456789.125, 1e15, -1e16};
    std::uint64_t seed = 88172645463325252u;
    for (int i = 0; i < 3000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double magnitude = std::pow(10.0, static_cast<double>(seed % 1400) / 100.0 - 5);
        values.push_back((seed & 1) != 0 ? -magnitude : magnitude);
    }
    for (int intDigits = 1; intDigits <= 9; ++intDigits)
        for (int decimals = 0; decimals + intDigits <= 9; ++decimals)
            for (double value : values)
                ASSERT_EQ(formatFixed(value, intDigits, decimals),
                          fixedByTheRule(value, intDigits, decimals))
                    << value << " (" << intDigits << ", " << decimals << ")";
}

struct Layout {
    int intDigits;
    int decimals;
};

// The tables' and the card's layouts and some wider and narrower ones.
std::vector<Layout> layouts() {
    std::vector<Layout> all;
    for (int intDigits = 0; intDigits <= 9; ++intDigits)
        for (int decimals = 0; decimals <= 6; ++decimals) all.push_back({intDigits, decimals});
    return all;
}

// Values that take every branch of the writer: halves of the last place (which round up, even
// when negative), whole and fractional parts of zero, the edges of the field's room, and values
// that show as asterisks.
std::vector<double> edgeValues(const Layout& layout) {
    const double unit = std::pow(10.0, -layout.decimals);
    const double room = std::pow(10.0, layout.intDigits);
    std::vector<double> values{0.0, -0.0, unit, -unit, unit / 2, -unit / 2, 1.5 * unit,
                               -1.5 * unit, 2.5, -2.5, 0.05, -0.05, 0.125, -0.125, room,
                               -room, room - unit / 2, -(room - unit / 2), room - unit,
                               -(room - unit), std::nextafter(room - unit / 2, 0.0),
                               -std::nextafter(room - unit / 2, 0.0), 1e15, -1e15, 1e300,
                               -1e300, 5e-324, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (long k = -2000; k <= 2000; ++k) values.push_back((static_cast<double>(k) + 0.5) * unit);
    return values;
}

// The field as formatFixed writes it, checked against the writer of its own layout where there
// is one.
std::string fixedOfEveryWriter(double value, const Layout& layout) {
    const std::string text = formatFixed(value, layout.intDigits, layout.decimals);
    if (const FixedFieldWriter writer = fixedFieldWriterOf(layout.intDigits, layout.decimals)) {
        std::string ownField(text.size(), '#');
        writer(value, ownField.data());
        EXPECT_EQ(ownField, text) << value << " in " << layout.intDigits << "." << layout.decimals;
    }
    return text;
}

TEST(FormatFixed, EveryWriterLaysOutTheEdgesOfEveryLayoutAsTheRule) {
    for (const Layout& layout : layouts())
        for (double value : edgeValues(layout))
            ASSERT_EQ(fixedOfEveryWriter(value, layout),
                      fixedByTheRule(value, layout.intDigits, layout.decimals))
                << value << " in " << layout.intDigits << "." << layout.decimals;
}

TEST(FormatFixed, EveryWriterLaysOutValuesOfEveryMagnitudeAsTheRule) {
    std::mt19937_64 generator(20261224);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 12);
    for (const Layout& layout : layouts())
        for (int n = 0; n < 20000; ++n) {
            const double value = mantissa(generator) * std::pow(10.0, exponent(generator));
            ASSERT_EQ(fixedOfEveryWriter(value, layout),
                      fixedByTheRule(value, layout.intDigits, layout.decimals))
                << value << " in " << layout.intDigits << "." << layout.decimals;
        }
}

TEST(FormatFixed, WidthIsAlwaysTheFieldWidth) {
    for (int intDigits = 1; intDigits <= 8; ++intDigits)
        for (int decimals = 0; decimals + intDigits <= 8; ++decimals)
            for (double value : {0.0, 1.0, -1.0, 123.456, -98765.4321, 1e9, -1e12, 0.05})
                EXPECT_EQ(formatFixed(value, intDigits, decimals).size(),
                          static_cast<std::size_t>(intDigits + decimals + (decimals ? 2 : 1)));
}

TEST(UsingField, UnitTemplates) {
    const struct {
        const char* templateText;
        double value;
        const char* text;
    } cases[] = {
        {"###.# FT/LB", 17.62, " 17.6 FT/LB"},
        {"###.# FT/LB", 5.25, "  5.3 FT/LB"},
        {"##.### INCH", 0.308, " 0.308 INCH"},
        {"###.# FT/LB", 999.96, "%1000.0 FT/LB"},
        {"###.# FT/LB", -3.25, " -3.3 FT/LB"},
        {"###.# FT/LB", -123.4, "%-123.4 FT/LB"},
        {"###.# FT/LB", 0, "  0.0 FT/LB"},
        {"###.# FT/SEC", 11.696, " 11.7 FT/SEC"},
        {"###.# LB-FT/SEC", 2.908, "  2.9 LB-FT/SEC"},
        // 0.45 is stored a little above the decimal, 0.15 a little below.
        {"###.# FT/LB", 0.45, "  0.5 FT/LB"},
        {"###.# FT/LB", 0.15, "  0.1 FT/LB"},
    };
    for (const auto& c : cases) EXPECT_EQ(usingFieldText(c.templateText, c.value), c.text) << c.value;
}

}  // namespace
}  // namespace ballistics
