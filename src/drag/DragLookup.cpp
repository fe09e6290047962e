#include "drag/BuiltInBands.h"
#include "drag/Drag.h"
#include "drag/TableFileModels.h"

namespace ballistics {

namespace {

// The first band, fastest first, whose threshold lies below the velocity. A velocity equal to
// a threshold belongs to the slower band beneath it.
bool firstBandBelow(std::span<const DragBand> bands, double velocityFps, double& dragA,
                    double& dragM) {
    for (const DragBand& band : bands) {
        if (band.thresholdFps < velocityFps) {
            dragA = band.dragA;
            dragM = band.dragM;
            return true;
        }
    }
    return false;
}

}  // namespace

DragLaw resolveDragLaw(const ShotState& state) {
    if (state.dragModel == "VACUUM") return {DragLaw::Source::Vacuum, {}};
    if (isTableFileModel(state.dragModel)) return {DragLaw::Source::TableFile, {}};
    const std::span<const DragBand> bands = builtInBands(state.dragModel);
    if (bands.empty()) return {DragLaw::Source::NoBands, {}};
    return {DragLaw::Source::BuiltInBands, bands};
}

bool lookupDragBand(const DragLaw& law, const ShotState& state, double velocityFps,
                    double& dragA, double& dragM) {
    switch (law.source) {
    case DragLaw::Source::Vacuum:
        dragA = vacuumDragA;
        dragM = vacuumDragM;
        return true;
    case DragLaw::Source::TableFile: return dragTableLookup(state, velocityFps, dragA, dragM);
    case DragLaw::Source::BuiltInBands: return firstBandBelow(law.bands, velocityFps, dragA, dragM);
    case DragLaw::Source::NoBands: break;
    }
    return false;
}

bool dragLookup(const ShotState& state, double velocityFps, double& dragA, double& dragM) {
    return lookupDragBand(resolveDragLaw(state), state, velocityFps, dragA, dragM);
}

}  // namespace ballistics
