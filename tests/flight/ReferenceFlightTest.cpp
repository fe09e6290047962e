#include "flight/PointMass.h"

#include "FlightTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace ballistics {
namespace {

using testing::Load;

// An independent flight of the same law: classical fourth-order Runge-Kutta in time with a
// fixed 50-microsecond step, in its own frame (the line of sight along its first axis), the
// drag looked up straight from the state. The step that passes a row is flown again from its
// start, its length found by bisection so that it ends on the row.
struct ReferenceRow {
    double velocityFps, timeS, dropIn, heightIn, driftIn;
};

using State = std::array<double, 6>;  // along the line of sight, across it (up), right; speeds

std::vector<ReferenceRow> referenceRows(const ShotState& shot, double boreRad,
                                        const std::vector<double>& rangesFt) {
    const double pi = std::numbers::pi;
    const double e = shot.elevationDeg * pi / 180;
    const double mach = std::sqrt((459.4 + 59 + shot.ingallsAtmosphere) / (459.4 + shot.temperatureF));
    const double windFps = shot.windSpeedMph * 5280 / 3600;
    const double windRad = shot.windAngleDeg * pi / 180;
    // The wind blows level; in the line of sight's frame its down-range part tilts with it.
    const double windDown = -windFps * std::sin(windRad);
    const std::array<double, 3> wind{windDown * std::cos(e), -windDown * std::sin(e),
                                     windFps * std::cos(windRad)};
    const auto rate = [&](const State& y) {
        const double rx = y[3] - wind[0], ry = y[4] - wind[1], rz = y[5] - wind[2];
        const double v = std::sqrt(rx * rx + ry * ry + rz * rz);
        const double vs = v * mach;
        double dragA = 0, dragM = 0;
        EXPECT_TRUE(dragLookup(shot, vs, dragA, dragM));
        const double k = dragA * std::pow(vs, dragM) * (v / vs) * (v / vs) / shot.bcModified / v;
        const double g = shot.gravityFps2;
        return State{y[3], y[4], y[5], -k * rx - g * std::sin(e), -k * ry - g * std::cos(e), -k * rz};
    };
    const auto rk4 = [&](const State& y, double h) {
        const auto add = [](const State& a, const State& b, double f) {
            State out;
            for (std::size_t i = 0; i < 6; ++i) out[i] = a[i] + f * b[i];
            return out;
        };
        const State k1 = rate(y), k2 = rate(add(y, k1, h / 2)), k3 = rate(add(y, k2, h / 2)),
                    k4 = rate(add(y, k3, h));
        State out;
        for (std::size_t i = 0; i < 6; ++i) out[i] = y[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
        return out;
    };
    const auto rowOf = [&](const State& y, double t) {
        const double speed = std::sqrt(y[3] * y[3] + y[4] * y[4] + y[5] * y[5]);
        // Across the bore: the bore lies boreRad above the line of sight, from the muzzle.
        const double dx = y[0], dy = y[1] + shot.sightHeightIn / 12;
        const double drop = -(-dx * std::sin(boreRad) + dy * std::cos(boreRad));
        return ReferenceRow{speed, t, drop * 12, y[1] * 12, y[2] * 12};
    };
    const double v0 = shot.muzzleVelocityFps;
    State y{0, -shot.sightHeightIn / 12, 0, v0 * std::cos(boreRad), v0 * std::sin(boreRad), 0};
    double t = 0;
    const double dt = 5e-5;
    std::vector<ReferenceRow> rows;
    for (const double rangeFt : rangesFt) {
        if (rangeFt == 0) { rows.push_back(rowOf(y, 0)); continue; }
        for (State next = rk4(y, dt); next[0] < rangeFt; next = rk4(y, dt)) {
            y = next;
            t += dt;
        }
        double lo = 0, hi = dt;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (rk4(y, mid)[0] < rangeFt ? lo : hi) = mid;
        }
        rows.push_back(rowOf(rk4(y, hi), t + hi));
    }
    return rows;
}

const Load loads[] = {
    {"default .308, G1, 10 mph from the left", "G", 0.4, 2800, 59, 10, 0, 0},
    {"55 gr .224, G1, hot air, quartering wind", "G", 0.242, 3240, 100, 15, 45, 0},
    {"G7 table file, cold air, 30 degrees up", "G7+", 0.25, 2700, 10, 8, -120, 30},
    {"Ingalls, 20 degrees down", "I", 0.5, 2400, 60, 5, 180, -20},
    {"subsonic, G1-", "G1-", 0.3, 1050, 59, 10, 60, 5},
};

TEST(ReferenceFlight, EveryRowAgreesWithAnIndependentRungeKutta) {
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        const ShotState shot = testing::shotOf(load);
        const BandDrag drag(shot);
        const FlightInputs inputs = flightInputsOf(shot, drag);
        const std::vector<double> rangesFt = testing::everyYards(100, 1000);
        const double boreRad = 0.003;
        const PointMassFlight flight = flyPointMass(inputs, boreRad, rangesFt);
        ASSERT_EQ(flight.end, FlightEnd::ReachedAll);
        const std::vector<ReferenceRow> expected = referenceRows(shot, boreRad, rangesFt);
        for (std::size_t i = 0; i < rangesFt.size(); ++i) {
            SCOPED_TRACE(rangesFt[i]);
            const FlightRow& row = flight.rows[i];
            const ReferenceRow& ref = expected[i];
            const auto near = [](double reference, double floor) {
                return 0.0005 * std::abs(reference) + floor;
            };
            EXPECT_NEAR(row.velocityFps, ref.velocityFps, near(ref.velocityFps, 0.01));
            EXPECT_NEAR(row.timeS, ref.timeS, near(ref.timeS, 1e-6));
            EXPECT_NEAR(row.dropIn, ref.dropIn, near(ref.dropIn, 0.001));
            EXPECT_NEAR(row.pathHeightIn, ref.heightIn, near(ref.heightIn, 0.001));
            EXPECT_NEAR(row.driftIn, ref.driftIn, near(ref.driftIn, 0.001));
        }
    }
}

}  // namespace
}  // namespace ballistics
