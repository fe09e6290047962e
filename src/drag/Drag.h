#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ballistics {

// Stage 3: the model menu and code; loads the drag table file of a file-based model.
// Returns Stage::WindFull once a listed code is given.
Stage selectDragModel(ShotState& state, Console& console);

// Takes the model of a code as the menu accepts it ("G", "g1-", "RA4+", ...): sets dragModel and
// its standard air, and loads the drag table file of a table-file model from `folder` (the
// current one when empty). Returns false, changing nothing, for a code the menu does not list.
bool chooseDragModel(ShotState& state, std::string_view modelCode, const std::string& folder = "");

// The name of the drag table file of a table-file model: "G7+" reads G7.DAT.
std::string tableFileNameOf(const std::string& dragModel);

// The band of the chosen model for a velocity. Sets dragA and dragM and returns true when a
// band holds the velocity; returns false and leaves them unchanged when none does.
bool dragLookup(const ShotState& state, double velocityFps, double& dragA, double& dragM);

// The retardation law of a model, resolved once from its name, so that the lookups of a
// trajectory run only scan bands. Valid while the model and the loaded table stay as they are.
struct DragLaw {
    enum class Source { Vacuum, BuiltInBands, TableFile, NoBands } source = Source::NoBands;
    std::span<const DragBand> bands;  // built-in bands, fastest first
    bool thresholdsFalling = false;   // no band's threshold lies above the one before it
};
DragLaw resolveDragLaw(const ShotState& state);
// dragLookup over a resolved law: the same result for the same model and velocity.
bool lookupDragBand(const DragLaw& law, const ShotState& state, double velocityFps,
                    double& dragA, double& dragM);
// The same lookup for a run whose velocity mostly falls from one step to the next: `lastBand`
// is where the previous lookup of the run found its band (0 at the start) and becomes where
// this one finds it. The scan starts there when the bands before it all lie at or above the
// velocity, and so ends at the band a scan from the fastest would.
// Inline below: it is the lookup of every velocity step.
bool lookupDragBand(const DragLaw& law, const ShotState& state, double velocityFps,
                    std::size_t& lastBand, double& dragA, double& dragM);

namespace dragdetail {

// The first band from `first` on whose threshold lies below the velocity; its index, or the
// band count when none does. A velocity equal to a threshold belongs to the slower band
// beneath it.
inline std::size_t firstBandBelow(std::span<const DragBand> bands, std::size_t first,
                                  double velocityFps) {
    std::size_t band = first;
    while (band < bands.size() && !(bands[band].thresholdFps < velocityFps)) ++band;
    return band;
}

// With falling thresholds, every band before `lastBand` lies at or above the velocity as soon
// as the one just before it does, so none of them can be the first below it.
inline std::size_t scanStart(const DragLaw& law, double velocityFps, std::size_t lastBand) {
    if (!law.thresholdsFalling || lastBand >= law.bands.size()) return 0;
    if (lastBand > 0 && !(law.bands[lastBand - 1].thresholdFps >= velocityFps)) return 0;
    return lastBand;
}

// The lookup of the laws without built-in bands: vacuum, a table file, no model.
bool lookupOtherDragLaw(const DragLaw& law, const ShotState& state, double velocityFps,
                        double& dragA, double& dragM);

}  // namespace dragdetail

inline bool lookupDragBand(const DragLaw& law, const ShotState& state, double velocityFps,
                           std::size_t& lastBand, double& dragA, double& dragM) {
    if (law.source != DragLaw::Source::BuiltInBands)
        return dragdetail::lookupOtherDragLaw(law, state, velocityFps, dragA, dragM);
    lastBand = dragdetail::firstBandBelow(
        law.bands, dragdetail::scanStart(law, velocityFps, lastBand), velocityFps);
    if (lastBand == law.bands.size()) return false;
    dragA = law.bands[lastBand].dragA;
    dragM = law.bands[lastBand].dragM;
    return true;
}

// Reads the file of the current table-file model (its name less the last character, ".DAT")
// from `folder` (the current directory when empty) into state.dragTable; failures raise the
// fatal error report.
void loadDragTable(ShotState& state, const std::string& folder = "");

// The lookup over the loaded table (rows in file order, the same band rule).
bool dragTableLookup(const ShotState& state, double velocityFps, double& dragA, double& dragM);

}  // namespace ballistics
