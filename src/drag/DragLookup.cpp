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

bool dragLookup(const ShotState& state, double velocityFps, double& dragA, double& dragM) {
    if (state.dragModel == "VACUUM") {
        dragA = vacuumDragA;
        dragM = vacuumDragM;
        return true;
    }
    if (isTableFileModel(state.dragModel)) {
        return dragTableLookup(state, velocityFps, dragA, dragM);
    }
    return firstBandBelow(builtInBands(state.dragModel), velocityFps, dragA, dragM);
}

}  // namespace ballistics
