#pragma once

// The defined factors between the imperial units the dialogue computes in and the metric units
// a card may be shown and entered in. Every conversion of the program goes through these, so
// that a metric value is always the imperial one converted the same way.
namespace ballistics::units {

inline constexpr double metresPerYard = 0.9144;
inline constexpr double metresPerFoot = 0.3048;
inline constexpr double millimetresPerInch = 25.4;
inline constexpr double centimetresPerInch = 2.54;
inline constexpr double gramsPerGrain = 0.06479891;
inline constexpr double kilogramsPerPound = 0.45359237;
inline constexpr double metresPerSecondPerMph = 0.44704;
// 25.4 mm of mercury of 13595.1 kg/m^3 under the standard gravity of 9.80665 m/s^2.
inline constexpr double pascalsPerInchOfMercury = 3386.388640341;
inline constexpr double hectopascalsPerInchOfMercury = pascalsPerInchOfMercury / 100;
// 0.3048 m times the weight of 0.45359237 kg under the standard gravity.
inline constexpr double joulesPerFootPound = 1.3558179483314004;

constexpr double celsiusOfFahrenheit(double fahrenheit) {
    return (fahrenheit - 32) * 5 / 9;
}
constexpr double fahrenheitOfCelsius(double celsius) {
    return celsius * 9 / 5 + 32;
}

}  // namespace ballistics::units
