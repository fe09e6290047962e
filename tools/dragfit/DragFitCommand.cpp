/*
 * Runs the command-line tool that turns a CSV drag function into a drag table. The arguments
 * become an Options value, from which the fit settings are derived; the input file is then read,
 * parsed, fitted and formatted into one string before any output is opened. Usage mistakes and
 * refused input travel as two different exception types, which the entry function turns into
 * messages and exit statuses. The streams come from the caller, so nothing here writes to the
 * process's own output directly.
 */
#include "dragfit/DragFitCommand.h"

#include "dragfit/DragCsv.h"
#include "dragfit/DragFit.h"
#include "dragfit/TableText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#ifndef BALLISTICS_VERSION
// Used only when the build defines no version; it must be something that can be written to a
// stream.
#define BALLISTICS_VERSION "unknown"
#endif

namespace ballistics::dragfit {

namespace {

constexpr std::string_view programName = "ballistics-dragfit";

// Goes to the output stream for --help and to the error stream after a usage error. The defaults
// quoted here repeat the constants of DragFit.h and must change with them: 0.0751265 * pi / 1152
// gives 2.04876e-4.
constexpr std::string_view usageText =
    "Usage: ballistics-dragfit [OPTION]... INPUT.csv\n"
    "Fits a drag function (lines of \"mach,cd\") with power-law bands and writes a drag table\n"
    "file: the row count, then \"threshold, coefficient, exponent\" per band, fastest first.\n"
    "Each band passes through the retardation K * Cd * v^2 of two adjacent points.\n"
    "\n"
    "  -o, --output FILE          write the table to FILE instead of standard output\n"
    "      --velocity             the first column is velocity in ft/s, not Mach\n"
    "      --speed-of-sound FPS   speed of sound that turns Mach into ft/s (default 1116.45)\n"
    "      --density LB_PER_FT3   air density of K = density * pi / 1152 (default 0.0751265)\n"
    "      --drag-constant K      K itself, in place of --density (default about 2.04876e-4)\n"
    "  -h, --help                 show this help and exit\n"
    "      --version              show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 the input was refused or the output not written, 2 usage error.\n";

// Kept apart from DragFitError because it leads to another exit status and to the usage text.
struct UsageError {
    std::string message;
};

// The optional members tell "not given" from a value, which the conflict checks and the defaults
// both need.
struct Options {
    bool help = false;
    bool version = false;
    bool speedIsVelocity = false;
    std::string inputPath;
    std::optional<std::string> outputPath;
    std::optional<double> speedOfSoundFps;
    std::optional<double> densityLbFt3;
    std::optional<double> dragConstant;
};

// The whole text must be one finite number above 0, so "0", "1e-4x" and "inf" are refused. Unlike
// in the CSV, a leading plus is refused as well.
double positiveValue(std::string_view option, std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value) || value <= 0)
        throw UsageError{std::string(option) + " needs a number above 0, not \"" +
                         std::string(text) + "\""};
    return value;
}

// Must list the same options as setOption, whose last branch takes whatever is left for
// --drag-constant; a new name added only here would set K.
bool takesValue(std::string_view option) {
    return option == "-o" || option == "--output" || option == "--speed-of-sound" ||
           option == "--density" || option == "--drag-constant";
}

void setOption(Options& options, std::string_view option, std::string_view value) {
    if (option == "-o" || option == "--output") options.outputPath = std::string(value);
    else if (option == "--speed-of-sound") options.speedOfSoundFps = positiveValue(option, value);
    else if (option == "--density") options.densityLbFt3 = positiveValue(option, value);
    else options.dragConstant = positiveValue(option, value);
}

// Options and the input path may come in any order. A repeated option overwrites the earlier
// value, while a second path is an error.
Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !argument.starts_with("-")) {
            if (!options.inputPath.empty()) throw UsageError{"more than one input file"};
            options.inputPath = std::string(argument);
            continue;
        }
        // Everything after "--" is taken as a path, which allows an input file whose name starts
        // with a dash.
        if (argument == "--") optionsEnded = true;
        else if (argument == "-h" || argument == "--help") options.help = true;
        else if (argument == "--version") options.version = true;
        else if (argument == "--velocity") options.speedIsVelocity = true;
        else {
            // Splits "--density=0.07" into name and value; without '=' the position is npos and
            // the name is the whole argument. Flags such as "--help=1" end up as unknown options.
            const std::size_t equals = argument.find('=');
            const std::string_view option = argument.substr(0, equals);
            if (!takesValue(option)) throw UsageError{"unknown option " + std::string(argument)};
            if (equals != std::string_view::npos) {
                setOption(options, option, argument.substr(equals + 1));
            } else {
                if (i + 1 == arguments.size())
                    throw UsageError{std::string(option) + " needs a value"};
                // The increment consumes the value, so the loop does not take it for the input
                // file.
                setOption(options, option, arguments[++i]);
            }
        }
    }
    // Comes before the checks below so that --help works without an input file; an unknown option
    // anywhere on the line has already failed by now.
    if (options.help || options.version) return options;
    if (options.inputPath.empty()) throw UsageError{"no input file"};
    // Both options determine K, so one of them would be silently ignored.
    if (options.densityLbFt3 && options.dragConstant)
        throw UsageError{"give --density or --drag-constant, not both"};
    // The speed of sound serves only to turn Mach into ft/s, in pointVelocityFps.
    if (options.speedIsVelocity && options.speedOfSoundFps)
        throw UsageError{"--speed-of-sound has no use with --velocity"};
    return options;
}

FitSettings settingsOf(const Options& options) {
    FitSettings settings = defaultFitSettings();
    settings.speedIsVelocity = options.speedIsVelocity;
    if (options.speedOfSoundFps) settings.speedOfSoundFps = *options.speedOfSoundFps;
    // parseOptions lets at most one of density and drag constant through, so the order of these
    // two lines does not matter.
    if (options.densityLbFt3) settings.dragConstant = dragConstantForDensity(*options.densityLbFt3);
    if (options.dragConstant) settings.dragConstant = *options.dragConstant;
    return settings;
}

std::string fileText(const std::string& path) {
    // With an error code the test does not throw; a path that doesn't exist gives false and is
    // reported by the open below, with the system's reason.
    std::error_code ignored;
    // On Linux a directory can be opened for reading and fails only later, which would give a less
    // useful message.
    if (std::filesystem::is_directory(path, ignored))
        throw DragFitError("cannot read " + path + ": it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DragFitError("cannot read " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    // An empty file sets the fail bit of `text`, not of `in`; the result is an empty string, which
    // readDragCsv then refuses for having too few points.
    text << in.rdbuf();
    if (in.bad()) throw DragFitError("cannot read " + path);
    return text.str();
}

// The table is complete before the file is opened, so a refused input never leaves a file
// behind; a file that cannot be written completely is removed.
void writeFile(const std::string& path, const std::string& tableText) {
    // Opening already empties an existing file, so its old content is gone even if the write then
    // fails.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw DragFitError("cannot write " + path + ": " + std::strerror(errno));
    file << tableText;
    // Closing writes out what is still buffered, so a full disk may show only here; the stream is
    // therefore tested after it.
    file.close();
    if (!file) {
        // A failed removal is ignored so that the write error stays the one reported.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw DragFitError("cannot write " + path);
    }
}

}  // namespace

// Returns the exit status and handles only the two exception types of this tool; others, such as a
// failed allocation, pass to the caller.
int runDragFit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& error) {
        err << programName << ": " << error.message << "\n" << usageText;
        return exitUsage;
    }
    if (options.help || options.version) {
        // Help wins when both flags are given.
        if (options.help) {
            out << usageText;
        } else {
            out << programName << " " << BALLISTICS_VERSION << "\n";
        }
        // Without the flush a write error could stay hidden in the buffer and the call would
        // return success.
        out.flush();
        if (out) return exitSuccess;
        err << programName << ": cannot write to standard output\n";
        return exitBadInput;
    }
    try {
        const std::string csvText = fileText(options.inputPath);
        const std::vector<DragPoint> points =
            readDragCsv(csvText, options.inputPath, options.speedIsVelocity ? "velocity" : "Mach");
        // The complete chain from points to text runs before either output is touched, so a
        // refused input prints no partial table.
        const std::string tableText = dragTableText(fitBands(points, settingsOf(options)));
        if (options.outputPath) {
            writeFile(*options.outputPath, tableText);
        } else {
            out << tableText;
            out.flush();
            // Caught just below, so a failed output gives the same exit status as a refused input.
            if (!out) throw DragFitError("cannot write the table to standard output");
        }
    } catch (const DragFitError& error) {
        err << programName << ": " << error.what() << "\n";
        return exitBadInput;
    }
    return exitSuccess;
}

}  // namespace ballistics::dragfit
