#include "drag/Drag.h"
#include "drag/DragModels.h"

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
    const DragModel* model = findModelByName(state.dragModel);
    if (model == nullptr) return {DragLaw::Source::NoBands, {}};
    return {model->source, model->bands};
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
