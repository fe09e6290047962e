// The range card for the browser page: `ballistics card ARGS...` called as a function, its
// standard output and standard error caught as text, so that the page's card view runs the
// command line's own code beside the dialogue's session without ending the module.

#include "card/CardCommand.h"
#include "card/CardOptions.h"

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

// The card's options, from the same table as the command line's: each with its name, key,
// group, help, default (where it has one), whether it takes a number, and its choices.
BALLISTICS_PAGE_EXPORT const char* cardOptions() {
    resultText = ballistics::cardOptionsJson();
    return resultText.c_str();
}
