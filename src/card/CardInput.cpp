/*
 * Reads a load from a JSON file and checks a finished load with its settings before a card is made
 * of them. readLoadFile finds the load object in the document and fills the caller's Load from it.
 * checkLoad tests the merged result, so a value from a file meets the same limits as one from the
 * command line. Both refuse by throwing a CardFailure with the usage status, whose message names
 * the option concerned.
 */
#include "card/CardInput.h"

#include "card/CardFailure.h"
#include "drag/Drag.h"
#include "drag/DragModels.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sys/stat.h>

namespace ballistics {

namespace {

constexpr double maxCardRangeYd = 5000;
constexpr std::size_t maxCardRows = 2000;

// Marked noreturn so that a function such as loadObjectOf may end in this call without returning a
// value.
[[noreturn]] void usageError(const std::string& message) {
    throw CardFailure{message, exitUsage};
}

// The "load" object of a file: the last run of an export, a card, or a bare load.
nlohmann::json loadObjectOf(const nlohmann::json& document, const std::string& file) {
    // The kinds are told apart by their keys, with "runs" tested first and a bare object last,
    // since that one takes whatever is left.
    if (document.is_object() && document.contains("runs")) {
        const nlohmann::json& runs = document.at("runs");
        // Walks backwards and passes over runs without a load, so the result is the last run that
        // has one. An empty list falls through to the error.
        for (auto run = runs.rbegin(); run != runs.rend(); ++run)
            if (run->is_object() && run->contains("load")) return run->at("load");
        usageError("--load " + file + ": the export holds no run");
    }
    if (document.is_object() && document.contains("load")) return document.at("load");
    if (document.is_object()) return document;
    usageError("--load " + file + ": not a JSON object with a load");
}

void requireFinite(double value, const char* option) {
    if (!std::isfinite(value)) usageError(std::string(option) + ": not a finite number");
}

void requirePositive(double value, const char* option) {
    requireFinite(value, option);
    // Written as a negated comparison, which refuses 0 and negative values alike.
    if (!(value > 0)) usageError(std::string(option) + ": must be above 0");
}

}  // namespace

void readLoadFile(const std::string& file, Load& load) {
    std::ifstream in(file);
    if (!in) usageError("--load " + file + ": cannot be read");
    try {
        // Broken JSON makes the parser throw, and the handler turns that into a usage error with
        // the file's name in front of the parser's words.
        loadFromJson(loadObjectOf(nlohmann::json::parse(in), file), load);
    } catch (const nlohmann::json::exception& error) {
        usageError("--load " + file + ": " + error.what());
    }
}

void checkLoad(const Load& load, const CardSettings& settings) {
    // Must stay ahead of the table file check at the end, which uses the model found by this code
    // without testing for null again.
    if (findModelByCode(load.modelCode) == nullptr)
        usageError("--model " + load.modelCode + ": no drag model has this code");
    // Only the one in use is checked: with a coefficient of 0 the form factor must be positive,
    // otherwise the coefficient must.
    if (load.bc == 0) requirePositive(load.formFactor, "--form-factor");
    else requirePositive(load.bc, "--bc");
    requirePositive(load.diameterIn, "--diameter");
    requirePositive(load.weightGr, "--weight");
    requirePositive(load.velocityFps, "--velocity");
    requireFinite(load.windMph, "--wind");
    requireFinite(load.windAngleDeg, "--wind-angle");
    requireFinite(load.altitudeFt, "--altitude");
    if (load.temperatureF) requireFinite(*load.temperatureF, "--temperature");
    if (load.pressureInHg) requirePositive(*load.pressureInHg, "--pressure");
    requireFinite(load.elevationDeg, "--elevation");
    if (load.zeroRangeYd) requirePositive(*load.zeroRangeYd, "--zero");
    requireFinite(load.pointBlankIn, "--point-blank");
    requireFinite(load.sightHeightIn, "--sight-height");
    requirePositive(load.maxRangeYd, "--max-range");
    if (load.maxRangeYd > maxCardRangeYd) usageError("--max-range: at most 5000 yards");
    requirePositive(settings.stepYd, "--step");
    // Row 0 counts too, so the quotient has to stay below 2000. 5000 yards at a step of 2.5 gives
    // exactly 2000 and is refused; a step of 2.6 gives about 1923 and passes. The step was found
    // positive just above, so the division is sound.
    if (load.maxRangeYd / settings.stepYd >= static_cast<double>(maxCardRows))
        usageError("--step: more than 2000 rows up to --max-range");
    requirePositive(settings.clickValue, "--click");

    const DragModel* model = findModelByCode(load.modelCode);
    if (model->source == DragLaw::Source::TableFile) {
        // Without a folder the file is looked for in the current one.
        const std::string folder = settings.tablesFolder.empty() ? "." : settings.tablesFolder;
        const std::string path = folder + "/" + tableFileNameOf(std::string(model->name));
        struct stat info {};
        // A directory or other special file under that name is refused just like a missing one.
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            usageError("--model " + load.modelCode + ": no drag table file " + path +
                       " (--tables)");
    }
}

}  // namespace ballistics
