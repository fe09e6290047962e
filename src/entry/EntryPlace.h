#pragma once

namespace ballistics {

// Places in the shot conditions entry that can end the program with the fatal error report.
enum class EntryPlace : int {
    windAngleRadians = 301,       // the wind angle turned into radians
    crosswind = 302,              // the crosswind component in feet per second
    diameterSquared = 303,        // the bullet diameter squared for the sectional density
    sectionalDensity = 304,       // bullet weight over the squared diameter
    formFactorCoefficient = 305,  // sectional density over the form factor
    stdTemperature = 310,         // standard temperature at the altitude
    stdPressureSquare = 311,      // the altitude terms of the standard pressure
    stdPressureCube = 312,
    stdPressureFourth = 313,
    altitudeSquared = 314,        // the altitude term of the pressure factor
    stdDensityFactor = 315,       // over the standard absolute temperature at the altitude
    pressureRatio = 316,          // entered over standard pressure
    temperatureRatio = 317,       // standard over entered absolute temperature
    densityRatio = 318,           // the product of the three ratios
    correctedCoefficient = 319,   // standard coefficient over the density ratio
    stdTemperatureShown = 320,    // the standard temperature rounded for its line
    stdPressureShown = 321,       // the standard pressure rounded for its line
    bcRangeFeet = 330,            // the coefficient range in feet
};

}  // namespace ballistics
