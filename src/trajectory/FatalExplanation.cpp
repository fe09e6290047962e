#include "trajectory/FatalExplanation.h"

#include "base/PlaceExplanations.h"
#include "console/NumberText.h"
#include "drag/InstalledTables.h"

#include <array>
#include <cmath>

namespace ballistics {

namespace {

struct NamedValue {
    std::string_view name;
    double ShotState::*value;
};

// The values the explanations may name, as they were entered or worked out.
constexpr std::array namedValues{
    NamedValue{"altitudeFt", &ShotState::altitudeFt},
    NamedValue{"bcEntered", &ShotState::bcEntered},
    NamedValue{"bcModified", &ShotState::bcModified},
    NamedValue{"bcRangeYd", &ShotState::bcRangeYd},
    NamedValue{"bulletDiameterIn", &ShotState::bulletDiameterIn},
    NamedValue{"bulletWeightGr", &ShotState::bulletWeightGr},
    NamedValue{"densityRatio", &ShotState::densityRatio},
    NamedValue{"elevationDeg", &ShotState::elevationDeg},
    NamedValue{"finalVelocityFps", &ShotState::finalVelocityFps},
    NamedValue{"formFactor", &ShotState::formFactor},
    NamedValue{"gunWeightLb", &ShotState::gunWeightLb},
    NamedValue{"maxRangeYd", &ShotState::maxRangeYd},
    NamedValue{"muzzleVelocityFps", &ShotState::muzzleVelocityFps},
    NamedValue{"powderWeightGr", &ShotState::powderWeightGr},
    NamedValue{"pressureInHg", &ShotState::pressureInHg},
    NamedValue{"rowCount", &ShotState::rowCount},
    NamedValue{"temperatureF", &ShotState::temperatureF},
    NamedValue{"windAngleDeg", &ShotState::windAngleDeg},
    NamedValue{"windSpeedMph", &ShotState::windSpeedMph},
    NamedValue{"zeroRangeYd", &ShotState::zeroRangeYd},
};

// The number as the program prints it, without the blank of its sign position.
std::string valueText(double value) {
    if (!std::isfinite(value)) return "beyond the largest number";
    std::string text = numberString(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

}  // namespace

std::optional<std::string> explainedValue(std::string_view name, const ShotState& state) {
    if (name == "file") return state.tableFileName;
    if (name == "model") return state.dragModel;
    // Where an installed program's user finds the table to copy; nothing without one.
    if (name == "installedCopy") {
        if (installedTableFile(state.tableFileName).empty()) return std::string();
        return "; copy it from " + installedTablesFolder();
    }
    for (const NamedValue& named : namedValues)
        if (named.name == name) return valueText(state.*named.value);
    return std::nullopt;
}

std::string explainFatal(const FatalError& error, const ShotState& state) {
    std::string_view text = placeExplanation(error.place);
    if (text.empty()) return std::string(errorWords(error.code));
    std::string line;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        line.append(text.substr(0, open));
        if (name == "error") {
            line.append(errorWords(error.code));
        } else {
            line.append(explainedValue(name, state).value_or(std::string(name)));
        }
        text.remove_prefix(close + 1);
    }
    return line.append(text);
}

}  // namespace ballistics
