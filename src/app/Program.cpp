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

struct MenuCommand {
    std::string_view upper;
    std::string_view lower;
    bool emptyLineFirst;  // the commands that re-enter the dialogue start below an empty line
    Stage next;
};

constexpr std::array<MenuCommand, 10> menuCommands{{
    {"N", "n", false, Stage::NewCartridge},
    {"W", "w", true, Stage::WindCommand},
    {"A", "a", true, Stage::AirValues},
    {"V", "v", true, Stage::VelocityCommand},
    {"M", "m", true, Stage::MaxRange},
    {"T", "t", true, Stage::SightInEntry},
    {"R", "r", false, Stage::Recoil},
    {"S", "s", false, Stage::StopIndex},
    {"B", "b", false, Stage::BulletWeight},
    {"E", "e", false, Stage::End},
}};

constexpr std::array<std::string_view, 10> menuLines{
    " N = NEW CARTRIDGE",
    " W = WIND INFO, CHANGE",
    " A = AIR INFO, CHANGE",
    " V = MUZZLE VEL, CHANGE",
    " M = MAX RANGE, CHANGE",
    " T = TRAJECTORY TABLE",
    " R = RECOIL, CALCULATE",
    " S = STOPPING POWER & PENETRATION",
    " B = BULLET WEIGHT CALCULATOR",
    " E = END PROGRAM",
};

}  // namespace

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

Stage commandMenu(ShotState& state, Console& console) {
    for (std::string_view line : menuLines) printLine(console, line);
    for (;;) {
        state.menuChoice = console.readReply("ENTER CHOICE ");
        for (const MenuCommand& command : menuCommands) {
            if (state.menuChoice != command.upper && state.menuChoice != command.lower) continue;
            if (command.emptyLineFirst) console.endLine();
            return command.next;
        }
    }
}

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
        console.flush();
        return ending;
    } catch (const StreamFailure& failure) {
        if (failure.stream == StreamFailure::input) flushWhatIsLeft(console);
        return {exitStreamFailed, 0, streamFailureText(failure)};
    } catch (const SignalEnd& end) {
        flushWhatIsLeft(console);
        return {exitSuccess, end.signalNumber, {}};
    }
}

}  // namespace ballistics
