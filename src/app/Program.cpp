/*
 * Drives the interactive dialogue as a chain of stages: each stage function works on one shared
 * ShotState and returns the stage to run next, until Stage::End comes back. Exceptions cut the
 * chain short from any depth. A fatal error or a program end becomes an ending inside runDialogue,
 * while stream failures and signals pass through it to runProgram, which also does the final
 * flush. Callers thus get a ProgramEnding for these four exceptions and act on it themselves.
 */
#include "app/Program.h"
#include "base/ExitStatus.h"
#include "base/Fatal.h"
#include "base/NotedSignal.h"

#include "calculators/Calculators.h"
#include "console/Lines.h"
#include "drag/Drag.h"
#include "entry/Entry.h"
#include "trajectory/FatalExplanation.h"
#include "trajectory/Trajectory.h"

#include <array>
#include <cstring>
#include <string_view>

namespace ballistics {

namespace {

// A row per command, in the order the menu shows them.
struct MenuCommand {
    // Replies are compared with both spellings as whole strings, so "n" picks the first row but
    // "nn" picks none.
    std::string_view upper;
    std::string_view lower;
    std::string_view menuLine;
    bool emptyLineFirst;  // the commands that re-enter the dialogue start below an empty line
    Stage next;
};

constexpr std::array<MenuCommand, 10> menuCommands{{
    {"N", "n", " N = NEW CARTRIDGE", false, Stage::NewCartridge},
    {"W", "w", " W = WIND INFO, CHANGE", true, Stage::WindCommand},
    {"A", "a", " A = AIR INFO, CHANGE", true, Stage::AirValues},
    {"V", "v", " V = MUZZLE VEL, CHANGE", true, Stage::VelocityCommand},
    {"M", "m", " M = MAX RANGE, CHANGE", true, Stage::MaxRange},
    {"T", "t", " T = TRAJECTORY TABLE", true, Stage::SightInEntry},
    {"R", "r", " R = RECOIL, CALCULATE", false, Stage::Recoil},
    {"S", "s", " S = STOPPING POWER & PENETRATION", false, Stage::StopIndex},
    {"B", "b", " B = BULLET WEIGHT CALCULATOR", false, Stage::BulletWeight},
    {"E", "e", " E = END PROGRAM", false, Stage::End},
}};

}  // namespace

// Resets just these five fields. When N is chosen from the menu, the rest of the state still holds
// what the previous cartridge left there.
Stage newCartridgeReset(ShotState& state, Console& console) {
    state.bcStandard = 1;
    state.densityRatio = 1;
    state.halfStepFps = 1;
    state.windSpeedMph = 10;
    state.windAngleDeg = 0;
    console.clearScreen();
    console.tabTo(15);
    console.printText("BALLISTICS");
    console.endLine();
    console.endLine();
    return Stage::SelectDragModel;
}

// A reply that matches no row repeats the prompt without printing the menu again. The loop has no
// limit of its own: it ends on a match or on an exception thrown while reading.
Stage commandMenu(ShotState& state, Console& console) {
    for (const MenuCommand& command : menuCommands) printLine(console, command.menuLine);
    for (;;) {
        state.menuChoice = console.readReply("ENTER CHOICE ");
        for (const MenuCommand& command : menuCommands) {
            if (state.menuChoice != command.upper && state.menuChoice != command.lower) continue;
            if (command.emptyLineFirst) console.endLine();
            return command.next;
        }
    }
}

// The switch has no default, so a compiler that checks enum switches can point out a new Stage
// without a case. Such a stage would otherwise fall through to the last return and quietly end the
// dialogue.
Stage runStage(Stage stage, ShotState& state, Console& console, SessionReports* reports) {
    switch (stage) {
    case Stage::NewCartridge: return newCartridgeReset(state, console);
    case Stage::SelectDragModel: return selectDragModel(state, console);
    case Stage::WindFull: return enterWindFull(state, console);
    case Stage::WindCommand: return enterWindByCommand(state, console);
    case Stage::Cartridge: return enterCartridge(state, console);
    case Stage::AtmosphereFull: return enterAtmosphereFull(state, console);
    case Stage::AirValues: return enterAirValues(state, console);
    case Stage::MaxRange: return enterMaxRange(state, console);
    case Stage::RangeScale: return enterRangeScale(state, console);
    case Stage::VelocityCommand: return enterVelocityByCommand(state, console);
    case Stage::TableHeader: return printTableHeader(state, console);
    case Stage::TrajectoryRun: return runTrajectory(state, console, reports);
    case Stage::SightInFull: return sightInFull(state, console, reports);
    case Stage::SightInEntry: return sightInEntry(state, console, reports);
    case Stage::Menu: return commandMenu(state, console);
    case Stage::StopIndex: return chooseStopIndex(state, console);
    case Stage::Recoil: return runRecoilCalculator(state, console);
    case Stage::BulletWeight: return runBulletWeightCalculator(state, console);
    case Stage::End: break;
    }
    return Stage::End;
}

namespace {

ProgramEnding runDialogue(ShotState& state, Console& console, SessionReports* reports) {
    try {
        for (Stage stage = Stage::NewCartridge; stage != Stage::End;)
            stage = runStage(stage, state, console, reports);
    } catch (const FatalError& error) {
        // If printing the report throws a StreamFailure, the sibling handlers here do not catch
        // it; it goes on to runProgram and the ending becomes a stream failure. The explanation is
        // built from the state as the failed stage left it.
        console.reportFatal(error);
        return {exitFatalReport, 0, explainFatal(error, state)};
    } catch (const ProgramEnd& end) {
        return {end.status, 0, {}};
    }
    return {exitSuccess, 0, {}};
}

std::string streamFailureText(const StreamFailure& failure) {
    const char* stream = failure.stream == StreamFailure::output ? "cannot write to standard output"
                                                                 : "cannot read standard input";
    return std::string(stream) + ": " + std::strerror(failure.errorNumber);
}

// The last flush before the program ends some other way, which decides how it ends.
void flushWhatIsLeft(Console& console) {
    try {
        console.flush();
    } catch (const StreamFailure&) {
        // What could be written has been.
    }
}

}  // namespace

ProgramEnding runProgram(Console& console, SessionReports* reports) {
    ShotState state;
    try {
        ProgramEnding ending = runDialogue(state, console, reports);
        // Flushed inside the try, so output that fails only now still replaces the ending: even a
        // fatal report with status 1 then ends with 74.
        console.flush();
        return ending;
    } catch (const StreamFailure& failure) {
        // After an input failure the output may still work, so pending text is written. After an
        // output failure another flush would go to the stream that just failed.
        if (failure.stream == StreamFailure::input) flushWhatIsLeft(console);
        return {exitStreamFailed, 0, streamFailureText(failure)};
    } catch (const SignalEnd& end) {
        // throwSignalEnd has already set endingBySignal, so stopIfSignalled does not throw for the
        // same signal again during this flush. The success status returned next counts for
        // nothing, as a nonzero signalNumber decides the end.
        flushWhatIsLeft(console);
        return {exitSuccess, end.signalNumber, {}};
    }
}

}  // namespace ballistics
