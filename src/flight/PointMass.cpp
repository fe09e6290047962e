#include "flight/PointMass.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace ballistics {

namespace {

constexpr double inchesPerFoot = 12;

// The slant range over one step as a polynomial in the fraction of the step, so that finding a
// row's time costs a few multiplications per iteration: the projection of the step's quintic.
struct SlantPolynomial {
    double c[6];
    SlantPolynomial(const PathSegment& segment, Vec3 sight) {
        const double h = segment.end.timeS - segment.start.timeS;
        const double p0 = dot(segment.start.positionFt, sight);
        const double v0 = h * dot(segment.start.velocityFps, sight);
        const double a0 = h * h * dot(segment.start.accelerationFps2, sight);
        const double p1 = dot(segment.end.positionFt, sight);
        const double v1 = h * dot(segment.end.velocityFps, sight);
        const double a1 = h * h * dot(segment.end.accelerationFps2, sight);
        c[0] = p0;
        c[1] = v0;
        c[2] = a0 / 2;
        c[3] = 10 * (p1 - p0) - 6 * v0 - 4 * v1 - 1.5 * a0 + 0.5 * a1;
        c[4] = 15 * (p0 - p1) + 8 * v0 + 7 * v1 + 1.5 * a0 - a1;
        c[5] = 6 * (p1 - p0) - 3 * v0 - 3 * v1 - 0.5 * a0 + 0.5 * a1;
    }
    double at(double s) const {
        return ((((c[5] * s + c[4]) * s + c[3]) * s + c[2]) * s + c[1]) * s + c[0];
    }
    double slopeAt(double s) const {
        return (((5 * c[5] * s + 4 * c[4]) * s + 3 * c[3]) * s + 2 * c[2]) * s + c[1];
    }
};

// The time inside a step at which the slant range is `targetFt`; the step starts before it and
// ends at or after it. Newton's method on the step's polynomial, kept inside the bracket by
// bisection.
double timeAtSlantRange(const PathSegment& segment, const SlantPolynomial& slant,
                        double targetFt) {
    double lo = 0;
    double hi = 1;
    double s = (targetFt - slant.c[0]) / (slant.at(1) - slant.c[0]);
    if (!(s > lo && s < hi)) s = 0.5;
    for (int iteration = 0; iteration < 60; ++iteration) {
        const double missFt = slant.at(s) - targetFt;
        if (missFt == 0) break;
        if (missFt < 0) lo = s; else hi = s;
        double next = s - missFt / slant.slopeAt(s);
        if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;
        if (next == s || hi - lo <= 1e-16) break;
        s = next;
    }
    return segment.start.timeS + s * (segment.end.timeS - segment.start.timeS);
}

FlightRow rowAt(const FlightGeometry& geometry, double slantRangeFt, double timeS, Vec3 positionFt,
                Vec3 velocityFps) {
    FlightRow row;
    row.slantRangeFt = slantRangeFt;
    row.timeS = timeS;
    row.velocityFps = std::sqrt(dot(velocityFps, velocityFps));
    row.dropIn = -dot(positionFt - geometry.muzzleFt, geometry.boreNormal) * inchesPerFoot;
    row.pathHeightIn = dot(positionFt, geometry.sightNormal) * inchesPerFoot;
    row.driftIn = positionFt.z * inchesPerFoot;
    return row;
}

class RowTaker final : public PathVisitor {
public:
    RowTaker(const FlightGeometry& geometry, const std::vector<double>& rangesFt,
             std::vector<FlightRow>& rows, bool canStall)
        : geometry_(geometry), rangesFt_(rangesFt), rows_(rows), canStall_(canStall) {}

    // Set once the bullet has stopped gaining range where it never can again.
    bool stalled = false;

    // The rows at the muzzle's own slant range or before it.
    bool start(const PathPoint& muzzle) override {
        const double startFt = dot(muzzle.positionFt, geometry_.sightDirection);
        while (next_ < rangesFt_.size() && rangesFt_[next_] <= startFt) {
            rows_.push_back(rowAt(geometry_, rangesFt_[next_], muzzle.timeS, muzzle.positionFt,
                                  muzzle.velocityFps));
            ++next_;
        }
        return !done();
    }
    bool done() const { return next_ == rangesFt_.size(); }

    bool step(const PathSegment& segment) override {
        const double endFt = dot(segment.end.positionFt, geometry_.sightDirection);
        if (next_ < rangesFt_.size() && rangesFt_[next_] <= endFt) takeRows(segment, endFt);
        if (canStall_ && !done() && !(dot(segment.end.velocityFps, geometry_.sightDirection) > 0))
            stalled = true;
        return !done() && !stalled;
    }

private:
    void takeRows(const PathSegment& segment, double endFt) {
        const SlantPolynomial slant(segment, geometry_.sightDirection);
        while (next_ < rangesFt_.size() && rangesFt_[next_] <= endFt) {
            const double targetFt = rangesFt_[next_];
            const double t = timeAtSlantRange(segment, slant, targetFt);
            rows_.push_back(rowAt(geometry_, targetFt, t, segment.positionAt(t),
                                  segment.velocityAt(t)));
            ++next_;
        }
    }

    const FlightGeometry& geometry_;
    const std::vector<double>& rangesFt_;
    std::vector<FlightRow>& rows_;
    bool canStall_;
    std::size_t next_ = 0;
};

// Whether a bullet that has stopped gaining range can never gain it again. Along the line of
// sight the drag pushes the speed against the air towards 0 and gravity pulls back (or not at
// all, on the level); with no wind along the line towards the target, a speed along the line
// at or below 0 stays there.
bool stallIsFinal(const FlightInputs& inputs, const FlightGeometry& geometry) {
    const double windRad = inputs.windAngleDeg * std::numbers::pi / 180;
    const double windAlongFps = -inputs.windSpeedMph * std::sin(windRad) * geometry.sightDirection.x;
    return !(windAlongFps > 0) && !(geometry.elevationRad < 0);
}

}  // namespace

PointMassFlight flyPointMass(const FlightInputs& inputs, double boreAngleRad,
                             const std::vector<double>& slantRangesFt) {
    for (std::size_t i = 1; i < slantRangesFt.size(); ++i)
        if (!(slantRangesFt[i - 1] <= slantRangesFt[i]))
            throw std::invalid_argument("flyPointMass: the slant ranges must not fall");

    const FlightGeometry geometry = geometryOf(inputs, boreAngleRad);
    PointMassFlight flight;
    flight.rows.reserve(slantRangesFt.size());
    RowTaker taker(geometry, slantRangesFt, flight.rows, stallIsFinal(inputs, geometry));
    const PathEnd end = flyPath(inputs, geometry, taker);
    flight.end = taker.done()   ? FlightEnd::ReachedAll
                 : taker.stalled ? FlightEnd::RangeNoLongerGained
                                 : end.how;
    flight.stepsTried = end.stepsTried;
    flight.lastSlantRangeFt = dot(end.last.positionFt, geometry.sightDirection);
    flight.lastVelocityFps = std::sqrt(dot(end.last.velocityFps, end.last.velocityFps));
    flight.lastTimeS = end.last.timeS;
    return flight;
}

double comeUpMoa(const FlightRow& row) {
    const double minutesPerRadian = 180 * 60 / std::numbers::pi;
    return -std::atan2(row.pathHeightIn / inchesPerFoot, row.slantRangeFt) * minutesPerRadian;
}

}  // namespace ballistics
