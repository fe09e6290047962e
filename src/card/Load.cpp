#include "card/Load.h"

#include "drag/Drag.h"
#include "entry/ShotConditions.h"
#include "entry/StandardAir.h"

#include <nlohmann/json.hpp>

namespace ballistics {

namespace {

// Each step as the dialogue takes it on a first pass, in the same order, so that a fault is
// raised where the dialogue would raise it.
void takeModel(ShotState& state, const Load& load, const std::string& tablesFolder) {
    // The codes are checked before the load is flown; a stray one keeps the start model.
    if (!chooseDragModel(state, load.modelCode, tablesFolder)) state.dragModel = "G1";
}

void takeWind(ShotState& state, const Load& load) {
    setModelStandardAir(state);
    state.windSpeedMph = load.windMph;
    state.windAngleDeg = load.windAngleDeg;
    computeCrosswind(state);
}

void takeCartridge(ShotState& state, const Load& load) {
    state.cartridgeName = load.cartridgeName;
    state.bulletDiameterIn = load.diameterIn;
    state.bulletWeightGr = load.weightGr;
    state.bulletWeightLb = state.bulletWeightGr / 7000;
    state.bcCalcMode = 0;
    state.bcModified = load.bc;
    if (state.bcModified == 0) {
        state.formFactor = load.formFactor;
        coefficientFromFormFactor(state);
    }
    state.bcStandard = state.bcModified;
    state.bcEntered = state.bcModified;
}

void takeAir(ShotState& state, const Load& load) {
    state.altitudeFt = load.standardAir ? 0 : load.altitudeFt;
    state.densityRatio = 1;
    computeStandardAtAltitude(state);
    if (load.standardAir) return;
    if (load.temperatureF) state.temperatureF = *load.temperatureF;
    if (load.pressureInHg) state.pressureInHg = *load.pressureInHg;
    computeDensityRatio(state);
    correctCoefficientForAir(state);
}

void takeRangeAndVelocity(ShotState& state, const Load& load) {
    state.maxRangeYd = load.maxRangeYd;
    state.rangeScale = state.maxRangeYd / 500;
    state.muzzleVelocityFps = load.velocityFps;
    state.startVelocityFps = state.muzzleVelocityFps;
    state.elevationDeg = load.elevationDeg;
    state.gravityAlongPath = 1;
}

template <class T>
void take(const nlohmann::json& object, const char* key, T& field) {
    if (object.contains(key)) field = object.at(key).get<T>();
}

void take(const nlohmann::json& object, const char* key, std::optional<double>& field) {
    if (object.contains(key)) field = object.at(key).get<double>();
}

}  // namespace

void takeLoad(ShotState& state, const Load& load, const std::string& tablesFolder) {
    answer(state, Answer::modelCode) = load.modelCode;
    takeModel(state, load, tablesFolder);
    takeWind(state, load);
    takeCartridge(state, load);
    takeAir(state, load);
    takeRangeAndVelocity(state, load);
    state.pointBlankHeightIn = load.pointBlankIn;
    state.sightHeightIn = load.sightHeightIn;
    if (load.zeroRangeYd) state.zeroRangeYd = *load.zeroRangeYd;
}

Load loadOf(const ShotState& state) {
    Load load;
    load.modelCode = answer(state, Answer::modelCode);
    load.bc = state.bcStandard;
    load.formFactor = state.formFactor;
    load.diameterIn = state.bulletDiameterIn;
    load.weightGr = state.bulletWeightGr;
    load.velocityFps = state.muzzleVelocityFps;
    load.windMph = state.windSpeedMph;
    load.windAngleDeg = state.windAngleDeg;
    // The air counts only through the coefficient it corrects: where the coefficient was not
    // changed (standard air, or the air of a coefficient search), the load flies in standard air.
    load.standardAir = state.bcModified == state.bcStandard;
    load.altitudeFt = state.altitudeFt;
    load.temperatureF = state.temperatureF;
    load.pressureInHg = state.pressureInHg;
    load.elevationDeg = state.elevationDeg;
    load.maxRangeYd = state.maxRangeYd;
    // Before the first sight-in table there is no zero range and no point-blank height yet.
    if (state.zeroRangeYd != 0) load.zeroRangeYd = state.zeroRangeYd;
    if (state.pointBlankHeightIn != 0) load.pointBlankIn = state.pointBlankHeightIn;
    load.sightHeightIn = state.sightHeightIn;
    load.cartridgeName = state.cartridgeName;
    return load;
}

nlohmann::json loadToJson(const Load& load) {
    nlohmann::json object{
        {"cartridge", load.cartridgeName},
        {"model", load.modelCode},
        {"bc", load.bc},
        {"form-factor", load.formFactor},
        {"diameter", load.diameterIn},
        {"weight", load.weightGr},
        {"velocity", load.velocityFps},
        {"wind", load.windMph},
        {"wind-angle", load.windAngleDeg},
        {"standard-air", load.standardAir},
        {"altitude", load.altitudeFt},
        {"elevation", load.elevationDeg},
        {"max-range", load.maxRangeYd},
        {"point-blank", load.pointBlankIn},
        {"sight-height", load.sightHeightIn},
    };
    if (load.temperatureF) object["temperature"] = *load.temperatureF;
    if (load.pressureInHg) object["pressure"] = *load.pressureInHg;
    if (load.zeroRangeYd) object["zero"] = *load.zeroRangeYd;
    return object;
}

void loadFromJson(const nlohmann::json& object, Load& load) {
    take(object, "cartridge", load.cartridgeName);
    take(object, "model", load.modelCode);
    take(object, "bc", load.bc);
    take(object, "form-factor", load.formFactor);
    take(object, "diameter", load.diameterIn);
    take(object, "weight", load.weightGr);
    take(object, "velocity", load.velocityFps);
    take(object, "wind", load.windMph);
    take(object, "wind-angle", load.windAngleDeg);
    take(object, "standard-air", load.standardAir);
    take(object, "altitude", load.altitudeFt);
    take(object, "temperature", load.temperatureF);
    take(object, "pressure", load.pressureInHg);
    take(object, "elevation", load.elevationDeg);
    take(object, "max-range", load.maxRangeYd);
    take(object, "zero", load.zeroRangeYd);
    take(object, "point-blank", load.pointBlankIn);
    take(object, "sight-height", load.sightHeightIn);
}

}  // namespace ballistics
