#pragma once

#include "shot/ShotState.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace ballistics {

/// The inputs of one shot as a range card or an export names them, each with the dialogue's
/// start value: a first pass of the dialogue with every default taken flies exactly this load.
struct Load {
    std::string modelCode = "G";       // a code of the drag model menu ("G", "G7-", "RA4+", "V")
    double bc = 0.4;                   // standard-air coefficient; 0 when a form factor is given
    double formFactor = 0;
    double diameterIn = 0.308;
    double weightGr = 150;
    double velocityFps = 2800;
    double windMph = 10;
    double windAngleDeg = 0;           // 0: straight from the side
    bool standardAir = true;           // the model's sea-level air; the three below then unused
    double altitudeFt = 0;
    std::optional<double> temperatureF;  // unset: the model's standard temperature
    std::optional<double> pressureInHg;  // unset: the model's standard pressure
    double elevationDeg = 0;
    double maxRangeYd = 500;
    std::optional<double> zeroRangeYd;   // unset: the range the sight-in table would propose
    double pointBlankIn = 3;
    double sightHeightIn = 1.5;
    std::string cartridgeName = "30-06";
};

// The shot state a first pass of the dialogue leaves for this load, up to the table header: the
// model chosen (its drag table file read from `tablesFolder`), wind, cartridge, air, range and
// velocity. Raises the fatal error report where the dialogue would.
// `state` holds what was taken so far when a fault is raised, for the explanation.
void takeLoad(ShotState& state, const Load& load, const std::string& tablesFolder);

// The load of the shot a session has just flown (the zero range and sight height as the
// sight-in table last took them).
Load loadOf(const ShotState& state);

// The "load" object of exports and cards: option names as keys, numbers at full precision.
nlohmann::json loadToJson(const Load& load);
// Fills `load` from such an object; keys it lacks keep their values. Throws
// nlohmann::json::exception for a value of the wrong type.
void loadFromJson(const nlohmann::json& object, Load& load);

}  // namespace ballistics
