// The range card for the browser page: `ballistics card ARGS...` called as a function, its
// standard output and standard error caught as text, so that the page's card view runs the
// command line's own code beside the dialogue's session without ending the module.

#include "card/CardCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define BALLISTICS_PAGE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define BALLISTICS_PAGE_EXPORT
#endif

extern "C" {
const char* cardRun(const char* argumentsJson);
const char* cardOptions();
}

namespace {

using nlohmann::json;

// The streams the command writes to, pointed at strings for one call and put back after it,
// whatever way the call ends.
class CapturedOutput {
public:
    CapturedOutput()
        : savedOut_(std::cout.rdbuf(out_.rdbuf())), savedErr_(std::cerr.rdbuf(err_.rdbuf())) {}
    ~CapturedOutput() {
        std::cout.rdbuf(savedOut_);
        std::cerr.rdbuf(savedErr_);
        std::cout.clear();
        std::cerr.clear();
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* savedOut_;
    std::streambuf* savedErr_;
};

struct CardRunResult {
    int status;
    std::string out;
    std::string err;
};

// argv[0] is "card", as the program hands the command its arguments.
CardRunResult runCard(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"card"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    CapturedOutput captured;
    const int status = ballistics::runCardCommand(static_cast<int>(words.size()), argv.data());
    std::cout.flush();
    std::cerr.flush();
    return {status, captured.out(), captured.err()};
}

// The help screen lays each option out as CLI11 formats it: its names, type and "=default" in
// the first 30 columns, its help from column 31 (on the next line when the names run past).
constexpr std::size_t helpColumn = 30;

json optionOfHelpLine(const std::string& spec, const std::string& help) {
    std::istringstream words(spec);
    std::string names;
    std::string type;
    words >> names >> type;
    const std::size_t longName = names.rfind("--");
    json option{{"name", names.substr(longName == std::string::npos ? 0 : longName)},
                {"help", help}};
    const std::size_t equals = type.find('=');
    if (equals != std::string::npos) option["default"] = type.substr(equals + 1);
    const std::size_t braces = type.find(":{");
    if (braces != std::string::npos && type.find('}', braces) != std::string::npos) {
        const std::string members = type.substr(braces + 2, type.find('}', braces) - braces - 2);
        json choices = json::array();
        std::istringstream list(members);
        for (std::string member; std::getline(list, member, ',');) choices.push_back(member);
        option["choices"] = choices;
    }
    option["number"] = type.rfind("FLOAT", 0) == 0;
    return option;
}

json optionsOfHelp(const std::string& helpText) {
    json options = json::array();
    std::istringstream lines(helpText);
    std::string pendingSpec;
    for (std::string line; std::getline(lines, line);) {
        const bool specLine = line.rfind("  -", 0) == 0;
        const bool helpOnly = line.size() > helpColumn &&
                              line.find_first_not_of(' ') == helpColumn && !pendingSpec.empty();
        if (helpOnly) {
            options.push_back(optionOfHelpLine(pendingSpec, line.substr(helpColumn)));
            pendingSpec.clear();
        } else if (specLine && line.size() > helpColumn && line[helpColumn - 1] == ' ') {
            options.push_back(optionOfHelpLine(line.substr(0, helpColumn),
                                               line.substr(helpColumn)));
        } else if (specLine) {
            pendingSpec = line;
        }
    }
    options.erase(std::remove_if(options.begin(), options.end(),
                                 [](const json& option) { return option["name"] == "--help"; }),
                  options.end());
    return options;
}

std::string resultText;  // handed to the page, kept until the next call

}  // namespace

// argumentsJson: a JSON array of the words after `card`. Returns a JSON object: the exit
// status, and what the command wrote to standard output and standard error.
BALLISTICS_PAGE_EXPORT const char* cardRun(const char* argumentsJson) {
    const json arguments = json::parse(argumentsJson, nullptr, false);
    CardRunResult result{2, "", "ballistics card: the page gave no list of arguments\n"};
    if (arguments.is_array() &&
        std::all_of(arguments.begin(), arguments.end(), [](const json& word) { return word.is_string(); }))
        result = runCard(arguments.get<std::vector<std::string>>());
    resultText = json{{"status", result.status}, {"out", result.out}, {"err", result.err}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
    return resultText.c_str();
}

// The card's options, each with its name, help, default (where it has one), whether it takes a
// number, and its choices (where it is one of a few words), as the command's help lays them out.
BALLISTICS_PAGE_EXPORT const char* cardOptions() {
    resultText = optionsOfHelp(runCard({"--help"}).out).dump(-1, ' ', false,
                                                             json::error_handler_t::replace);
    return resultText.c_str();
}
