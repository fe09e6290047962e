#include "flight/Zeroing.h"

#include "flight/PathStepper.h"
#include "flight/PointMass.h"
#include "flight/RootFinder.h"

#include <algorithm>
#include <cmath>
#include <vector>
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
// Brent's method on the step's polynomial until the bracket closes.
template <class Value>
double rootTime(double lo, double hi, Value value) {
    const auto f = [&](double t) -> std::optional<double> { return value(t); };
    const double atLo = value(lo);
    const double atHi = value(hi);
    if (atLo == 0) return lo;
    if ((atLo > 0) == (atHi > 0)) return atHi == 0 ? hi : lo + (hi - lo) / 2;
    const std::optional<double> t = brentRoot(f, lo, hi, atLo, atHi, 0);
    return t ? std::clamp(*t, lo, hi) : lo + (hi - lo) / 2;
}

// Grows a bracket from x0, whose value f0 is known, by steps of `step` (pointing towards the
// root, doubling each time) until the value changes sign or the bore angle reaches `limit`.
struct Bracket {
    double lo, hi, atLo, atHi;
};
template <class Function>
std::optional<Bracket> bracketFrom(Function f, double x0, double f0, double step, double limit) {
    double x1 = x0;
    double f1 = f0;
    while ((f1 > 0) == (f0 > 0) && f1 != 0) {
        if (x1 == limit) return std::nullopt;
        x0 = x1;
        f0 = f1;
        x1 = step > 0 ? std::min(x0 + step, limit) : std::max(x0 + step, limit);
        const std::optional<double> value = f(x1);
        if (!value) return std::nullopt;
        f1 = *value;
        step *= 2;
    }
    if (x0 < x1) return Bracket{x0, x1, f0, f1};
    return Bracket{x1, x0, f1, f0};
}

// Follows a level, calm path to its highest point and, when asked, on to where it falls through
// the line of sight again: the search for the point-blank angle needs only the top, which comes
// at not much more than half the way to the crossing.
class HighestPoint final : public PathVisitor {
public:
    explicit HighestPoint(bool toCrossing) : toCrossing_(toCrossing) {}
    double highestFt = 0;
    double highestAtFt = 0;
    bool passedTop = false;
    bool crossedDown = false;
    double crossingFt = 0;

    bool start(const PathPoint& muzzle) override {
        highestFt = muzzle.positionFt.y;
        highestAtFt = muzzle.positionFt.x;
        passedTop = !(muzzle.velocityFps.y > 0);
        return toCrossing_ || !passedTop;
    }

    bool step(const PathSegment& segment) override {
        double fallingFrom = segment.start.timeS;
        if (!passedTop && !(segment.end.velocityFps.y > 0)) {
            fallingFrom = rootTime(segment.start.timeS, segment.end.timeS,
                                     [&](double t) { return segment.velocityAt(t).y; });
            take(segment.positionAt(fallingFrom));
            passedTop = true;
            if (!toCrossing_) return false;
        } else if (!passedTop) {
            take(segment.end.positionFt);
            return true;
        }
        if (!(segment.end.positionFt.y < 0)) return true;
        if (segment.positionAt(fallingFrom).y >= 0) {
            const double t = rootTime(fallingFrom, segment.end.timeS,
                                        [&](double tt) { return segment.positionAt(tt).y; });
            crossedDown = true;
            crossingFt = segment.positionAt(t).x;
        }
        // Below the line of sight and falling: it does not come back up.
        return false;
    }

private:
    bool toCrossing_;
    void take(Vec3 p) {
        if (p.y > highestFt) {
            highestFt = p.y;
            highestAtFt = p.x;
        }
    }
};

std::optional<HighestPoint> highestPointOf(const FlightInputs& level, double boreAngleRad,
                                           bool toCrossing) {
    HighestPoint highest(toCrossing);
    flyPath(level, geometryOf(level, boreAngleRad), highest);
    if (!highest.passedTop) return std::nullopt;
    return highest;
}

}  // namespace

std::optional<ZeroSolution> zeroBoreAngle(const FlightInputs& inputs, double zeroRangeFt) {
    const FlightInputs level = levelAndCalm(inputs);
    ZeroSolution solution;
    // Every height flown, so that the root's own is not flown again.
    std::vector<std::pair<double, double>> flown;
    const auto heightAt = [&](double boreAngleRad) -> std::optional<double> {
        ++solution.flights;
        const PointMassFlight flight = flyPointMass(level, boreAngleRad, {zeroRangeFt});
        if (flight.end != FlightEnd::ReachedAll) return std::nullopt;
        flown.emplace_back(boreAngleRad, flight.rows.front().pathHeightIn);
        return flight.rows.front().pathHeightIn;
    };
    // From the angle without drag, a step that the height's slope (about the range, in inches
    // per radian) says crosses the line of sight, a quarter more so that it brackets the root.
    const double guess = vacuumBoreAngle(level, zeroRangeFt);
    const std::optional<double> atGuess = heightAt(guess);
    if (!atGuess) return std::nullopt;
    double step = -1.25 * *atGuess / (inchesPerFoot * zeroRangeFt);
    if (step == 0) step = *atGuess > 0 ? -1e-9 : 1e-9;
    const std::optional<Bracket> bracket =
        bracketFrom(heightAt, guess, *atGuess, step, step > 0 ? steepestBoreRad : -steepestBoreRad);
    if (!bracket) return std::nullopt;
    const std::optional<double> root = brentRoot(heightAt, bracket->lo, bracket->hi, bracket->atLo,
                                                 bracket->atHi, untilTheBracketCloses);
    if (!root) return std::nullopt;
    solution.boreAngleRad = *root;
    const auto at = std::find_if(flown.rbegin(), flown.rend(),
                                 [&](const auto& pair) { return pair.first == *root; });
    if (at != flown.rend()) {
        solution.pathHeightIn = at->second;
        return solution;
    }
    const std::optional<double> left = heightAt(*root);
    if (!left) return std::nullopt;
    solution.pathHeightIn = *left;
    return solution;
}

std::optional<PointBlankZero> proposePointBlankZero(const FlightInputs& inputs,
                                                    double pointBlankHeightIn) {
    const FlightInputs level = levelAndCalm(inputs);
    const auto excess = [&](double boreAngleRad) -> std::optional<double> {
        const std::optional<HighestPoint> highest = highestPointOf(level, boreAngleRad, false);
        if (!highest) return std::nullopt;
        return highest->highestFt * inchesPerFoot - pointBlankHeightIn;
    };
    // The highest point rises with the bore angle, from the muzzle itself with a level bore: a
    // level path only falls, so its highest point is the muzzle's, as its flight would find.
    const double atLevel =
        geometryOf(level, 0).muzzleFt.y * inchesPerFoot - pointBlankHeightIn;
    if (!(atLevel <= 0)) return std::nullopt;
    // Without drag the path rises v² θ² / 2g above the muzzle. The rise flown at that angle
    // corrects it for the drag, the rise taken as growing with θ² still.
    const double riseIn = -atLevel;
    const double vacuumRad = std::min(
        std::max(std::sqrt(2 * level.gravityFps2 * (riseIn / inchesPerFoot)) /
                     level.muzzleVelocityFps,
                 1e-6),
        steepestBoreRad);
    const std::optional<double> atVacuum = excess(vacuumRad);
    if (!atVacuum) return std::nullopt;
    const double riseFlownIn = *atVacuum - atLevel;
    double guessRad = vacuumRad;
    std::optional<double> atGuess = atVacuum;
    if (riseFlownIn > 0 && *atVacuum != 0) {
        guessRad = std::min(vacuumRad * std::sqrt(riseIn / riseFlownIn), steepestBoreRad);
        atGuess = excess(guessRad);
        if (!atGuess) return std::nullopt;
    }
    // Twice the way to where the line through both flights crosses zero, so that the bracket's
    // first secant already lies close to the root.
    double stepRad = 0;
    if (guessRad != vacuumRad && *atGuess != *atVacuum)
        stepRad = 2 * std::abs(*atGuess * (guessRad - vacuumRad) / (*atGuess - *atVacuum));
    stepRad = std::max(stepRad, 1e-9 * guessRad) * (*atGuess > 0 ? -1 : 1);
    const std::optional<Bracket> bracket =
        bracketFrom(excess, guessRad, *atGuess, stepRad, *atGuess > 0 ? 0.0 : steepestBoreRad);
    if (!bracket) return std::nullopt;
    const std::optional<double> root = brentRoot(excess, bracket->lo, bracket->hi, bracket->atLo,
                                                 bracket->atHi, untilTheBracketCloses);
    if (!root) return std::nullopt;
    // The root's path flown once more, on to its crossing: the same path, step for step.
    const std::optional<HighestPoint> highest = highestPointOf(level, *root, true);
    if (!highest || !highest->crossedDown) return std::nullopt;
    return PointBlankZero{highest->crossingFt, *root, highest->highestFt * inchesPerFoot,
                          highest->highestAtFt};
}

}  // namespace ballistics
