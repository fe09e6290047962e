// The drag table loader over an arbitrary G1.DAT, for the model "G1+". A load either ends with
// one of the drag file's fatal errors or leaves a table with room for the rounded row count;
// the lookup over a loaded table then takes the first row read whose threshold lies below the
// velocity, says there is no band when no row read does, and fails only on an empty table.

#include "SessionRules.h"
#include "base/Fatal.h"
#include "drag/Drag.h"
#include "shot/ShotState.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace ballistics;

constexpr std::size_t largestTable = 2046;
constexpr int replyNumberPlace = placeNumber(Place::storeNumber);

bool isDragPlace(int place) { return place >= 200 && place <= 299; }

void checkLoadError(const FatalError& error) {
    switch (error.code) {
    case errIndexOutOfRange:
    case errReadPastEnd:
        if (!isDragPlace(error.place)) std::abort();
        return;
    case errOverflow:  // a row count beyond a whole number, or a number beyond the double range
        if (!isDragPlace(error.place) && error.place != replyNumberPlace) std::abort();
        return;
    default: std::abort();
    }
}

// The rows a lookup may consult: row 1 always, then those within the count as read.
std::size_t rowsConsulted(const ShotState& state) {
    std::size_t rows = 1;
    while (static_cast<double>(rows + 1) <= state.rowCount && rows < state.dragTable.size()) ++rows;
    return rows;
}

void checkLookup(const ShotState& state, double velocityFps) {
    double dragA = -7;
    double dragM = -7;
    bool found = false;
    try {
        found = dragTableLookup(state, velocityFps, dragA, dragM);
    } catch (const FatalError& error) {
        if (error.code != errIndexOutOfRange || !state.dragTable.empty()) std::abort();
        return;
    }
    if (state.dragTable.empty()) std::abort();
    const std::size_t rows = rowsConsulted(state);
    for (std::size_t i = 0; i < rows; ++i) {
        const DragBand& band = state.dragTable[i];
        if (band.thresholdFps < velocityFps) {
            if (!found || dragA != band.dragA || dragM != band.dragM) std::abort();
            return;
        }
    }
    if (found || dragA != -7 || dragM != -7) std::abort();
}

void checkLoadedTable(const ShotState& state) {
    if (state.dragTable.size() > largestTable) std::abort();
    const double roomForRows = std::floor(state.rowCount + 0.5);
    if (static_cast<double>(state.dragTable.size()) != roomForRows) std::abort();
    std::vector<double> velocities{0, -1, 1, 2800, 1e20};
    for (const DragBand& band : state.dragTable) {
        velocities.push_back(band.thresholdFps);
        velocities.push_back(std::nextafter(band.thresholdFps, 1e308));
        if (velocities.size() > 64) break;
    }
    for (double velocityFps : velocities) checkLookup(state, velocityFps);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static reliability::ScratchFolder folder("ballistics-fuzz-drag");
    reliability::writeBytes(folder.path() / "G1.DAT",
                            std::string_view(reinterpret_cast<const char*>(data), size));
    ShotState state;
    state.dragModel = "G1+";
    try {
        loadDragTable(state);
    } catch (const FatalError& error) {
        checkLoadError(error);
        return 0;
    }
    if (state.tableFileName != "G1.DAT") std::abort();
    checkLoadedTable(state);
    return 0;
}
