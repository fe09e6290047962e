#include "drag/Drag.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"

#include "DefaultShot.h"
#include "StageHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace ballistics {
namespace {

struct RowKeeper final : RunObserver {
    std::vector<RowSample> rows;
    void coarseStep() override {}
    void row(const RowSample& sample) override { rows.push_back(sample); }
};

struct Cartridge {
    const char* name;
    const char* testName;  // letters, digits and underscores, as a test name must be
    double weightGr;
    double diameterIn;
    double bc;
    double muzzleFps;
    double maxRangeYd;
};

// Shown in the test list and in failure reports in place of the bytes of the record.
void PrintTo(const Cartridge& cartridge, std::ostream* out) { *out << cartridge.name; }

struct ReferenceRow {
    double velocityFps;
    double timeS;
};

// An independent flight of the same point-mass law: classical fourth-order Runge-Kutta in time,
// dv/dt = -dragA v^dragM / bc and dx/dt = v, level fire, 10 microsecond steps; the velocity and
// time at each row distance are interpolated linearly inside the step that crosses it.
std::array<ReferenceRow, 11> timeSteppedRows(const ShotState& shot) {
    const auto retardation = [&shot](double velocityFps) {
        double dragA = 0;
        double dragM = 0;
        EXPECT_TRUE(dragLookup(shot, velocityFps, dragA, dragM)) << velocityFps;
        return dragA * std::pow(velocityFps, dragM) / shot.bcModified;
    };
    const double dt = 1e-5;
    const double rowSpacingFt = 150 * shot.rangeScale;
    std::array<ReferenceRow, 11> rows{};
    rows[0] = {shot.startVelocityFps, 0};
    double x = 0, v = shot.startVelocityFps, t = 0;
    for (std::size_t k = 1; k < rows.size();) {
        const double k1 = -retardation(v);
        const double k2 = -retardation(v + dt / 2 * k1);
        const double k3 = -retardation(v + dt / 2 * k2);
        const double k4 = -retardation(v + dt * k3);
        const double nextV = v + dt / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        const double nextX =
            x + dt / 6 * (v + 2 * (v + dt / 2 * k1) + 2 * (v + dt / 2 * k2) + (v + dt * k3));
        while (k < rows.size() && nextX >= rowSpacingFt * static_cast<double>(k)) {
            const double share = (rowSpacingFt * static_cast<double>(k) - x) / (nextX - x);
            rows[k] = {v + share * (nextV - v), t + share * dt};
            ++k;
        }
        x = nextX;
        v = nextV;
        t += dt;
    }
    return rows;
}

class VelocitySteppedFlight
    : public ::testing::TestWithParam<std::tuple<Cartridge, std::string>> {};

// The 2 ft/s velocity steps with mid-step drag must agree with the time-stepped flight to 0.2 %
// in velocity and in time of flight at every row.
TEST_P(VelocitySteppedFlight, AgreesWithATimeSteppedIntegration) {
    const auto& [cartridge, model] = GetParam();
    ShotState shot = testing::defaultShot();
    shot.dragModel = model;
    shot.bulletWeightGr = cartridge.weightGr;
    shot.bulletWeightLb = cartridge.weightGr / 7000;
    shot.bulletDiameterIn = cartridge.diameterIn;
    shot.bcModified = cartridge.bc;
    shot.startVelocityFps = cartridge.muzzleFps;
    shot.maxRangeYd = cartridge.maxRangeYd;
    shot.rangeScale = cartridge.maxRangeYd / 500;

    TrajectoryRun run;
    RowKeeper keeper;
    ASSERT_EQ(RunEnd::AfterLastRow, integrateBallisticTable(shot, run, keeper));
    ASSERT_EQ(11u, keeper.rows.size());
    const std::array<ReferenceRow, 11> reference = timeSteppedRows(shot);

    EXPECT_EQ(cartridge.muzzleFps, keeper.rows[0].rowVelocityFps);
    EXPECT_EQ(0, keeper.rows[0].rowTimeS);
    for (std::size_t k = 1; k < reference.size(); ++k) {
        EXPECT_NEAR(reference[k].velocityFps, keeper.rows[k].rowVelocityFps,
                    0.002 * reference[k].velocityFps)
            << cartridge.name << " " << model << " row " << k;
        EXPECT_NEAR(reference[k].timeS, keeper.rows[k].rowTimeS, 0.002 * reference[k].timeS)
            << cartridge.name << " " << model << " row " << k;
    }
}

const Cartridge cartridges[] = {
    {"30-06 150 gr", "Cal30_06_150gr", 150, 0.308, 0.4, 2800, 500},
    {"223 55 gr", "Cal223_55gr", 55, 0.224, 0.25, 3240, 400},
    {"45-70 405 gr, through the speed of sound", "Cal45_70_405gr_Transonic", 405, 0.458, 0.21,
     1330, 300},
};

// Named after the cartridge and the model, so the test names stay the same from build to build.
std::string flightName(
    const ::testing::TestParamInfo<std::tuple<Cartridge, std::string>>& info) {
    return std::string(std::get<0>(info.param).testName) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(ThreeCartridgesTwoModels, VelocitySteppedFlight,
                         ::testing::Combine(::testing::ValuesIn(cartridges),
                                            ::testing::Values(std::string("G1"),
                                                              std::string("INGALLS"))),
                         flightName);

}  // namespace
}  // namespace ballistics
