#include "card/CardCommand.h"

#include "card/CardFailure.h"
#include "card/CardFormats.h"
#include "card/CardInput.h"
#include "card/CommandOutput.h"
#include "card/OutputFile.h"
#include "card/RangeCard.h"
#include "card/TablesFolder.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace ballistics {

namespace {

/// What the command line gives: the values of the options, and which of them were given.
struct CardRequest {
    Load line;                 // the options' values (defaults where not given)
    CardSettings settings;
    std::string unitText = "moa";
    double clickValue = 0;     // 0: the unit's usual click
    std::string formatText;
    std::string loadFile;
    std::string outputFile;
    double bc = 0.4, formFactor = 0, altitudeFt = 0, temperatureF = 0, pressureInHg = 0,
           zeroRangeYd = 0;
};

// A number CLI11 has read must be one: "inf" and "nan" read as doubles but are none. Made at its
// first use, after main has set the new-handler.
CLI::Option* number(CLI::App& app, const std::string& name, double& field,
                    const std::string& help) {
    static const CLI::Validator finite(
        [](std::string& text) {
            // strtod reads "inf" and "nan" as CLI11 does; a text it cannot read CLI11 refuses.
            const double value = std::strtod(text.c_str(), nullptr);
            return std::isfinite(value) ? std::string() : "not a finite number: " + text;
        },
        "NUMBER");
    return app.add_option(name, field, help)->check(finite);
}

// Each option with its unit and default in the help text.
void declareOptions(CLI::App& app, CardRequest& request) {
    Load& load = request.line;
    app.add_option("--model", load.modelCode,
                   "drag model code of the dialogue's menu: G, I, B, G1-, G2-, G5-, G6-, G7-, "
                   "G8-, SI, G1+, G5+, G6+, G7+, GS+, GL+, RA4+ or V")
        ->default_str("G");
    number(app, "--bc", request.bc, "ballistic coefficient in standard air")->default_str("0.4");
    number(app, "--form-factor", request.formFactor,
           "form factor, instead of --bc: the coefficient is the sectional density over it");
    number(app, "--diameter", load.diameterIn, "bullet diameter, inches")->default_str("0.308");
    number(app, "--weight", load.weightGr, "bullet weight, grains")->default_str("150");
    number(app, "--velocity", load.velocityFps, "muzzle velocity, ft/s")->default_str("2800");
    number(app, "--wind", load.windMph, "wind speed, mph")->default_str("10");
    number(app, "--wind-angle", load.windAngleDeg, "wind angle from broadside, degrees")
        ->default_str("0");
    number(app, "--altitude", request.altitudeFt,
           "altitude, feet (standard air of the model when none of --altitude, --temperature, "
           "--pressure is given)")
        ->default_str("0");
    number(app, "--temperature", request.temperatureF,
           "temperature, degrees F (default the model's standard: 59, or 60 for I and SI)");
    number(app, "--pressure", request.pressureInHg,
           "pressure, inches of mercury (default the model's standard: 29.53, or 30 for I and "
           "SI)");
    number(app, "--elevation", load.elevationDeg, "elevation angle of the shot, degrees")
        ->default_str("0");
    number(app, "--zero", request.zeroRangeYd,
           "zero range, yards (default the one the dialogue proposes for the maximum range and "
           "--point-blank)");
    number(app, "--point-blank", load.pointBlankIn,
           "point-blank height that proposes the zero range, inches")
        ->default_str("3");
    number(app, "--sight-height", load.sightHeightIn, "sight height over the bore, inches")
        ->default_str("1.5");
    number(app, "--max-range", load.maxRangeYd, "maximum range, yards (at most 5000)")
        ->default_str("500");
    number(app, "--step", request.settings.stepYd,
           "range step between rows, yards (at most 2000 rows)")
        ->default_str("25");
    app.add_option("--unit", request.unitText, "unit of come-up and drift: moa or mil")
        ->check(CLI::IsMember({"moa", "mil"}))
        ->default_str("moa");
    number(app, "--click", request.clickValue,
           "the sight's click in --unit (default 0.25 MOA, or 0.1 mil)");
    app.add_option("--tables", request.settings.tablesFolder, tablesOptionHelp());
    app.add_option("--cartridge", load.cartridgeName, "cartridge name shown on the card")
        ->default_str("30-06");
    app.add_option("--load", request.loadFile,
                   "a JSON export or card whose load to take (the last run of an export); "
                   "options given here override it");
    app.add_option("--format", request.formatText, "text, csv, json or html (default text, "
                   "or the extension of -o)")
        ->check(CLI::IsMember({"text", "csv", "json", "html"}));
    app.add_option("-o,--output", request.outputFile,
                   "file to write, replaced whole (default standard output)");
}

bool given(const CLI::App& app, const char* name) {
    return app.count(name) > 0;
}

// The load: the defaults, then the file of --load, then each option given on the line.
Load loadOf(const CLI::App& app, const CardRequest& request) {
    Load load;
    if (!request.loadFile.empty()) readLoadFile(request.loadFile, load);
    const Load& line = request.line;
    if (given(app, "--cartridge")) load.cartridgeName = line.cartridgeName;
    if (given(app, "--model")) load.modelCode = line.modelCode;
    if (given(app, "--bc")) load.bc = request.bc;
    if (given(app, "--form-factor")) {
        load.bc = 0;
        load.formFactor = request.formFactor;
    }
    if (given(app, "--diameter")) load.diameterIn = line.diameterIn;
    if (given(app, "--weight")) load.weightGr = line.weightGr;
    if (given(app, "--velocity")) load.velocityFps = line.velocityFps;
    if (given(app, "--wind")) load.windMph = line.windMph;
    if (given(app, "--wind-angle")) load.windAngleDeg = line.windAngleDeg;
    if (given(app, "--altitude") || given(app, "--temperature") || given(app, "--pressure"))
        load.standardAir = false;
    if (given(app, "--altitude")) load.altitudeFt = request.altitudeFt;
    if (given(app, "--temperature")) load.temperatureF = request.temperatureF;
    if (given(app, "--pressure")) load.pressureInHg = request.pressureInHg;
    if (given(app, "--elevation")) load.elevationDeg = line.elevationDeg;
    if (given(app, "--zero")) load.zeroRangeYd = request.zeroRangeYd;
    if (given(app, "--point-blank")) load.pointBlankIn = line.pointBlankIn;
    if (given(app, "--sight-height")) load.sightHeightIn = line.sightHeightIn;
    if (given(app, "--max-range")) load.maxRangeYd = line.maxRangeYd;
    return load;
}

CardFormat formatOf(const CardRequest& request) {
    std::string name = request.formatText;
    if (name.empty()) {
        const std::size_t dot = request.outputFile.rfind('.');
        const std::string extension =
            dot == std::string::npos ? "" : request.outputFile.substr(dot + 1);
        name = extension == "htm" ? "html" : extension;
    }
    if (name == "csv") return CardFormat::csv;
    if (name == "json") return CardFormat::json;
    if (name == "html") return CardFormat::html;
    return CardFormat::text;
}

CardSettings settingsOf(const CardRequest& request) {
    CardSettings settings = request.settings;
    settings.unit = request.unitText == "mil" ? AngleUnit::mil : AngleUnit::moa;
    settings.clickValue = request.clickValue != 0 ? request.clickValue
                          : settings.unit == AngleUnit::mil ? 0.1
                                                            : 0.25;
    return settings;
}

int writeCardOut(const RangeCard& card, const CardRequest& request) {
    std::ostringstream text;
    writeCard(text, card, formatOf(request));
    if (request.outputFile.empty()) return writeCardStandardOutput(text.str(), exitSuccess);
    replaceFile(request.outputFile, text.str(), "-o");
    return exitSuccess;
}

int makeAndWrite(const CLI::App& app, const CardRequest& request) {
    const Load load = loadOf(app, request);
    CardSettings settings = settingsOf(request);
    settings.tablesFolder = tablesFolderFor(load.modelCode, settings.tablesFolder);
    checkLoad(load, settings);
    return writeCardOut(makeRangeCard(load, settings), request);
}

}  // namespace

int runCardCommand(int argc, char** argv) {
    CLI::App app{"A range card from named options: rows from 0 to the maximum range at every "
                 "step, with the come-up and the wind drift in MOA or mil and in clicks. Every "
                 "option has the dialogue's default.",
                 "ballistics card"};
    app.get_formatter()->column_width(30);
    CardRequest request;
    declareOptions(app, request);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return reportParserEnding(app, error);
    }
    try {
        return makeAndWrite(app, request);
    } catch (const CardFailure& failure) {
        std::cerr << "ballistics card: " << failure.message << "\n";
        return failure.status;
    }
}

}  // namespace ballistics
