#include "dragfit/DragFit.h"

#include "dragfit/TableText.h"

#include <cmath>
#include <numbers>

namespace ballistics::dragfit {

namespace {

bool isUsableBand(const TableBand& band) {
    return std::isfinite(band.dragA) && std::isfinite(band.dragM) && band.dragA > 0;
}

// The power law through the retardation at two points, anchored at the slower one.
TableBand bandThrough(double slowFps, double slowCd, double fastFps, double fastCd,
                      double dragConstant) {
    const double slowFps2 = retardationFps2(slowCd, slowFps, dragConstant);
    const double fastFps2 = retardationFps2(fastCd, fastFps, dragConstant);
    TableBand band;
    band.thresholdFps = slowFps;
    band.dragM = std::log(fastFps2 / slowFps2) / std::log(fastFps / slowFps);
    band.dragA = slowFps2 / std::pow(slowFps, band.dragM);
    return band;
}

std::string velocityText(double velocityFps) { return shortestNumberText(velocityFps) + " ft/s"; }

}  // namespace

double dragConstantForDensity(double densityLbFt3) {
    return densityLbFt3 * std::numbers::pi / 1152;
}

FitSettings defaultFitSettings() {
    FitSettings settings;
    settings.dragConstant = dragConstantForDensity(armyMetroDensityLbFt3);
    return settings;
}

double pointVelocityFps(const DragPoint& point, const FitSettings& settings) {
    return settings.speedIsVelocity ? point.speed : point.speed * settings.speedOfSoundFps;
}

double retardationFps2(double cd, double velocityFps, double dragConstant) {
    return dragConstant * cd * (velocityFps * velocityFps);
}

// A point at speed 0 has no drag at all, and every power law with a positive exponent passes
// through it, so it fixes no band. Below the first point above 0 the table then holds the drag
// coefficient of that point: a band of exponent 2 down to threshold 0, which meets the band
// above it at that point. The Cd given for speed 0 is not used. Without a point at 0, the
// slowest band is the power law of the two slowest points, carried down to 0.
std::vector<TableBand> fitBands(const std::vector<DragPoint>& points, const FitSettings& settings) {
    std::size_t firstMoving = 0;
    while (firstMoving < points.size() && points[firstMoving].speed <= 0) ++firstMoving;
    if (points.size() < firstMoving + 2)
        throw DragFitError("fewer than two points with a speed above 0");

    std::vector<TableBand> bands;
    for (std::size_t fast = points.size() - 1; fast > firstMoving; --fast) {
        const DragPoint& slowPoint = points[fast - 1];
        const DragPoint& fastPoint = points[fast];
        const double slowFps = pointVelocityFps(slowPoint, settings);
        const double fastFps = pointVelocityFps(fastPoint, settings);
        TableBand band =
            bandThrough(slowFps, slowPoint.cd, fastFps, fastPoint.cd, settings.dragConstant);
        if (!isUsableBand(band))
            throw DragFitError("no power law fits between " + velocityText(slowFps) + " and " +
                               velocityText(fastFps));
        bands.push_back(band);
    }
    if (firstMoving == 0) {
        bands.back().thresholdFps = 0;
    } else {
        const DragPoint& slowest = points[firstMoving];
        TableBand band;
        band.thresholdFps = 0;
        band.dragM = 2;
        band.dragA = settings.dragConstant * slowest.cd;
        if (!isUsableBand(band))
            throw DragFitError("no power law fits below " +
                               velocityText(pointVelocityFps(slowest, settings)));
        bands.push_back(band);
    }
    return bands;
}

}  // namespace ballistics::dragfit
