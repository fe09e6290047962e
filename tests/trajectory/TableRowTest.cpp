/*
 * Checks the terminal-effect classes, the values computed for a trajectory row, the printed row
 * and the dialogue that picks its last column. Most tests start from the default shot as it stands
 * after the header stage, change a few fields, and compare numbers or the exact text caught by a
 * scripted console. The card's shorter calculation is held against the table's two calls, which
 * serve as its reference for values and for faults. The expected texts rest on fixed column widths
 * and an 80-column console, so a change of either shows up in several tests at once.
 */
#include "base/Fatal.h"
#include "base/Place.h"
#include "trajectory/RowTable.h"
#include "trajectory/TableRow.h"
#include "trajectory/Trajectory.h"

#include "DefaultShot.h"
#include "StageHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <string>

namespace ballistics {
namespace {

using testing::defaultShot;
using testing::defaultShotAfterHeader;
using testing::dots;
using testing::ScriptedConsole;

// The second member is the range in feet, the third the velocity in ft/s and the fourth the time
// in seconds; 2800 is also the default shot's start velocity, so this row has no lag.
const RowSample muzzleRow{0, 0, 2800, 0};

// An index equal to a bound stays in the class below it: 17 is still LIGHT, DEER and 17.01 is
// already MEDIUM, BEAR. Zero and negative indexes fall into the lowest class.
TEST(TerminalEffectClass, TaylorBoundsBelongToTheLowerClass) {
    const struct {
        double index;
        const char* text;
    } cases[] = {
        {-3, "PEST"},           {0, "PEST"},
        {1, "PEST"},            {1.0001, "SMALL, RABBIT"},
        {3, "SMALL, RABBIT"},   {3.5, "VARMINT, COYOTE"},
        {6, "VARMINT, COYOTE"}, {6.01, "LIGHT, DEER"},
        {17, "LIGHT, DEER"},    {17.01, "MEDIUM, BEAR"},
        {20, "MEDIUM, BEAR"},   {20.5, "HEAVY, ELK GRIZ"},
        {40, "HEAVY, ELK GRIZ"}, {40.1, "DANGEROUS THIN"},
        {50, "DANGEROUS THIN"}, {50.1, "DANGEROUS THICK"},
        {1e9, "DANGEROUS THICK"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, taylorClassOf(c.index)) << c.index;
}

// Here the bound itself opens the next class, the opposite of the Taylor rule: 29.999 is VARMINT,
// SMALL and 30 is LIGHT. The two comparisons must not be merged into one.
TEST(TerminalEffectClass, ArnoldBoundsBelongToTheHigherClass) {
    const struct {
        double index;
        const char* text;
    } cases[] = {
        {-1, "VARMINT, SMALL"}, {0.0001, "VARMINT, SMALL"}, {29.999, "VARMINT, SMALL"},
        {30, "LIGHT"},          {49.99, "LIGHT"},           {50, "MEDIUM"},
        {69.99, "MEDIUM"},      {70, "HEAVY"},              {99.99, "HEAVY"},
        {100, "DANGEROUS"},     {5000, "DANGEROUS"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, arnoldClassOf(c.index)) << c.index;
}

TEST(RowValues, DefaultCartridgeAtTheMuzzle) {
    const ShotState shot = defaultShotAfterHeader();
    // An assertion that ends the test, because the figures below hold for this form factor and
    // would only add misleading failures with another.
    ASSERT_NEAR(0.5647, shot.formFactor, 5e-5);
    const RowValues values = computeRowValues(muzzleRow, shot);
    EXPECT_NEAR(2610.8, values.rowEnergyFtLb, 0.05);
    // Drop and drift must be exactly 0 at range 0 and time 0, so these two have no tolerance; the
    // tolerances of the others are mostly half a unit of the last digit written.
    EXPECT_EQ(0, values.printedDropIn);
    EXPECT_EQ(0, values.rowDriftIn);
    EXPECT_NEAR(1.86, values.rowMomentumLbS, 0.005);
    EXPECT_NEAR(46.4, values.rowPenetrationIn, 0.05);
    EXPECT_NEAR(18.48, values.taylorIndex, 1e-9);
    // 18.48 lies between the Taylor bounds 17 and 20; the Arnold index of 51.7 further down is
    // just past its bound of 50.
    EXPECT_EQ("MEDIUM, BEAR", values.taylorClass);
    EXPECT_NEAR(51.7, values.arnoldIndex, 0.05);
    EXPECT_EQ("MEDIUM", values.arnoldClass);
    EXPECT_NEAR(740.9, values.optimalGameWeightLb, 0.05);
    EXPECT_NEAR(1222, values.waterForceLb, 0.5);
}

TEST(RowValues, DriftIsTheLagTimeTimesTheCrosswind) {
    ShotState shot = defaultShotAfterHeader();
    // 1500 ft in 0.7 s against 1500 / 2800 s in vacuum: 0.164286 s of lag.
    const RowSample row{10, 1500, 1775, 0.7};
    // 14.6667 ft/s is 10 mph and 12 turns feet into inches, so the drift is 176 * 0.164286, about
    // 28.91 in.
    EXPECT_NEAR(14.6667 * 12 * 0.164286, computeRowValues(row, shot).rowDriftIn, 1e-3);
    // The lag is still 0.164 s, so the 0 comes from the wind alone.
    shot.crosswindFps = 0;
    EXPECT_EQ(0, computeRowValues(row, shot).rowDriftIn);
}

TEST(RowValues, NegativeVelocityFailsOnThePenetrationPower) {
    const ShotState shot = defaultShotAfterHeader();
    const std::optional<FatalError> error =
        testing::fatalErrorOf([&] { computeRowValues(RowSample{3, 450, -20, 3}, shot); });
    // Must stop the test when nothing was raised, since the next lines dereference the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(errInvalidOperation, error->code);
    EXPECT_EQ(placeNumber(Place::rowPinePower), error->place);
}

// The card's row against the table's: computeRowValues and then rowTableEntryOf, whose first
// fault the card must raise, and whose values it prints, bit for bit.
TEST(CardRowValues, SameValuesAndSameFirstFaultAsTheTableRow) {
    const ShotState base = defaultShotAfterHeader();
    // With a cosine of 1, a factor left out on one side would change nothing; 0.999 lets it show
    // in the bits.
    const double cosElevation = 0.999;
    // Each case pairs a sample with a change to the shot, held as a plain function pointer, so the
    // lambdas can't capture anything. The extreme inputs are there to reach different faults, or
    // to come close to one without raising it.
    const struct Case {
        const char* what;
        RowSample sample;
        void (*change)(ShotState&);
    } cases[] = {
        {"a plain row", {3, 450, 2200, 0.2}, [](ShotState&) {}},
        {"the muzzle", {0, 0, 2800, 0}, [](ShotState&) {}},
        {"a velocity at the cheap test's bound", {3, 450, 1e30, 0.2}, [](ShotState&) {}},
        {"a velocity past it, no fault", {3, 450, 2e30, 1e-20}, [](ShotState&) {}},
        {"a negative velocity: the penetration's power", {3, 450, -20, 3}, [](ShotState&) {}},
        {"a NaN velocity", {3, 450, std::nan(""), 3}, [](ShotState&) {}},
        {"the optimal game weight overflows", {3, 450, 1e80, 1e-60}, [](ShotState&) {}},
        {"the momentum overflows", {3, 450, 2200, 0.2},
         [](ShotState& s) { s.bulletWeightGr = 1e307; }},
        {"a diameter of 0: the penetration's area", {3, 450, 2200, 0.2},
         [](ShotState& s) { s.bulletDiameterIn = 0; }},
        {"a tiny diameter", {3, 450, 2200, 0.2}, [](ShotState& s) { s.bulletDiameterIn = 1e-200; }},
        {"a huge diameter", {3, 450, 2200, 0.2}, [](ShotState& s) { s.bulletDiameterIn = 1e200; }},
        {"an infinite form factor", {3, 450, 2200, 0.2},
         [](ShotState& s) { s.formFactor = INFINITY; }},
        {"a gravity of 0: the energy first", {3, 450, 2200, 0.2},
         [](ShotState& s) { s.gravityFps2 = 0; }},
        {"a tiny gravity", {3, 450, 2200, 0.2}, [](ShotState& s) { s.gravityFps2 = 1e-300; }},
        {"a start velocity of 0: the printed drop", {3, 450, 2200, 0.2},
         [](ShotState& s) { s.startVelocityFps = 0; }},
        {"the drift overflows", {3, 450, 2200, 0.2},
         [](ShotState& s) { s.crosswindFps = 1e308; }},
        {"the row table's drop overflows", {3, 450, 2200, 1e160},
         [](ShotState& s) { s.startVelocityFps = 1e-150; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that a zero diameter or gravity does not leak into the
        // next one.
        ShotState shot = base;
        c.change(shot);
        RowValues table;
        RowTableEntry entry;
        // Both calls share one guard, so the fault seen is the first of the pair; if
        // computeRowValues raises it, rowTableEntryOf is never reached.
        const std::optional<FatalError> tableFault = testing::fatalErrorOf([&] {
            table = computeRowValues(c.sample, shot);
            entry = rowTableEntryOf(c.sample, shot, cosElevation);
        });
        CardRowValues card;
        const std::optional<FatalError> cardFault =
            testing::fatalErrorOf([&] { card = computeCardRowValues(c.sample, shot, cosElevation); });
        ASSERT_EQ(tableFault.has_value(), cardFault.has_value()) << c.what;
        // After a fault the results were never assigned, so only the error number and the place
        // are compared.
        if (tableFault) {
            EXPECT_EQ(tableFault->code, cardFault->code) << c.what;
            EXPECT_EQ(tableFault->place, cardFault->place) << c.what;
            continue;
        }
        // Exact comparison of doubles, without a tolerance: a reordered multiplication in one path
        // may already fail it. NaN is unequal to itself, so it can't pass here either.
        EXPECT_EQ(table.rowEnergyFtLb, card.rowEnergyFtLb) << c.what;
        EXPECT_EQ(table.printedDropIn, card.printedDropIn) << c.what;
        EXPECT_EQ(table.rowDriftIn, card.rowDriftIn) << c.what;
        EXPECT_EQ(entry.rangeYd, card.entry.rangeYd) << c.what;
        EXPECT_EQ(entry.dropIn, card.entry.dropIn) << c.what;
    }
}

// The new console starts at column 1, which is what lets a row go out whole.
std::string printedRow(const RowSample& sample, const ShotState& shot, double choice) {
    ScriptedConsole io;
    printTableRow(io.console(), sample, computeRowValues(sample, shot), choice);
    return io.output();
}

TEST(TableRow, EveryColumnAtItsWidth) {
    const ShotState shot = defaultShotAfterHeader();
    // The eight fixed fields are 5, 9, 9, 8, 7, 7, 6 and 8 wide, 59 characters together. Values
    // below 1 print without a leading zero, as in ".000".
    const std::string fields = "····0···2800.0·····2611······.0·····.0···.000··1.86····46.4";
    // The choice selects what follows the fixed fields, rounded to a whole number: 740.9 shows as
    // 741 and 51.7 as 52. Choices 0 and 7 name no index and add nothing.
    const struct {
        double choice;
        const char* index;
    } cases[] = {
        {1, "···18·MEDIUM,·BEAR"},
        {2, "···741"},
        {3, "···52·MEDIUM"},
        {4, "··1222"},
        {0, ""},
        {7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dots(fields + c.index) + "\n", printedRow(muzzleRow, shot, c.choice)) << c.choice;
}

// A row goes out whole only where the whole of it fits the line; from the middle of a line each
// field takes the wrap rule in turn, the third starting the next line.
TEST(TableRow, ARowFromTheMiddleOfALineWrapsFieldByField) {
    const ShotState shot = defaultShotAfterHeader();
    ScriptedConsole io;
    // After 59 characters the fields of 5 and 9 reach column 73; the next 9 would end at 82, past
    // column 80, and so move down.
    io.console().printText(std::string(59, 'x'));
    printTableRow(io.console(), muzzleRow, computeRowValues(muzzleRow, shot), 0);
    EXPECT_EQ(std::string(59, 'x') + dots("····0···2800.0\n·····2611······.0·····.0···.000··1.86····46.4") +
                  "\n",
              io.output());
}

TEST(TableRow, TooWideValuesShowTheOverflowFieldAndKeepTheColumns) {
    const ShotState shot = defaultShotAfterHeader();
    // 1E6 ft/s needs 7 integer digits and an energy of 9 digits.
    const RowSample row{1, 150, 1e6, 12.5};
    const std::string text = printedRow(row, shot, 2);
    // 150 ft is 50 yd. The velocity and the energy each keep their 9 columns, as a blank and eight
    // asterisks.
    EXPECT_EQ(dots("···50·********·********"), text.substr(0, 23));
    EXPECT_EQ(5u + 9 + 9 + 8 + 7 + 7 + 6 + 8 + 6 + 1, text.size());
}

TEST(TableRow, LongestClassTextEndsInTheLastColumn) {
    ShotState shot = defaultShotAfterHeader();
    shot.bulletWeightGr = 500;
    // The shot holds the weight in grains and in pounds, so both must be set together; 7000 grains
    // make a pound.
    shot.bulletWeightLb = 500.0 / 7000;
    shot.bulletDiameterIn = 0.458;
    shot.startVelocityFps = 2100;
    const std::string text = printedRow(RowSample{0, 0, 2100, 0}, shot, 1);
    // 80 characters: the console wraps after column 80, so the line end leaves an empty line.
    EXPECT_EQ(80u + 2, text.size());
    // 59 characters of fields, 5 of index and a blank put the class text at offset 65, and its 15
    // characters end in column 80.
    EXPECT_EQ("DANGEROUS THICK\n\n", text.substr(65));
}

TEST(StopIndexDialogue, ShowsTheChoicesAndStoresTheReply) {
    ShotState shot = defaultShot();
    ScriptedConsole io("3\n");
    // The console echoes the scripted reply, which is why the expected text has "3" after the
    // prompt.
    EXPECT_EQ(Stage::Menu, chooseStopIndex(shot, io.console()));
    EXPECT_EQ(
        "\n"
        "1 - TAYLOR INDEX\n"
        "2 - OPTIMAL GAME WEIGHT\n"
        "3 - ARNOLD INDEX\n"
        "4 - WATER PRESSURE\n"
        "ENTER CHOICE [ 1 ] ? 3\n"
        "\n",
        io.output());
    EXPECT_EQ(3, shot.stopIndexChoice);
}

TEST(StopIndexDialogue, EmptyReplyKeepsAndAnyNumberIsStored) {
    ShotState shot = defaultShot();
    shot.stopIndexChoice = 4;
    ScriptedConsole keep("\n");
    chooseStopIndex(shot, keep.console());
    EXPECT_EQ(4, shot.stopIndexChoice);
    // The brackets show the value in force, here 4 rather than the 1 of the default shot.
    EXPECT_NE(std::string::npos, keep.output().find("ENTER CHOICE [ 4 ] ? \n"));

    // The same shot goes on with a second console, so the 4 kept above is what gets replaced.
    // Nothing limits the reply to 1 to 4 or to whole numbers.
    ScriptedConsole other("9.5\n");
    chooseStopIndex(shot, other.console());
    EXPECT_EQ(9.5, shot.stopIndexChoice);
}

}  // namespace
}  // namespace ballistics
