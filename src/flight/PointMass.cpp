#include "flight/PointMass.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace ballistics {

namespace {

constexpr double inchesPerFoot = 12;

// The time inside a step at which the slant range is `targetFt`; the step starts before it and
// ends at or after it. Newton's method on the step's polynomial, kept inside the bracket by
// bisection.
double timeAtSlantRange(const PathSegment& segment, const FlightGeometry& geometry,
                        double targetFt) {
    const auto slantOf = [&](Vec3 p) { return dot(p, geometry.sightDirection); };
    double lo = segment.start.timeS;
    double hi = segment.end.timeS;
    const double startFt = slantOf(segment.start.positionFt);
    const double endFt = slantOf(segment.end.positionFt);
    double t = lo + (hi - lo) * ((targetFt - startFt) / (endFt - startFt));
    if (!(t > lo && t < hi)) t = (lo + hi) / 2;
    for (int iteration = 0; iteration < 60; ++iteration) {
        const double missFt = slantOf(segment.positionAt(t)) - targetFt;
        if (missFt == 0) break;
        if (missFt < 0) lo = t; else hi = t;
        const double rateFps = dot(segment.velocityAt(t), geometry.sightDirection);
        double next = t - missFt / rateFps;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        if (next == t || hi - lo <= 1e-15 * hi) break;
        t = next;
    }
    return t;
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
             std::vector<FlightRow>& rows)
        : geometry_(geometry), rangesFt_(rangesFt), rows_(rows) {}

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
        while (next_ < rangesFt_.size() && rangesFt_[next_] <= endFt) {
            const double targetFt = rangesFt_[next_];
            const double t = timeAtSlantRange(segment, geometry_, targetFt);
            rows_.push_back(rowAt(geometry_, targetFt, t, segment.positionAt(t),
                                  segment.velocityAt(t)));
            ++next_;
        }
        return !done();
    }

private:
    const FlightGeometry& geometry_;
    const std::vector<double>& rangesFt_;
    std::vector<FlightRow>& rows_;
    std::size_t next_ = 0;
};

}  // namespace

PointMassFlight flyPointMass(const FlightInputs& inputs, double boreAngleRad,
                             const std::vector<double>& slantRangesFt) {
    for (std::size_t i = 1; i < slantRangesFt.size(); ++i)
        if (!(slantRangesFt[i - 1] <= slantRangesFt[i]))
            throw std::invalid_argument("flyPointMass: the slant ranges must not fall");

    const FlightGeometry geometry = geometryOf(inputs, boreAngleRad);
    PointMassFlight flight;
    flight.rows.reserve(slantRangesFt.size());
    RowTaker taker(geometry, slantRangesFt, flight.rows);
    const PathEnd end = flyPath(inputs, geometry, taker);
    flight.end = taker.done() ? FlightEnd::ReachedAll : end.how;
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
