#pragma once

namespace ballistics {

// Places in the side calculators that can end the program with the fatal error report.
enum class CalculatorPlace : int {
    leadBallCube = 501,          // the cube of the ball radius
    leadBallWeight = 502,        // the lead ball weight from its volume
    bottleneckPowder = 503,      // the bottle-neck charge from the lead ball weight
    recoilMomentumSum = 504,     // bullet and powder gas momentum together
    recoilEnergySquare = 505,    // the squared momentum of the recoil energy
    recoilEnergyDivisor = 506,   // the gun weight times twice gravity
    recoilEnergy = 507,          // the squared momentum over that divisor
    recoilVelocity = 508,        // the momentum over the gun weight
    recoilMomentum = 509,        // the momentum over gravity
    leadBallShown = 510,         // the lead ball weight rounded to hundredths
    steelBallShown = 511,        // the steel ball weight rounded to hundredths
    pistolBulletBase = 512,      // the light pistol bullet weight
    pistolBulletMedium = 513,
    pistolBulletHeavy = 514,
    rifleBulletBase = 515,       // the light rifle bullet weight
    rifleBulletMedium = 516,
    rifleBulletHeavy = 517,
};

}  // namespace ballistics
