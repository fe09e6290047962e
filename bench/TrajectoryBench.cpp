// One default table run (G1, 150 gr, 0.308 in, coefficient 0.4, 2800 ft/s, 500 yd: 513 velocity
// steps) against the floor of its arithmetic, the same 513 pairs of pow calls.

#include "DefaultShot.h"
#include "console/Console.h"
#include "console/FormatFixed.h"
#include "console/StreamReplySource.h"
#include "drag/Drag.h"
#include "shot/ShotState.h"
#include "trajectory/Integrator.h"
#include "trajectory/RowTable.h"
#include "trajectory/Trajectory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <streambuf>
#include <vector>

namespace ballistics {
namespace {

// The default cartridge as the table header leaves it, with the form factor written back.
ShotState defaultShot() { return testing::defaultShotAfterHeader(); }

// Accepts every character and keeps none.
class DiscardingBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

class NoRows final : public RunObserver {
public:
    void coarseStep() override {}
    void row(const RowSample& sample) override { benchmark::DoNotOptimize(sample); }
};

struct PowPair {
    double velocityFps;
    double dragM;
};

// The mid velocities and exponents of the default run's steps (level fire: 2799, 2797, ...).
std::vector<PowPair> defaultRunPowPairs() {
    const ShotState shot = defaultShot();
    ShotState probe = shot;
    TrajectoryRun run;
    NoRows none;
    integrateBallisticTable(probe, run, none);
    std::vector<PowPair> pairs;
    double dragA = 0, dragM = 0;
    for (long step = 0; step < run.stepCount; ++step) {
        const double velocityFps = shot.startVelocityFps + 1 - 2 * static_cast<double>(step + 1);
        dragLookup(shot, velocityFps, dragA, dragM);
        pairs.push_back({velocityFps, dragM});
    }
    return pairs;
}

void BM_PowBaseline(benchmark::State& state) {
    const std::vector<PowPair> pairs = defaultRunPowPairs();
    for (auto _ : state) {
        double sum = 0;
        for (const PowPair& p : pairs) {
            double velocity = p.velocityFps;
            benchmark::DoNotOptimize(velocity);
            sum += std::pow(velocity, p.dragM - 1) + std::pow(velocity, p.dragM);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["steps"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_PowBaseline);

void BM_DefaultTableRunBare(benchmark::State& state) {
    ShotState shot = defaultShot();
    NoRows none;
    long steps = 0;
    for (auto _ : state) {
        TrajectoryRun run;
        benchmark::DoNotOptimize(integrateBallisticTable(shot, run, none));
        steps = run.stepCount;
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_DefaultTableRunBare);

void BM_DefaultTableRunPrinted(benchmark::State& state) {
    ShotState shot = defaultShot();
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::istringstream noReplies;
    StreamReplySource replies(noReplies);
    Console console(out, replies, false);
    for (auto _ : state) benchmark::DoNotOptimize(runTrajectory(shot, console));
}
BENCHMARK(BM_DefaultTableRunPrinted);

}  // namespace
}  // namespace ballistics

namespace ballistics {
namespace {

// What the two runs spend beside the pow calls: the band lookup of every step, and the
// fixed-width text of every printed field.
void BM_DragLookupOfTheDefaultRun(benchmark::State& state) {
    const std::vector<PowPair> pairs = defaultRunPowPairs();
    const ShotState shot = defaultShot();
    for (auto _ : state) {
        double dragA = 0, dragM = 0;
        for (const PowPair& p : pairs) {
            double velocity = p.velocityFps;
            benchmark::DoNotOptimize(velocity);
            benchmark::DoNotOptimize(dragLookup(shot, velocity, dragA, dragM));
        }
    }
}
BENCHMARK(BM_DragLookupOfTheDefaultRun);

void BM_FormatFixedOfTheDefaultTable(benchmark::State& state) {
    // Eleven rows of nine fixed-width fields.
    for (auto _ : state)
        for (int field = 0; field < 11 * 9; ++field) {
            double value = 2612.25 + field;
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(formatFixed(value, 6, 1));
        }
}
BENCHMARK(BM_FormatFixedOfTheDefaultTable);

}  // namespace
}  // namespace ballistics
