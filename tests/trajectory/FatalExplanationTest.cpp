/*
 * Checks the one-line texts that explain a fatal error, built from the error code, the place
 * number and the values in the ShotState. One test walks the table of text templates and asks
 * explainedValue about the names in braces; the other gives explainFatal a prepared state for each
 * case and compares the complete line.
 */
#include "trajectory/FatalExplanation.h"

#include "base/PlaceExplanations.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ballistics {
namespace {

// Every name in braces is one the filling knows, so no explanation shows a bare name.
TEST(FatalExplanation, EveryNameInTheTableIsKnown) {
    // A default state is enough, since only whether a name is known matters here, not its value.
    const ShotState state;
    for (const PlaceExplanation& entry : placeExplanations) {
        std::string_view text = entry.text;
        for (std::size_t open = text.find('{'); open != std::string_view::npos;
             open = text.find('{')) {
            const std::size_t close = text.find('}', open);
            // Must stop the test: with npos, close + 1 wraps to 0, nothing would be removed from
            // the view and the loop would find the same brace forever.
            ASSERT_NE(close, std::string_view::npos) << entry.text;
            const std::string_view name = text.substr(open + 1, close - open - 1);
            // The name "error" is accepted apart, because explainedValue gets only the name and
            // the state and so has no error code to put into words.
            EXPECT_TRUE(name == "error" || explainedValue(name, state).has_value())
                << "{" << name << "} in the explanation of " << placeNumber(entry.place);
            text.remove_prefix(close + 1);
        }
    }
}

// One case: the error, a change applied to a fresh default state, and the exact line expected.
struct Explained {
    FatalError error;
    void (*shot)(ShotState&);
    const char* line;
};

TEST(FatalExplanation, NamesTheFileOrTheValueAsTheProgramPrintsIt) {
    // The values appear in the program's own number format, so -1.5e200 must come out as -1.5E+200
    // and the row count, set as 2047, without decimals.
    const Explained cases[] = {
        {{errFileNotFound, placeNumber(Place::tableFileStat)},
         [](ShotState& s) { s.dragModel = "GL+", s.tableFileName = "GL.DAT"; },
         "GL.DAT: no such file in the current folder (the GL+ model reads its drag table there)"},
        {{errAccessRefused, placeNumber(Place::tableFileOpen)},
         [](ShotState& s) { s.dragModel = "G7+", s.tableFileName = "G7.DAT"; },
         "G7.DAT: access refused on opening it (the G7+ model reads its drag table there)"},
        {{errDivisionByZero, placeNumber(Place::rowIndexRatio)},
         [](ShotState& s) { s.maxRangeYd = 0; }, "division by zero: the maximum range is 0"},
        {{errDivisionByZero, placeNumber(Place::sightInRangeShare)},
         [](ShotState& s) { s.zeroRangeYd = 0; }, "zero range 0 is not a distance to sight in at"},
        {{errOverflow, placeNumber(Place::diameterSquared)},
         [](ShotState& s) { s.bulletDiameterIn = -1.5e200; },
         "overflow: the square of the bullet diameter -1.5E+200 inches"},
        {{errIndexOutOfRange, placeNumber(Place::rowCountRange)},
         [](ShotState& s) { s.tableFileName = "RA4.DAT", s.rowCount = 2047; },
         "RA4.DAT: the row count 2047 is outside 0 to 2046"},
        // A number no place has: the words of the error alone.
        {{errOverflow, 99}, [](ShotState&) {}, "overflow"},
    };
    for (const Explained& explained : cases) {
        ShotState state;
        explained.shot(state);
        EXPECT_EQ(explainFatal(explained.error, state), explained.line);
    }
}

}  // namespace
}  // namespace ballistics
