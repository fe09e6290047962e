#include "flight/Zeroing.h"

#include "flight/PathStepper.h"
#include "flight/PointMass.h"
#include "flight/RootFinder.h"

#include <cmath>
#include <numbers>

namespace ballistics {

namespace {

constexpr double inchesPerFoot = 12;
constexpr double steepestBoreRad = std::numbers::pi / 4;
// Both roots are searched until their bracket is as narrow as the numbers allow, not until the
// height is merely close: a search that stops at the first height within a tolerance stops at
// an angle that jumps with the last bit of the inputs, and every row of the card with it.
constexpr double untilTheBracketCloses = 0;

FlightInputs levelAndCalm(FlightInputs inputs) {
    inputs.elevationDeg = 0;
    inputs.windSpeedMph = 0;
    return inputs;
}

// A first guess of the bore angle from the flight without drag; the bracket grows from it.
double vacuumBoreAngle(const FlightInputs& inputs, double rangeFt) {
    const double timeS = rangeFt / inputs.muzzleVelocityFps;
    const double dropFt = inputs.gravityFps2 * timeS * timeS / 2;
    return std::atan2(inputs.sightHeightIn / inchesPerFoot + dropFt, rangeFt);
}

// The time in [lo, hi] at which `value` (rising or falling through zero there) is zero, by
// bisection: used once or twice per flight, where plain and certain is worth the steps.
template <class Value>
double bisectTime(double lo, double hi, Value value) {
    const bool risingAtLo = value(lo) < 0;
    for (int i = 0; i < 100 && lo < hi; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        if ((value(mid) < 0) == risingAtLo) lo = mid; else hi = mid;
    }
    return lo + (hi - lo) / 2;
}

// Follows a level, calm path to its highest point and on to where it falls through the line
// of sight again.
class HighestPoint final : public PathVisitor {
public:
    double highestFt = 0;
    double highestAtFt = 0;
    bool passedTop = false;
    bool crossedDown = false;
    double crossingFt = 0;

    bool start(const PathPoint& muzzle) override {
        highestFt = muzzle.positionFt.y;
        highestAtFt = muzzle.positionFt.x;
        passedTop = !(muzzle.velocityFps.y > 0);
        return true;
    }

    bool step(const PathSegment& segment) override {
        double fallingFrom = segment.start.timeS;
        if (!passedTop && !(segment.end.velocityFps.y > 0)) {
            fallingFrom = bisectTime(segment.start.timeS, segment.end.timeS,
                                     [&](double t) { return segment.velocityAt(t).y; });
            take(segment.positionAt(fallingFrom));
            passedTop = true;
        } else if (!passedTop) {
            take(segment.end.positionFt);
            return true;
        }
        if (!(segment.end.positionFt.y < 0)) return true;
        if (segment.positionAt(fallingFrom).y >= 0) {
            const double t = bisectTime(fallingFrom, segment.end.timeS,
                                        [&](double tt) { return segment.positionAt(tt).y; });
            crossedDown = true;
            crossingFt = segment.positionAt(t).x;
        }
        // Below the line of sight and falling: it does not come back up.
        return false;
    }

private:
    void take(Vec3 p) {
        if (p.y > highestFt) {
            highestFt = p.y;
            highestAtFt = p.x;
        }
    }
};

std::optional<HighestPoint> highestPointOf(const FlightInputs& level, double boreAngleRad) {
    HighestPoint highest;
    flyPath(level, geometryOf(level, boreAngleRad), highest);
    if (!highest.passedTop) return std::nullopt;
    return highest;
}

}  // namespace

std::optional<ZeroSolution> zeroBoreAngle(const FlightInputs& inputs, double zeroRangeFt) {
    const FlightInputs level = levelAndCalm(inputs);
    ZeroSolution solution;
    const auto heightAt = [&](double boreAngleRad) -> std::optional<double> {
        ++solution.flights;
        const PointMassFlight flight = flyPointMass(level, boreAngleRad, {zeroRangeFt});
        if (flight.end != FlightEnd::ReachedAll) return std::nullopt;
        return flight.rows.front().pathHeightIn;
    };
    double lo = 0;
    double hi = vacuumBoreAngle(level, zeroRangeFt);
    std::optional<double> atLo = heightAt(lo);
    // A sight below the bore would need the bore to point down.
    for (double down = hi; atLo && *atLo > 0 && lo > -steepestBoreRad; down *= 2) {
        lo = std::max(-down, -steepestBoreRad);
        atLo = heightAt(lo);
    }
    std::optional<double> atHi = heightAt(hi);
    while (atHi && *atHi < 0 && hi < steepestBoreRad) {
        lo = hi;
        atLo = atHi;
        hi = std::min(hi * 2, steepestBoreRad);
        atHi = heightAt(hi);
    }
    if (!atLo || !atHi) return std::nullopt;
    const std::optional<double> root =
        brentRoot(heightAt, lo, hi, *atLo, *atHi, untilTheBracketCloses);
    if (!root) return std::nullopt;
    solution.boreAngleRad = *root;
    const std::optional<double> left = heightAt(*root);
    if (!left) return std::nullopt;
    solution.pathHeightIn = *left;
    return solution;
}

std::optional<PointBlankZero> proposePointBlankZero(const FlightInputs& inputs,
                                                    double pointBlankHeightIn) {
    const FlightInputs level = levelAndCalm(inputs);
    const auto excess = [&](double boreAngleRad) -> std::optional<double> {
        const std::optional<HighestPoint> highest = highestPointOf(level, boreAngleRad);
        if (!highest) return std::nullopt;
        return highest->highestFt * inchesPerFoot - pointBlankHeightIn;
    };
    // The highest point rises with the bore angle, from the muzzle itself with a level bore.
    double lo = 0;
    const std::optional<double> atLo = excess(lo);
    if (!atLo || *atLo > 0) return std::nullopt;
    // The bracket grows from twice the angle of a 100 yd zero, which most heights lie near.
    double hi = std::max(2 * vacuumBoreAngle(level, 100 * 3), 1e-4);
    std::optional<double> atHi = excess(hi);
    std::optional<double> lastBelow = atLo;
    while (atHi && *atHi < 0 && hi < steepestBoreRad) {
        lo = hi;
        lastBelow = atHi;
        hi = std::min(hi * 2, steepestBoreRad);
        atHi = excess(hi);
    }
    if (!atHi) return std::nullopt;
    const std::optional<double> root =
        brentRoot(excess, lo, hi, *lastBelow, *atHi, untilTheBracketCloses);
    if (!root) return std::nullopt;
    const std::optional<HighestPoint> highest = highestPointOf(level, *root);
    if (!highest || !highest->crossedDown) return std::nullopt;
    return PointBlankZero{highest->crossingFt, *root, highest->highestFt * inchesPerFoot,
                          highest->highestAtFt};
}

}  // namespace ballistics
