/*
 * Declares the card's options, turns their texts into inputs, settles the output format and writes
 * the help. The loadInputs table drives most of it: option k of the table has its text in slot k
 * of inputTexts, and the help is laid out from the same entries. declareCardOptions has to run
 * before the app parses, and cardInputsOf and cardFormatOf after it, on the same values object.
 * Wrong combinations of options are refused by throwing a CardFailure.
 */
#include "card/CardOptions.h"

#include "card/CardFailure.h"
#include "card/CardInput.h"
#include "card/LoadInputs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace ballistics {

namespace {

[[noreturn]] void usageError(const std::string& message) {
    throw CardFailure{message, exitUsage};
}

// The placeholder of an option's value in the help.
std::string_view valueNameOf(const LoadInput& input) {
    switch (input.quantity) {
        // Text inputs share one quantity, so the model code is told apart by its key.
        case Quantity::text: return input.key == "model" ? "CODE" : "TEXT";
        case Quantity::choice: return "WORD";
        case Quantity::ratio:
        case Quantity::sightAngle: return "N";
        case Quantity::rangeYd: return "YD";
        case Quantity::rangeListYd: return "YD,...";
        case Quantity::bulletSizeIn:
        case Quantity::sightHeightIn: return "IN";
        case Quantity::velocityFps: return "FT/S";
        case Quantity::massGr: return "GR";
        case Quantity::windMph: return "MPH";
        case Quantity::angleDeg: return "DEG";
        case Quantity::temperatureF: return "F";
        case Quantity::pressureInHg: return "INHG";
        case Quantity::altitudeFt: return "FT";
        case Quantity::flag: return "";
    }
    // Reached only by a value outside the listed quantities; the function still has to return
    // something.
    return "";
}

// Joins the parts as "help, unit; more (default value)", leaving out each part that is empty
// together with its punctuation.
std::string descriptionOf(const LoadInput& input) {
    std::string text(input.help);
    const std::string_view unit = unitWordsOf(input.quantity);
    if (!unit.empty()) text += ", " + std::string(unit);
    if (!input.more.empty()) text += "; " + std::string(input.more);
    // A note written for the default goes before the plain value, for defaults that are better put
    // in words.
    const std::string shown =
        input.defaultNote.empty() ? defaultTextOf(input) : std::string(input.defaultNote);
    if (!shown.empty()) text += " (default " + shown + ")";
    return text;
}

/// A line of the help: the option with its value's name, and what it does.
struct HelpEntry {
    std::string option;
    std::string description;
};

// The entries laid out: the option in a column of its own, the words wrapped beside it.
std::string helpLines(const std::vector<HelpEntry>& entries) {
    // Leaves 80 - 24 = 56 characters on each line for the description.
    constexpr std::size_t indent = 24, width = 80;
    std::string text;
    for (const HelpEntry& entry : entries) {
        std::string line = "  " + entry.option;
        // At least two blanks must stand between option and description. With its two leading
        // blanks, an option of 22 characters still fits beside the words; one of 23 gets a line to
        // itself, and the description starts on the next.
        if (line.size() + 1 >= indent) {
            text += line + "\n";
            line.clear();
        }
        // Pads a short option to the column, or makes a line of blanks when the option was already
        // put out.
        line.resize(indent, ' ');
        std::size_t start = 0;
        const std::string& words = entry.description;
        bool first = true;
        while (start < words.size()) {
            std::size_t room = width - indent;
            std::size_t end = std::min(words.size(), start + room);
            if (end < words.size()) {
                // The search starts at the position just past the room, so a word that ends
                // exactly at the edge stays on its line. If no blank lies after start, the word is
                // cut at 56 characters, which also keeps the loop moving forward.
                const std::size_t blank = words.rfind(' ', end);
                if (blank != std::string::npos && blank > start) end = blank;
            }
            // The first line already holds the option or its padding; later ones start from
            // blanks.
            if (!first) line = std::string(indent, ' ');
            line += words.substr(start, end - start);
            text += line + "\n";
            // The blanks at the break are skipped so that the next line does not begin with them
            // and stays in its column.
            start = end;
            while (start < words.size() && words[start] == ' ') ++start;
            first = false;
        }
    }
    return text;
}

// The order here is the order of the sections in the help. An input whose group is not listed
// would be accepted on the command line but not shown there.
constexpr std::array<std::pair<InputGroup, std::string_view>, 6> groupTitles{{
    {InputGroup::bullet, "The bullet:"},
    {InputGroup::velocity, "Its velocity:"},
    {InputGroup::air, "The air (the model's standard air unless one of these is given):"},
    {InputGroup::wind, "The wind:"},
    {InputGroup::sight, "The sight and the shot:"},
    {InputGroup::card, "The card:"},
}};

// What giving an input says of others: air given is the air at the firing point, and a form
// factor given stands in for the coefficient.
void noteGiven(Load& load, const LoadInput& input) {
    if (input.group == InputGroup::air) load.standardAir = false;
    // Clearing the coefficient is needed because one from the defaults or a load file would
    // otherwise still be there, and a nonzero coefficient is taken before the form factor.
    if (input.key == "form-factor") load.bc = 0;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is required: tolower is undefined for negative values, which a
    // plain char outside ASCII may have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The format a file name's extension says, or none.
std::optional<CardFormat> formatOfName(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.rfind('/');
    // A dot before the last slash belongs to a folder, so out.d/card has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    // Lowered first, so CARD.HTM counts as HTML.
    const std::string extension = lowered(file.substr(dot + 1));
    if (extension == "txt" || extension == "text") return CardFormat::text;
    if (extension == "csv") return CardFormat::csv;
    if (extension == "json") return CardFormat::json;
    if (extension == "html" || extension == "htm") return CardFormat::html;
    return std::nullopt;
}

// An empty word, which is what an option not given leaves, yields none.
std::optional<CardFormat> formatOfWord(const std::string& word) {
    if (word == "text") return CardFormat::text;
    if (word == "csv") return CardFormat::csv;
    if (word == "json") return CardFormat::json;
    if (word == "html") return CardFormat::html;
    return std::nullopt;
}

}  // namespace

void declareCardOptions(CLI::App& app, CardOptionValues& values) {
    // All slots are made before any option is bound, because CLI11 keeps references to the
    // strings; growing the vector later would leave them dangling. Inputs without an option keep
    // an empty slot, so the indexes still match the table.
    values.inputTexts.assign(loadInputs.size(), std::string());
    for (std::size_t k = 0; k < loadInputs.size(); ++k)
        if (!loadInputs[k].option.empty())
            app.add_option(std::string(loadInputs[k].option), values.inputTexts[k],
                           std::string(loadInputs[k].help));
    app.add_option("--tables", values.tablesFolder);
    app.add_option("--load", values.loadFile);
    app.add_option("--format", values.formatText)
        ->check(CLI::IsMember({"text", "csv", "json", "html"}));
    app.add_option("-o,--output", values.outputFile);
}

CardInputs cardInputsOf(const CLI::App& app, const CardOptionValues& values) {
    CardInputs inputs;
    // Read first, so that the options applied below override the file.
    if (!values.loadFile.empty()) readLoadFile(values.loadFile, inputs);
    // Tested up front, since in the loop below one of the two would silently win by its place in
    // the table.
    if (app.count("--bc") > 0 && app.count("--form-factor") > 0)
        usageError("--bc and --form-factor: give one of them, not both");
    // Inputs are applied in the table's order, whatever their order on the command line.
    for (std::size_t k = 0; k < loadInputs.size(); ++k) {
        const LoadInput& input = loadInputs[k];
        // Skips inputs that have no option or were not given, which keep the value of the file or
        // the default.
        if (input.option.empty() || app.count(std::string(input.option)) == 0) continue;
        setFromText(inputs, input, values.inputTexts[k]);
        // Done only for inputs really given, so a load file's standard air stays unless an air
        // option was typed.
        noteGiven(inputs.load, input);
    }
    inputs.settings.tablesFolder = values.tablesFolder;
    return inputs;
}

CardFormat cardFormatOf(const CardOptionValues& values) {
    const std::optional<CardFormat> asked = formatOfWord(values.formatText);
    // Standard output has no name to agree with, so the word alone decides, or text without one.
    if (values.outputFile.empty()) return asked.value_or(CardFormat::text);
    const std::optional<CardFormat> named = formatOfName(values.outputFile);
    // --format csv with -o card.json is refused. With -o card.dat the name says nothing, and the
    // word is taken.
    if (asked && named && *asked != *named)
        usageError("--format " + values.formatText + ": the name " + values.outputFile +
                   " says another format");
    if (!asked && !named)
        usageError("-o " + values.outputFile +
                   ": the name ends in none of .txt, .csv, .json, .html: give --format");
    // At least one of the two is set here, since the case of neither has just been refused.
    return asked ? *asked : *named;
}

std::string cardOptionsHelp() {
    std::string text;
    // The table is gone through once per group, so within a section the options keep the table's
    // order.
    for (const auto& [group, title] : groupTitles) {
        std::vector<HelpEntry> entries;
        for (const LoadInput& input : loadInputs) {
            if (input.group != group || input.option.empty()) continue;
            entries.push_back({std::string(input.option) + " " + std::string(valueNameOf(input)),
                               descriptionOf(input)});
        }
        text += "\n" + std::string(title) + "\n" + helpLines(entries);
    }
    // These options are not in loadInputs, so their help is written by hand and must be kept in
    // step with declareCardOptions.
    text += "\nFiles:\n" +
            helpLines({
                {"--load FILE",
                 "a JSON export or card whose load to take (the last run of an export); options "
                 "given here override it"},
                {"--tables DIR",
                 "folder of the drag table files G1.DAT ... RA4.DAT (default ., the current "
                 "folder)"},
                {"--format WORD",
                 "text, csv, json or html (default text, or the extension of -o)"},
                {"-o, --output FILE", "file to write, replaced whole (default standard output)"},
                {"-h, --help", "show this help and exit"},
            });
    return text;
}

}  // namespace ballistics
