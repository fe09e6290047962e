#include "drag/Drag.h"
#include "drag/DragModels.h"

namespace ballistics {

namespace {

// The first band from `first` on whose threshold lies below the velocity; its index, or the
// band count when none does. A velocity equal to a threshold belongs to the slower band
// beneath it.
std::size_t firstBandBelow(std::span<const DragBand> bands, std::size_t first, double velocityFps) {
    std::size_t band = first;
    while (band < bands.size() && !(bands[band].thresholdFps < velocityFps)) ++band;
    return band;
}

bool takeBand(std::span<const DragBand> bands, std::size_t band, double& dragA, double& dragM) {
    if (band == bands.size()) return false;
    dragA = bands[band].dragA;
    dragM = bands[band].dragM;
    return true;
}

// With falling thresholds, every band before `lastBand` lies at or above the velocity as soon
// as the one just before it does, so none of them can be the first below it.
std::size_t scanStart(const DragLaw& law, double velocityFps, std::size_t lastBand) {
    if (!law.thresholdsFalling || lastBand >= law.bands.size()) return 0;
    if (lastBand > 0 && !(law.bands[lastBand - 1].thresholdFps >= velocityFps)) return 0;
    return lastBand;
}

}  // namespace

DragLaw resolveDragLaw(const ShotState& state) {
    const DragModel* model = findModelByName(state.dragModel);
    if (model == nullptr) return {DragLaw::Source::NoBands, {}};
    // The built-in tables' thresholds fall (checked where they are defined).
    return {model->source, model->bands, model->source == DragLaw::Source::BuiltInBands};
}

bool lookupDragBand(const DragLaw& law, const ShotState& state, double velocityFps,
                    std::size_t& lastBand, double& dragA, double& dragM) {
    switch (law.source) {
    case DragLaw::Source::Vacuum:
        dragA = vacuumDragA;
        dragM = vacuumDragM;
        return true;
    case DragLaw::Source::TableFile: return dragTableLookup(state, velocityFps, dragA, dragM);
    case DragLaw::Source::BuiltInBands:
        lastBand = firstBandBelow(law.bands, scanStart(law, velocityFps, lastBand), velocityFps);
        return takeBand(law.bands, lastBand, dragA, dragM);
    case DragLaw::Source::NoBands: break;
    }
    return false;
}

bool lookupDragBand(const DragLaw& law, const ShotState& state, double velocityFps,
                    double& dragA, double& dragM) {
    std::size_t fromTheFastest = 0;
    return lookupDragBand(law, state, velocityFps, fromTheFastest, dragA, dragM);
}

bool dragLookup(const ShotState& state, double velocityFps, double& dragA, double& dragM) {
    return lookupDragBand(resolveDragLaw(state), state, velocityFps, dragA, dragM);
}

}  // namespace ballistics
