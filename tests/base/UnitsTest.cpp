#include "base/Units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ballistics {
namespace {

using namespace units;

// Within a few units in the last place: a definition worked out in another order rounds
// differently.
void expectNear(double expected, double factor) {
    EXPECT_NEAR(expected, factor, 4e-16 * std::abs(expected));
}

TEST(Units, EachFactorIsItsDefinition) {
    EXPECT_EQ(0.9144, metresPerYard);
    expectNear(metresPerYard / 3, metresPerFoot);
    expectNear(metresPerFoot / 12 * 1000, millimetresPerInch);
    expectNear(millimetresPerInch / 10, centimetresPerInch);
    expectNear(kilogramsPerPound * 1000 / 7000, gramsPerGrain);  // 7000 grains to the pound
    expectNear(1760 * metresPerYard / 3600, metresPerSecondPerMph);
    // 25.4 mm of mercury of 13595.1 kg/m^3 under 9.80665 m/s^2.
    expectNear(millimetresPerInch / 1000 * 13595.1 * 9.80665, pascalsPerInchOfMercury);
    expectNear(pascalsPerInchOfMercury / 100, hectopascalsPerInchOfMercury);
    // A foot times the weight of a pound under the standard gravity.
    expectNear(metresPerFoot * kilogramsPerPound * 9.80665, joulesPerFootPound);
}

TEST(Units, TemperaturesMeetAtTheirFixedPoints) {
    EXPECT_EQ(0, celsiusOfFahrenheit(32));
    EXPECT_EQ(100, celsiusOfFahrenheit(212));
    EXPECT_EQ(-40, celsiusOfFahrenheit(-40));
    EXPECT_EQ(59, fahrenheitOfCelsius(15));
    // The speed of sound's formula ends at the same temperature in both scales.
    EXPECT_EQ(-459.4, fahrenheitOfCelsius(-273.0));
    EXPECT_EQ(-273.0, celsiusOfFahrenheit(-459.4));
}

}  // namespace
}  // namespace ballistics
