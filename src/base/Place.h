#pragma once

#include <array>

namespace ballistics {

// Every place that can end the program with the fatal error report, with the number the report
// shows. The numbers are fixed: a golden session or a user's note may quote one, so a place keeps
// its number when code moves, a new place takes a free number in its group, and no number or
// name serves two places. Listed once here so that the enum, the list of all places and the
// tests come from the same lines.
// X(name, number)
#define BALLISTICS_PLACES(X) \
    /* console: number text, reply numbers, prompts (100-199) */ \
    X(printedNumber, 101) \
    X(storeNumber, 111) \
    X(shownValue, 121) \
    \
    /* drag models and drag table files (200-299) */ \
    /* the drag file cannot be found or looked at */ \
    X(tableFileStat, 201) \
    /* a directory, FIFO or device stands under the file name, or was opened under it */ \
    X(tableFileNotRegular, 202) \
    /* the file system refuses to open the drag file */ \
    X(tableFileOpen, 203) \
    /* the opened drag file is larger than any table can be */ \
    X(tableFileTooLarge, 210) \
    /* the opened drag file cannot be looked at */ \
    X(tableFileDescriptorStat, 211) \
    /* the drag file ends, or reaches Ctrl-Z, before a number */ \
    X(tableFileEnd, 204) \
    /* the row count is too large to become a whole number */ \
    X(rowCountWhole, 205) \
    /* the row count rounds below 0 or above the table's room */ \
    X(rowCountRange, 206) \
    /* the row count rounds to 1 but no row would be read */ \
    X(rowCountBelowOne, 207) \
    /* the lookup reaches a row the table does not have */ \
    X(tableRowIndex, 208) \
    /* a number of the drag file lies beyond the double range */ \
    X(tableNumberRange, 209) \
    \
    /* wind, cartridge, air and range entry (300-399) */ \
    /* the wind angle turned into radians */ \
    X(windAngleRadians, 301) \
    /* the crosswind component in feet per second */ \
    X(crosswind, 302) \
    /* the bullet diameter squared for the sectional density */ \
    X(diameterSquared, 303) \
    /* bullet weight over the squared diameter */ \
    X(sectionalDensity, 304) \
    /* sectional density over the form factor */ \
    X(formFactorCoefficient, 305) \
    /* standard temperature at the altitude */ \
    X(stdTemperature, 310) \
    /* the altitude terms of the standard pressure */ \
    X(stdPressureSquare, 311) \
    X(stdPressureCube, 312) \
    X(stdPressureFourth, 313) \
    /* the altitude term of the pressure factor */ \
    X(altitudeSquared, 314) \
    /* over the standard absolute temperature at the altitude */ \
    X(stdDensityFactor, 315) \
    /* entered over standard pressure */ \
    X(pressureRatio, 316) \
    /* standard over entered absolute temperature */ \
    X(temperatureRatio, 317) \
    /* the product of the three ratios */ \
    X(densityRatio, 318) \
    /* standard coefficient over the density ratio */ \
    X(correctedCoefficient, 319) \
    /* the standard temperature rounded for its line */ \
    X(stdTemperatureShown, 320) \
    /* the standard pressure rounded for its line */ \
    X(stdPressureShown, 321) \
    /* the coefficient range in feet */ \
    X(bcRangeFeet, 330) \
    \
    /* trajectory: header, integrator, rows, coefficient search, sight-in table (400-499) */ \
    /* ballistic table header */ \
    X(headerGrains, 400) \
    X(headerCaliber, 401) \
    X(headerFormFactorDensity, 402) \
    X(headerFormFactor, 403) \
    X(headerSectionalDensity, 404) \
    X(headerSpeedOfSound, 405) \
    X(headerSpeedOfSoundShown, 406) \
    X(headerPressure, 407) \
    X(headerDiameterSquared, 408) \
    /* integrator steps */ \
    X(stepDistancePower, 410) \
    X(stepDistance, 411) \
    /* the distance step divisor: the power times the drag factor */ \
    X(stepDistanceDivisor, 418) \
    X(stepDistanceSum, 412) \
    X(stepTimePower, 413) \
    X(stepTime, 414) \
    /* the time step divisor: the power times the drag factor */ \
    X(stepTimeDivisor, 419) \
    X(stepTimeSum, 415) \
    X(stepGravityLoss, 416) \
    X(elevationRadians, 417) \
    /* rows taken by the integrator */ \
    X(rowVelocity, 420) \
    X(rowTime, 421) \
    X(rowIndexRatio, 422) \
    X(rowIndexRound, 423) \
    X(rowIndexTable, 424) \
    X(rowRange, 429) \
    /* the printed range of a row in yards */ \
    X(rowPrintedRange, 455) \
    X(rowDropFraction, 425) \
    X(rowDropRatio, 426) \
    X(rowDropValue, 427) \
    X(rowMidRange, 428) \
    /* printed row values */ \
    X(rowEnergy, 430) \
    X(rowEnergyPerGravity, 431) \
    X(rowEnergyHalf, 432) \
    X(rowPrintedDrop, 433) \
    X(rowDriftLag, 434) \
    X(rowDrift, 435) \
    X(rowMomentum, 436) \
    /* weight times velocity for the momentum */ \
    X(rowMomentumProduct, 456) \
    X(rowPinePower, 437) \
    X(rowPineMomentum, 438) \
    /* the velocity power times the weight for the pine penetration */ \
    X(rowPineMomentumProduct, 457) \
    X(rowPineArea, 439) \
    X(rowPine, 440) \
    X(rowTaylorWeight, 441) \
    /* weight times velocity for the Taylor index */ \
    X(rowTaylorWeightProduct, 458) \
    X(rowTaylor, 442) \
    X(rowWaterArea, 443) \
    /* the bullet radius for the water area */ \
    X(rowWaterHalfDiameter, 459) \
    X(rowWater, 444) \
    X(rowArnoldWeight, 445) \
    X(rowArnoldCaliber, 446) \
    X(rowArnold, 447) \
    X(rowOptimalWeight, 448) \
    X(rowPrintedDropFraction, 449) \
    X(rowEnergySquare, 450) \
    X(rowPineDiameterSquared, 451) \
    X(rowWaterAreaSquare, 452) \
    X(rowNextDistance, 453) \
    X(rowLastDistance, 454) \
    /* coefficient report */ \
    X(coefficientDistanceStep, 460) \
    X(coefficientPerDistance, 461) \
    X(coefficientPerDensity, 462) \
    X(coefficientFormDensity, 463) \
    X(coefficientFormFactor, 464) \
    X(coefficientDiameterSquared, 465) \
    /* sight-in table */ \
    X(sightInZeroRowRatio, 470) \
    X(sightInZeroRowRound, 471) \
    X(sightInZeroRowTable, 472) \
    X(sightInRangeShare, 473) \
    X(sightInSightShare, 474) \
    X(sightInHeight, 475) \
    \
    /* side calculators: recoil and bullet weights (500-599) */ \
    /* the cube of the ball radius */ \
    X(leadBallCube, 501) \
    /* the lead ball weight from its volume */ \
    X(leadBallWeight, 502) \
    /* the bottle-neck charge from the lead ball weight */ \
    X(bottleneckPowder, 503) \
    /* bullet and powder gas momentum together */ \
    X(recoilMomentumSum, 504) \
    /* the squared momentum of the recoil energy */ \
    X(recoilEnergySquare, 505) \
    /* the gun weight times twice gravity */ \
    X(recoilEnergyDivisor, 506) \
    /* the squared momentum over that divisor */ \
    X(recoilEnergy, 507) \
    /* the momentum over the gun weight */ \
    X(recoilVelocity, 508) \
    /* the momentum over gravity */ \
    X(recoilMomentum, 509) \
    /* the lead ball weight rounded to hundredths */ \
    X(leadBallShown, 510) \
    /* the steel ball weight rounded to hundredths */ \
    X(steelBallShown, 511) \
    /* the light pistol bullet weight */ \
    X(pistolBulletBase, 512) \
    X(pistolBulletMedium, 513) \
    X(pistolBulletHeavy, 514) \
    /* the light rifle bullet weight */ \
    X(rifleBulletBase, 515) \
    X(rifleBulletMedium, 516) \
    X(rifleBulletHeavy, 517) \
    \
    /* range cards (600-699) */ \
    /* the path height as an angle to dial or hold */ \
    X(cardComeUp, 600) \
    X(cardComeUpClicks, 601) \
    /* the wind drift as an angle */ \
    X(cardDriftAngle, 602) \
    X(cardDriftClicks, 603)

enum class Place : int {
#define BALLISTICS_PLACE_ENUMERATOR(name, number) name = number,
    BALLISTICS_PLACES(BALLISTICS_PLACE_ENUMERATOR)
#undef BALLISTICS_PLACE_ENUMERATOR
};

inline constexpr std::array allPlaces{
#define BALLISTICS_PLACE_ITEM(name, number) Place::name,
    BALLISTICS_PLACES(BALLISTICS_PLACE_ITEM)
#undef BALLISTICS_PLACE_ITEM
};

}  // namespace ballistics
