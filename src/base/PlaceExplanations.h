/*
 * Turns the number of a place where a fatal error arose into the sentence that explains it. The
 * data is one constant table, pairing each place it lists with a text, and a lookup function that
 * scans it from the top. The caller hands over a bare number and gets back the text with its names
 * still in braces, so filling them in is a separate, later step. Nothing here is changed at run
 * time, so no order of calls matters, and as table and lookup are both constexpr, a lookup can
 * also run at compile time, in a static_assert for instance.
 */
#pragma once

#include "base/Fatal.h"
#include "base/Place.h"

#include <string_view>

namespace ballistics {

// What the fatal error report means, in plain words, for the line the program writes on
// standard error after it. The text of a place says what was being worked out there; in braces
// it names what it can tell about the cause: {error} is the words of the error number, {file}
// and {model} the drag table file and its model, {installedCopy} where an installed program's
// copy of that file is (or nothing), any other name a value of the shot record
// (filled in by explainFatal, trajectory/FatalExplanation.h).
struct PlaceExplanation {
    // The key of the entry. The lookup compares its integer value and stops at the first match, so
    // if a place were entered twice, the later text would never be seen and the compiler would say
    // nothing. A place added to the enumeration but not here also compiles without complaint; its
    // lookup then ends in an empty text. Whoever adds a place therefore has to add its entry by
    // hand.
    Place place;
    // A view, not a copy: the entry doesn't own its characters. In the table below each text is a
    // string literal, which lives as long as the program, so a view handed out by the lookup stays
    // valid without care. An entry built from a temporary std::string would be left pointing at
    // freed memory. The names in braces are plain characters to the compiler, so a misspelt one
    // builds like any other and shows only when the text is filled in.
    std::string_view text;
};

// Order carries no meaning for the lookup; the groups are for the reader. Places may share one
// text: the energy of a row is checked in four steps, each with its own number, yet all four name
// the same two inputs. Some texts leave out {error} and state the cause themselves, as for a zero
// range that is not in the table. Limits such as 16 MiB and 0 to 2046 are written out as words, so
// a changed limit has to be changed here too. No blank stands before {installedCopy}: what
// replaces it brings its own, and nothing leaves "there)".
inline constexpr PlaceExplanation placeExplanations[] = {
    // console
    {Place::printedNumber, "{error}: a number too large to print"},
    {Place::storeNumber,
     "{error}: a number in a reply beyond the largest number the program holds"},
    {Place::shownValue, "{error}: a value too large to show in the brackets of its question"},

    // drag models and drag table files
    {Place::tableFileStat,
     "{file}: {error} (the {model} model reads its drag table there{installedCopy})"},
    {Place::tableFileNotRegular,
     "{file}: a directory, FIFO or device, not a file (the {model} model reads its drag table "
     "there)"},
    {Place::tableFileTooLarge, "{file}: larger than 16 MiB, far more than any drag table"},
    {Place::tableFileDescriptorStat, "{file}: {error} on looking at the opened file"},
    {Place::tableFileOpen,
     "{file}: {error} on opening it (the {model} model reads its drag table there)"},
    {Place::tableFileEnd, "{file}: the drag table ends before its last number"},
    {Place::rowCountWhole, "{file}: the row count {rowCount} is too large for a whole number"},
    {Place::rowCountRange, "{file}: the row count {rowCount} is outside 0 to 2046"},
    {Place::rowCountBelowOne, "{file}: the row count {rowCount} is below 1, so no row is read"},
    {Place::tableRowIndex,
     "{file}: {error}: the drag table has no row for the velocity (row count {rowCount})"},
    {Place::tableNumberRange, "{file}: a number beyond the largest number the program holds"},

    // wind, cartridge, air and range entry
    {Place::windAngleRadians, "{error}: the wind angle {windAngleDeg} degrees in radians"},
    {Place::crosswind, "{error}: the crosswind of {windSpeedMph} mph from {windAngleDeg} degrees"},
    {Place::diameterSquared,
     "{error}: the square of the bullet diameter {bulletDiameterIn} inches"},
    {Place::sectionalDensity,
     "{error}: the sectional density of {bulletWeightGr} grains on {bulletDiameterIn} inches"},
    {Place::formFactorCoefficient,
     "{error}: the ballistic coefficient from the form factor {formFactor}"},
    {Place::stdTemperature,
     "{error}: the standard temperature at the altitude of {altitudeFt} feet"},
    {Place::stdPressureSquare,
     "{error}: the standard pressure at the altitude of {altitudeFt} feet"},
    {Place::stdPressureCube, "{error}: the standard pressure at the altitude of {altitudeFt} feet"},
    {Place::stdPressureFourth,
     "{error}: the standard pressure at the altitude of {altitudeFt} feet"},
    {Place::altitudeSquared, "{error}: the pressure factor of the altitude of {altitudeFt} feet"},
    {Place::stdDensityFactor,
     "{error}: the standard air density at the altitude of {altitudeFt} feet"},
    {Place::pressureRatio,
     "{error}: the pressure {pressureInHg} inches of mercury against the standard"},
    {Place::temperatureRatio,
     "{error}: the temperature {temperatureF} degrees F against the standard"},
    {Place::densityRatio,
     "{error}: the air density of {pressureInHg} inches of mercury and {temperatureF} degrees F"},
    {Place::correctedCoefficient,
     "{error}: the air density ratio is {densityRatio} "
     "(pressure {pressureInHg} inches of mercury)"},
    {Place::stdTemperatureShown,
     "{error}: the standard temperature at {altitudeFt} feet is too large to show"},
    {Place::stdPressureShown,
     "{error}: the standard pressure at {altitudeFt} feet is too large to show"},
    {Place::bcRangeFeet, "{error}: the range of {bcRangeYd} yards in feet"},

    // the table header
    {Place::headerGrains,
     "{error}: the bullet weight {bulletWeightGr} grains is too large to show"},
    {Place::headerCaliber, "{error}: the caliber {bulletDiameterIn} inches is too large to show"},
    {Place::headerFormFactorDensity,
     "{error}: the sectional density of {bulletWeightGr} grains on {bulletDiameterIn} inches"},
    {Place::headerFormFactor, "{error}: the form factor of a coefficient of {bcEntered}"},
    {Place::headerSectionalDensity,
     "{error}: the sectional density of {bulletWeightGr} grains on {bulletDiameterIn} inches"},
    {Place::headerSpeedOfSound, "{error}: the speed of sound at {temperatureF} degrees F"},
    {Place::headerSpeedOfSoundShown,
     "{error}: the speed of sound at {temperatureF} degrees F is too large to show"},
    {Place::headerPressure,
     "{error}: the pressure {pressureInHg} inches of mercury is too large to show"},
    {Place::headerDiameterSquared,
     "{error}: the square of the bullet diameter {bulletDiameterIn} inches"},

    // the flight, step by step
    {Place::stepDistancePower,
     "{error}: a step of the flight from {muzzleVelocityFps} ft/s, coefficient {bcModified}"},
    {Place::stepDistance,
     "{error}: a step of the flight from {muzzleVelocityFps} ft/s, coefficient {bcModified}"},
    {Place::stepDistanceDivisor,
     "{error}: a step of the flight from {muzzleVelocityFps} ft/s, coefficient {bcModified}"},
    {Place::stepDistanceSum,
     "{error}: the distance flown from {muzzleVelocityFps} ft/s with the coefficient {bcModified}"},
    {Place::stepTimePower,
     "{error}: a step of the flight from {muzzleVelocityFps} ft/s, coefficient {bcModified}"},
    {Place::stepTime,
     "{error}: a step of the flight from {muzzleVelocityFps} ft/s, coefficient {bcModified}"},
    {Place::stepTimeDivisor,
     "{error}: a step of the flight from {muzzleVelocityFps} ft/s, coefficient {bcModified}"},
    {Place::stepTimeSum,
     "{error}: the time of flight from {muzzleVelocityFps} ft/s with the coefficient {bcModified}"},
    {Place::stepGravityLoss,
     "{error}: the velocity lost to gravity at an elevation of {elevationDeg} degrees"},
    {Place::elevationRadians, "{error}: the elevation angle {elevationDeg} degrees in radians"},

    // the rows of the table
    {Place::rowVelocity,
     "{error}: the velocity at a row of the table (muzzle velocity {muzzleVelocityFps} ft/s)"},
    {Place::rowTime, "{error}: the time of flight to a row of the table"},
    {Place::rowIndexRatio, "{error}: the maximum range is {maxRangeYd}"},
    {Place::rowIndexRound, "{error}: the maximum range is {maxRangeYd}"},
    {Place::rowIndexTable, "{error}: a row beyond the table of a maximum range of {maxRangeYd}"},
    {Place::rowRange, "{error}: the range of a row of the table (maximum range {maxRangeYd})"},
    {Place::rowPrintedRange,
     "{error}: the range of a row of the table (maximum range {maxRangeYd})"},
    {Place::rowDropFraction,
     "{error}: the drop against the muzzle velocity {muzzleVelocityFps} ft/s"},
    {Place::rowDropRatio, "{error}: the drop against the muzzle velocity {muzzleVelocityFps} ft/s"},
    {Place::rowDropValue, "{error}: the drop at a row of the table"},
    {Place::rowMidRange, "{error}: the mid-range height at a row of the table"},
    {Place::rowEnergy,
     "{error}: the energy of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowEnergyPerGravity,
     "{error}: the energy of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowEnergyHalf,
     "{error}: the energy of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowEnergySquare,
     "{error}: the energy of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowPrintedDrop, "{error}: the drop at a row of the table"},
    {Place::rowPrintedDropFraction,
     "{error}: the drop against the muzzle velocity {muzzleVelocityFps} ft/s"},
    {Place::rowDriftLag,
     "{error}: the wind drift against the muzzle velocity {muzzleVelocityFps} ft/s"},
    {Place::rowDrift, "{error}: the drift in a crosswind of {windSpeedMph} mph"},
    {Place::rowMomentum,
     "{error}: the momentum of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowMomentumProduct,
     "{error}: the momentum of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowPinePower,
     "{error}: the velocity to the power 1.5 of the pine penetration (fired at "
     "{muzzleVelocityFps} ft/s, {elevationDeg} degrees)"},
    {Place::rowPineMomentum,
     "{error}: the pine penetration of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowPineMomentumProduct,
     "{error}: the pine penetration of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowPineArea, "{error}: the pine penetration of a bullet of {bulletDiameterIn} inches"},
    {Place::rowPineDiameterSquared,
     "{error}: the pine penetration of a bullet of {bulletDiameterIn} inches"},
    {Place::rowPine, "{error}: the pine penetration of a bullet of {bulletDiameterIn} inches"},
    {Place::rowTaylorWeight,
     "{error}: the Taylor index of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowTaylorWeightProduct,
     "{error}: the Taylor index of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowTaylor, "{error}: the Taylor index of a bullet of {bulletDiameterIn} inches"},
    {Place::rowWaterArea,
     "{error}: the water penetration of a bullet of {bulletDiameterIn} inches"},
    {Place::rowWaterHalfDiameter,
     "{error}: the water penetration of a bullet of {bulletDiameterIn} inches"},
    {Place::rowWaterAreaSquare,
     "{error}: the water penetration of a bullet of {bulletDiameterIn} inches"},
    {Place::rowWater, "{error}: the water penetration of a bullet of {bulletDiameterIn} inches"},
    {Place::rowArnoldWeight,
     "{error}: the Arnold index of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowArnoldCaliber, "{error}: the Arnold index of a bullet of {bulletDiameterIn} inches"},
    {Place::rowArnold,
     "{error}: the Arnold index of {bulletWeightGr} grains fired at {muzzleVelocityFps} ft/s"},
    {Place::rowOptimalWeight,
     "{error}: the optimal game weight for {bulletWeightGr} grains fired at "
     "{muzzleVelocityFps} ft/s"},
    {Place::rowNextDistance, "{error}: the row spacing of a maximum range of {maxRangeYd}"},
    {Place::rowLastDistance, "{error}: the row spacing of a maximum range of {maxRangeYd}"},

    // the coefficient search
    {Place::coefficientDistanceStep,
     "{error}: the last step down to the final velocity of {finalVelocityFps} ft/s"},
    {Place::coefficientPerDistance, "{error}: the coefficient over the range of {bcRangeYd} yards"},
    {Place::coefficientPerDensity,
     "{error}: the coefficient at an air density ratio of {densityRatio}"},
    {Place::coefficientFormDensity,
     "{error}: the sectional density of {bulletWeightGr} grains on {bulletDiameterIn} inches"},
    {Place::coefficientFormFactor,
     "{error}: the form factor of the coefficient found, {bcModified}"},
    {Place::coefficientDiameterSquared,
     "{error}: the square of the bullet diameter {bulletDiameterIn} inches"},

    // the sight-in table
    {Place::sightInZeroRowRatio, "zero range {zeroRangeYd} is not a distance of the table"},
    {Place::sightInZeroRowRound, "zero range {zeroRangeYd} is not a distance of the table"},
    {Place::sightInZeroRowTable, "zero range {zeroRangeYd} is not a distance of the table"},
    {Place::sightInRangeShare, "zero range {zeroRangeYd} is not a distance to sight in at"},
    {Place::sightInSightShare, "zero range {zeroRangeYd} is not a distance to sight in at"},
    {Place::sightInHeight, "{error}: the sight-in height for zero range {zeroRangeYd}"},

    // recoil and bullet weights
    {Place::leadBallCube, "{error}: the lead ball for a bore of {bulletDiameterIn} inches"},
    {Place::leadBallWeight, "{error}: the lead ball for a bore of {bulletDiameterIn} inches"},
    {Place::bottleneckPowder,
     "{error}: the bottle-neck charge for a bore of {bulletDiameterIn} inches"},
    {Place::recoilMomentumSum,
     "{error}: the momentum of {bulletWeightGr} grains and {powderWeightGr} grains of powder"},
    {Place::recoilEnergySquare, "{error}: the square of the recoil momentum"},
    {Place::recoilEnergyDivisor,
     "{error}: the gun weight {gunWeightLb} pounds times twice gravity"},
    {Place::recoilEnergy, "{error}: the recoil energy of a gun of {gunWeightLb} pounds"},
    {Place::recoilVelocity, "{error}: the recoil velocity of a gun of {gunWeightLb} pounds"},
    {Place::recoilMomentum, "{error}: the recoil momentum over gravity"},
    {Place::leadBallShown, "{error}: the lead ball weight is too large to show"},
    {Place::steelBallShown, "{error}: the steel ball weight is too large to show"},
    {Place::pistolBulletBase,
     "{error}: the pistol bullet weights for a bore of {bulletDiameterIn} inches"},
    {Place::pistolBulletMedium,
     "{error}: the pistol bullet weights for a bore of {bulletDiameterIn} inches"},
    {Place::pistolBulletHeavy,
     "{error}: the pistol bullet weights for a bore of {bulletDiameterIn} inches"},
    {Place::rifleBulletBase,
     "{error}: the rifle bullet weights for a bore of {bulletDiameterIn} inches"},
    {Place::rifleBulletMedium,
     "{error}: the rifle bullet weights for a bore of {bulletDiameterIn} inches"},
    {Place::rifleBulletHeavy,
     "{error}: the rifle bullet weights for a bore of {bulletDiameterIn} inches"},
    // range cards
    {Place::cardComeUp, "{error}: the path height as an angle to dial, at a range of the card"},
    {Place::cardComeUpClicks, "{error}: the come-up in clicks of the sight"},
    {Place::cardDriftAngle, "{error}: the wind drift as an angle, at a range of the card"},
    {Place::cardDriftClicks, "{error}: the wind drift in clicks of the sight"},
};

// The explanation of `place`, or empty for a number that names no place.
constexpr std::string_view placeExplanation(int place) {
    // The enumerator is cast to int, not the argument to Place, so any number can be looked up,
    // even one that belongs to no place. For the number of Place::recoilEnergy the loop passes the
    // entries before it and returns "{error}: the recoil energy of a gun of {gunWeightLb} pounds",
    // braces included; with a gun weight of 8 filled in, the end reads "a gun of 8 pounds". The
    // cost grows with the table, which matters little for a lookup made once as the program ends.
    // Returning the view by value is sound because the table outlives the call.
    for (const PlaceExplanation& entry : placeExplanations)
        if (static_cast<int>(entry.place) == place) return entry.text;
    // An empty view, reached when the loop finds no match. A number that is no place at all and a
    // place without an entry give the same result, so the caller can't tell them apart and should
    // test with empty(). The data() of this view is null, so it must not be passed on as a C
    // string.
    return {};
}

}  // namespace ballistics
