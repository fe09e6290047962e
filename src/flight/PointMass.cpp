#include "flight/PointMass.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace ballistics {

namespace {

constexpr double inchesPerFoot = 12;

// The step's quintic in the fraction s of the step, as coefficients of s^0 to s^5 for all three
// coordinates, worked out once per step so that each row inside it costs a few multiplications:
// its slant range for the search of its time, then its position and velocity.
struct StepPolynomial {
    Vec3 c[6];
    double t0 = 0;
    double h = 0;
    explicit StepPolynomial(const PathSegment& segment)
        : t0(segment.start.timeS), h(segment.end.timeS - segment.start.timeS) {
        const Vec3 p0 = segment.start.positionFt;
        const Vec3 v0 = h * segment.start.velocityFps;
        const Vec3 a0 = (h * h) * segment.start.accelerationFps2;
        const Vec3 p1 = segment.end.positionFt;
        const Vec3 v1 = h * segment.end.velocityFps;
        const Vec3 a1 = (h * h) * segment.end.accelerationFps2;
        c[0] = p0;
        c[1] = v0;
        c[2] = 0.5 * a0;
        c[3] = 10 * (p1 - p0) - 6 * v0 - 4 * v1 - 1.5 * a0 + 0.5 * a1;
        c[4] = 15 * (p0 - p1) + 8 * v0 + 7 * v1 + 1.5 * a0 - 1 * a1;
        c[5] = 6 * (p1 - p0) - 3 * v0 - 3 * v1 - 0.5 * a0 + 0.5 * a1;
    }
    Vec3 positionAt(double s) const {
        return s * (s * (s * (s * (s * c[5] + c[4]) + c[3]) + c[2]) + c[1]) + c[0];
    }
    Vec3 velocityAt(double s) const {
        const Vec3 perStep =
            s * (s * (s * (s * (5 * c[5]) + 4 * c[4]) + 3 * c[3]) + 2 * c[2]) + c[1];
        return (1 / h) * perStep;
    }
};

// The slant range over one step, the step's polynomial seen along the line of sight.
struct SlantPolynomial {
    double c[6];
    SlantPolynomial(const StepPolynomial& step, Vec3 sight) {
        for (int k = 0; k < 6; ++k) c[k] = dot(step.c[k], sight);
    }
    double at(double s) const {
        return ((((c[5] * s + c[4]) * s + c[3]) * s + c[2]) * s + c[1]) * s + c[0];
    }
    double slopeAt(double s) const {
        return (((5 * c[5] * s + 4 * c[4]) * s + 3 * c[3]) * s + 2 * c[2]) * s + c[1];
    }
    double curvatureAt(double s) const {
        return ((20 * c[5] * s + 12 * c[4]) * s + 6 * c[3]) * s + 2 * c[2];
    }
};

// The fraction of a step at which the slant range is `targetFt`, inside a step that starts
// before it and ends at or after it: Chebyshev's method (Newton's with the curvature's term, so
// that the error shrinks to its cube each time) on the step's polynomial, kept inside the
// bracket by bisection, from the cubic through the step's ends and slopes with range and
// fraction swapped, which is within about a millionth of the root. A step below 1e-5 of the
// step leaves an error of the order of its cube, below the last bit, and ends it.
class SlantInverse {
public:
    explicit SlantInverse(const SlantPolynomial& slant) : slant_(slant) {
        startFt_ = slant.c[0];
        lengthFt_ = slant.at(1) - startFt_;
        startSlope_ = lengthFt_ / slant.c[1];
        endSlope_ = lengthFt_ / slant.slopeAt(1);
    }

    double fractionAt(double targetFt) const {
        double lo = 0;
        double hi = 1;
        const double u = (targetFt - startFt_) / lengthFt_;
        const double u2 = u * u;
        const double u3 = u2 * u;
        double s = (3 * u2 - 2 * u3) + (u3 - 2 * u2 + u) * startSlope_ + (u3 - u2) * endSlope_;
        if (!(s > lo && s < hi)) s = 0.5;
        for (int iteration = 0; iteration < 60; ++iteration) {
            const double missFt = slant_.at(s) - targetFt;
            if (missFt == 0) break;
            if (missFt < 0) lo = s; else hi = s;
            const double slope = slant_.slopeAt(s);
            const double newtonStep = -missFt / slope;
            double next = s + newtonStep -
                          (slant_.curvatureAt(s) / (2 * slope)) * (newtonStep * newtonStep);
            const bool bisected = !(next > lo && next < hi);
            if (bisected) next = lo + (hi - lo) / 2;
            const bool converged = !bisected && std::abs(newtonStep) < 1e-5;
            if (next == s || hi - lo <= 1e-16) break;
            s = next;
            if (converged) break;
        }
        return s;
    }

private:
    const SlantPolynomial& slant_;
    double startFt_;
    double lengthFt_;
    double startSlope_;
    double endSlope_;
};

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
        const StepPolynomial step(segment);
        const SlantPolynomial slant(step, geometry_.sightDirection);
        const SlantInverse inverse(slant);
        while (next_ < rangesFt_.size() && rangesFt_[next_] <= endFt) {
            const double targetFt = rangesFt_[next_];
            const double s = inverse.fractionAt(targetFt);
            rows_.push_back(rowAt(geometry_, targetFt, step.t0 + s * step.h, step.positionAt(s),
                                  step.velocityAt(s)));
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
