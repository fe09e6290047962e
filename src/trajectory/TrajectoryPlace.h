#pragma once

namespace ballistics {

// Places of the trajectory module that can raise the fatal error report.
enum class TrajectoryPlace : int {
    // ballistic table header
    headerGrains = 400,
    headerCaliber = 401,
    headerFormFactorDensity = 402,
    headerFormFactor = 403,
    headerSectionalDensity = 404,
    headerSpeedOfSound = 405,
    headerSpeedOfSoundShown = 406,
    headerPressure = 407,
    headerDiameterSquared = 408,

    // integrator steps
    stepDistancePower = 410,
    stepDistance = 411,
    stepDistanceSum = 412,
    stepTimePower = 413,
    stepTime = 414,
    stepTimeSum = 415,
    stepGravityLoss = 416,
    elevationRadians = 417,

    // rows taken by the integrator
    rowVelocity = 420,
    rowTime = 421,
    rowIndexRatio = 422,
    rowIndexRound = 423,
    rowIndexTable = 424,
    rowRange = 429,
    rowDropFraction = 425,
    rowDropRatio = 426,
    rowDropValue = 427,
    rowMidRange = 428,

    // printed row values
    rowEnergy = 430,
    rowEnergyPerGravity = 431,
    rowEnergyHalf = 432,
    rowPrintedDrop = 433,
    rowDriftLag = 434,
    rowDrift = 435,
    rowMomentum = 436,
    rowPinePower = 437,
    rowPineMomentum = 438,
    rowPineArea = 439,
    rowPine = 440,
    rowTaylorWeight = 441,
    rowTaylor = 442,
    rowWaterArea = 443,
    rowWater = 444,
    rowArnoldWeight = 445,
    rowArnoldCaliber = 446,
    rowArnold = 447,
    rowOptimalWeight = 448,
    rowPrintedDropFraction = 449,
    rowEnergySquare = 450,
    rowPineDiameterSquared = 451,
    rowWaterAreaSquare = 452,
    rowNextDistance = 453,
    rowLastDistance = 454,

    // coefficient report
    coefficientDistanceStep = 460,
    coefficientPerDistance = 461,
    coefficientPerDensity = 462,
    coefficientFormDensity = 463,
    coefficientFormFactor = 464,
    coefficientDiameterSquared = 465,

    // sight-in table
    sightInZeroRowRatio = 470,
    sightInZeroRowRound = 471,
    sightInZeroRowTable = 472,
    sightInRangeShare = 473,
    sightInSightShare = 474,
    sightInHeight = 475,
};

}  // namespace ballistics
