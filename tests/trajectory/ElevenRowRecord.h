#pragma once

#include "DefaultShot.h"
#include "shot/ShotState.h"

#include <cstdio>
#include <string>
#include <vector>

namespace ballistics::testing {

// Loads whose eleven-row runs are kept, at full precision, as a reference: level and inclined
// fire, coarse steps that extrapolate every row, a run cut short by the apex reset, a range
// whose row spacing is not a whole number of feet, a light and a heavy bullet, and
// the faults of a range of 0 and of one too short for eleven rows.
struct ReferenceLoad {
    const char* name;
    void (*change)(ShotState&);
};

inline void setRange(ShotState& shot, double maxRangeYd) {
    shot.maxRangeYd = maxRangeYd;
    shot.rangeScale = maxRangeYd / 500;
}

inline void setFormFactor(ShotState& shot) {
    shot.bulletWeightLb = shot.bulletWeightGr / 7000;
    shot.formFactor = (shot.bulletWeightLb / (shot.bulletDiameterIn * shot.bulletDiameterIn)) /
                      shot.bcStandard;
}

inline const std::vector<ReferenceLoad>& referenceLoads() {
    static const std::vector<ReferenceLoad> loads{
        {"default", [](ShotState&) {}},
        {"vacuum", [](ShotState& s) { s.dragModel = "VACUUM"; }},
        {"uphill-1000yd",
         [](ShotState& s) {
             s.elevationDeg = 30;
             setRange(s, 1000);
             s.crosswindFps = 20 * 88.0 / 60;
         }},
        {"downhill-g7-338",
         [](ShotState& s) {
             s.dragModel = "G7-";
             s.elevationDeg = -15;
             s.bulletWeightGr = 300;
             s.bulletDiameterIn = 0.338;
             s.bcModified = s.bcStandard = 0.37;
             s.startVelocityFps = 2700;
             setRange(s, 800);
         }},
        {"steep-apex",
         [](ShotState& s) {
             s.startVelocityFps = 300;
             s.elevationDeg = 80;
         }},
        {"ingalls-333yd-224",
         [](ShotState& s) {
             s.dragModel = "INGALLS";
             s.bulletWeightGr = 55;
             s.bulletDiameterIn = 0.224;
             s.bcModified = s.bcStandard = 0.25;
             s.startVelocityFps = 3100;
             setRange(s, 333);
         }},
        {"british-subsonic",
         [](ShotState& s) {
             s.dragModel = "BRITISH";
             s.bulletWeightGr = 230;
             s.bulletDiameterIn = 0.452;
             s.bcModified = s.bcStandard = 0.16;
             s.startVelocityFps = 850;
             setRange(s, 150);
         }},
        {"range-0", [](ShotState& s) { setRange(s, 0); }},
        {"range-0.3yd", [](ShotState& s) { setRange(s, 0.3); }},
    };
    return loads;
}

inline ShotState referenceShot(const ReferenceLoad& load) {
    ShotState shot = defaultShot();
    load.change(shot);
    setFormFactor(shot);
    return shot;
}

// Hex floats: every bit of a value shows.
inline void appendHex(std::string& text, const char* label, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %s=%a", label, value);
    text += buffer;
}

}  // namespace ballistics::testing
