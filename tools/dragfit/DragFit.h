#pragma once

/// Fits a drag function, drag coefficient against Mach or velocity, with the power-law bands
/// of a drag table file.

#include <stdexcept>
#include <string>
#include <vector>

namespace ballistics::dragfit {

// A problem with the input or the settings; the text is the whole message for the user.
class DragFitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One point of a drag function as the input gives it.
struct DragPoint {
    double speed = 0;  // Mach number, or ft/s when the input is by velocity
    double cd = 0;
};

// One row of a drag table file: retardation dragA * v^dragM (ft/s^2 for a coefficient of
// 1 lb/in^2) above thresholdFps up to the threshold of the row before it.
struct TableBand {
    double thresholdFps = 0;
    double dragA = 0;
    double dragM = 0;
};

// Sea level at 59 F, dry air.
inline constexpr double standardSpeedOfSoundFps = 1116.45;
// Army Standard Metro: 59 F, 750 mmHg, 78 % relative humidity.
inline constexpr double armyMetroDensityLbFt3 = 0.0751265;

struct FitSettings {
    double speedOfSoundFps = standardSpeedOfSoundFps;
    double dragConstant = 0;  // K of retardation = K * Cd * v^2, for a coefficient of 1 lb/in^2
    bool speedIsVelocity = false;
};

// K = density * pi / 1152: half the density times the area of a one-inch circle in square
// feet (pi / 576), with the ballistic coefficient in lb/in^2.
double dragConstantForDensity(double densityLbFt3);

// The settings of the defaults: standard speed of sound, Army Standard Metro density.
FitSettings defaultFitSettings();

double pointVelocityFps(const DragPoint& point, const FitSettings& settings);
// K * Cd * v^2.
double retardationFps2(double cd, double velocityFps, double dragConstant);

// The bands of a drag table, fastest first, one per interval between adjacent points. The
// points must have increasing speed, none below 0, a positive Cd wherever the speed is above 0,
// and at least two with a speed above 0.
std::vector<TableBand> fitBands(const std::vector<DragPoint>& points, const FitSettings& settings);

}  // namespace ballistics::dragfit
