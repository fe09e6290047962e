#pragma once

#include "app/ShotState.h"
#include "console/Console.h"
#include "console/StreamReplySource.h"

#include <sstream>
#include <string>

namespace ballistics::testing {

// The shot state after a first pass with every default accepted: G1, 30-06, 150 gr, 0.308 in,
// coefficient 0.4 in standard air, 10 mph from broadside, 500 yd, 2800 ft/s, elevation 0.
inline ShotState defaultShot() {
    ShotState shot;
    shot.dragModel = "G1";
    shot.bulletWeightLb = shot.bulletWeightGr / 7000;
    shot.bcModified = 0.4;
    shot.bcStandard = 0.4;
    shot.bcEntered = 0.4;
    shot.temperatureF = 59;
    shot.pressureInHg = 29.53;
    shot.crosswindFps = 10 * 88.0 / 60;
    shot.rangeScale = shot.maxRangeYd / 500;
    shot.startVelocityFps = shot.muzzleVelocityFps;
    shot.gravityAlongPath = 1;
    return shot;
}

// A console over strings: scripted replies in, the exact output text out (clearScreen is "\f",
// each reply is echoed with its line end).
class ScriptedConsole {
public:
    explicit ScriptedConsole(const std::string& replies = "")
        : in_(replies), source_(in_), console_(out_, source_, false) {}

    Console& console() { return console_; }
    std::string output() const { return out_.str(); }

private:
    std::istringstream in_;
    std::ostringstream out_;
    StreamReplySource source_;
    Console console_;
};

// The error number and place of the fatal error report that `action` raises, or {0, 0}.
template <class Action>
FatalError fatalErrorOf(Action action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error;
    }
    return FatalError{0, 0};
}

// Middle dots stand for blanks in expected texts, so that widths show.
inline std::string dots(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\u00b7") == 0) {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace ballistics::testing
