#include "card/FixedField.h"
#include "console/FormatFixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ballistics {
namespace {

struct Layout {
    int intDigits;
    int decimals;
};

// The card's own layouts and some wider and narrower ones.
std::vector<Layout> layouts() {
    std::vector<Layout> all;
    for (int intDigits = 0; intDigits <= 9; ++intDigits)
        for (int decimals = 0; decimals <= 6; ++decimals) all.push_back({intDigits, decimals});
    return all;
}

// Values that take every branch of the layout: halves of the last place (which round up, even
// when negative), whole and fractional parts of zero, the edges of the field's room, and values
// that formatFixed shows as asterisks.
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

// The field as the writer of any layout writes it, checked against the writer of its own
// layout where there is one.
std::string appended(double value, const Layout& layout) {
    char field[fixedFieldRoom];
    const std::string text(field,
                           writeFixedField(field, value, layout.intDigits, layout.decimals));
    if (const FixedFieldWriter writer = fixedFieldWriterOf(layout.intDigits, layout.decimals)) {
        char ownField[fixedFieldRoom];
        EXPECT_EQ(std::string(ownField, writer(ownField, value)), text)
            << value << " in " << layout.intDigits << "." << layout.decimals;
    }
    return text;
}

TEST(FixedField, IsFormatFixedAtTheEdgesOfEveryLayout) {
    for (const Layout& layout : layouts())
        for (double value : edgeValues(layout))
            ASSERT_EQ(appended(value, layout), formatFixed(value, layout.intDigits, layout.decimals))
                << value << " in " << layout.intDigits << "." << layout.decimals;
}

TEST(FixedField, IsFormatFixedForValuesOfEveryMagnitude) {
    std::mt19937_64 generator(20261224);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 12);
    for (const Layout& layout : layouts())
        for (int n = 0; n < 20000; ++n) {
            const double value = mantissa(generator) * std::pow(10.0, exponent(generator));
            ASSERT_EQ(appended(value, layout), formatFixed(value, layout.intDigits, layout.decimals))
                << value << " in " << layout.intDigits << "." << layout.decimals;
        }
}

TEST(FixedField, WritesTheFieldsOfACardLine) {
    // Written by hand from the layout: no zero before the point, the sign against the first
    // digit or the point, halves up (towards the higher value), the asterisks of an overflow.
    struct Case {
        double value;
        Layout layout;
        const char* field;
    };
    const Case cases[] = {
        {1000, {4, 0}, " 1000"},     {1152.25, {4, 1}, " 1152.3"}, {-0.05, {4, 1}, "     .0"},
        {-0.049, {4, 1}, "     .0"}, {-23.25, {3, 2}, " -23.25"},  {-0.25, {3, 2}, "   -.25"},
        {0.0625, {2, 3}, "   .063"}, {123456, {5, 0}, " *****"},   {-2.5, {3, 0}, "  -2"},
        {0, {3, 0}, "   0"},
    };
    for (const Case& c : cases) EXPECT_EQ(appended(c.value, c.layout), c.field) << c.value;
}

}  // namespace
}  // namespace ballistics
