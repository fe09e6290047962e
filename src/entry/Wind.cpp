#include "base/Checked.h"
#include "base/Place.h"
#include "console/Prompt.h"
#include "entry/Entry.h"
#include "entry/EntryReplies.h"
#include "entry/StandardAir.h"

#include <cmath>

namespace ballistics {

namespace {

// Pi is taken as 3.1415927, not exactly, so a wind from 90 degrees still leaves a crosswind
// of a few tenths of a millionth of a foot per second.
constexpr double windPi = 3.1415927;

void computeCrosswind(ShotState& state) {
    const double angleRad =
        checked(windPi * 2 * state.windAngleDeg / 360, Place::windAngleRadians);
    state.crosswindFps =
        checked(std::cos(angleRad) * state.windSpeedMph * 88 / 60, Place::crosswind);
}

// A W command goes straight on to the range: the cartridge and the air stay as they are.
Stage afterWind(const ShotState& state) {
    return isExactly(state.menuChoice, "W", "w") ? Stage::MaxRange : Stage::Cartridge;
}

}  // namespace

Stage enterWindFull(ShotState& state, Console& console) {
    setModelStandardAir(state);
    promptWithDefault(console, "STANDARD WIND SPEED (Y/N) ", state.answers[2]);
    if (!isExactly(state.answers[2], "Y", "y")) return enterWindSpeed(state, console);
    computeCrosswind(state);
    return afterWind(state);
}

Stage enterWindSpeed(ShotState& state, Console& console) {
    promptWithDefault(console, "WIND SPEED (MPH) = ", state.windSpeedMph);
    if (state.windSpeedMph != 0) {
        console.printText("CROSS WIND ANGLE");
        console.endLine();
        promptWithDefault(console, "  FROM BROADSIDE (DEGREES) = ", state.windAngleDeg);
    }
    computeCrosswind(state);
    return afterWind(state);
}

}  // namespace ballistics
