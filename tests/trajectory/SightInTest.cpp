/*
 * Checks how a finished trajectory table is turned into heights above or below the line of sight,
 * and how the zero range for it is proposed and asked for. The tests fill the row table by hand
 * instead of flying a shot, so the expected heights depend on the drops and settings given here.
 * They then drive the stage at three depths: the height calculation alone, the zero-range proposal
 * alone, and the whole console dialogue, where the proposal becomes the offered default and the
 * accepted answers feed the heights.
 */
#include "base/Fatal.h"
#include "base/Place.h"
#include "trajectory/SightIn.h"
#include "trajectory/Trajectory.h"

#include "DefaultShot.h"
#include "StageHarness.h"

#include <gtest/gtest.h>

#include <optional>

#include <array>
#include <string>

namespace ballistics {
namespace {

using testing::defaultShot;
using testing::dots;
using testing::fatalErrorOf;
using testing::ScriptedConsole;

// rowTable of a table with rows every 50 yd, the given drops and mid-range heights, and a
// time of flight of 0.1 s per row.
ShotState shotWithRows(const std::array<double, 11>& dropIn, const std::array<double, 11>& midIn) {
    // The 50 yd spacing has to agree with the shot's range scale of 1. The zero row is worked out
    // from zero range and scale, not searched for in the range column, so other spacing would pair
    // a zero range with the wrong drop.
    ShotState shot = defaultShot();
    for (std::size_t k = 0; k < rowTableRows; ++k) {
        cell(shot.rowTable[k], RowColumn::rangeYd) = 50.0 * static_cast<double>(k);
        cell(shot.rowTable[k], RowColumn::dropIn) = dropIn[k];
        cell(shot.rowTable[k], RowColumn::timeS) = 0.1 * static_cast<double>(k);
        cell(shot.rowTable[k], RowColumn::midRangeIn) = midIn[k];
    }
    return shot;
}

// Several expectations are worked from these numbers: row 4 (4.0) is the zero drop at 200 yd, row
// 5 (6.4) at 250 yd and row 7 (13.3) at 333 yd.
constexpr std::array<double, 11> exampleDrops{0, 0.25, 1.0, 2.2, 4.0, 6.4, 9.5, 13.3, 18, 23.6, 30};
// With a point-blank height of 3 the limit is 3.75, which falls between row 5 (3.6) and row 6
// (5.4); that is what makes 250 yd the proposal in the dialogue tests.
constexpr std::array<double, 11> exampleMids{0, 0.6, 1.4, 2.0, 2.8, 3.6, 5.4, 7.6, 10, 13, 16};

TEST(SightInHeights, ZeroAt200YardsWithA1Point5InchSight) {
    ShotState shot = shotWithRows(exampleDrops, exampleMids);
    shot.zeroRangeYd = 200;
    shot.sightHeightIn = 1.5;
    computeSightInHeights(shot);
    EXPECT_DOUBLE_EQ(-1.5, cell(shot.rowTable[0], RowColumn::sightHeightIn));
    // Height is the zero drop scaled by range, less the row's own drop, less the share of sight
    // height still left: 100 * 4 / 200 - 1.0 - 100 * 1.5 / 200 = 0.25. Past the zero the last term
    // changes sign, so row 6 gets 6 - 9.5 + 0.75 = -2.75.
    EXPECT_DOUBLE_EQ(0.25, cell(shot.rowTable[2], RowColumn::sightHeightIn));
    EXPECT_DOUBLE_EQ(0, cell(shot.rowTable[4], RowColumn::sightHeightIn));
    EXPECT_DOUBLE_EQ(-2.75, cell(shot.rowTable[6], RowColumn::sightHeightIn));
}

TEST(SightInHeights, ZeroRangeOffTheTableTakesTheNearestRow) {
    ShotState shot = shotWithRows(exampleDrops, exampleMids);
    shot.zeroRangeYd = 333;  // 0.1 + 333 / 50 rounds to row 7
    shot.sightHeightIn = 1.5;
    computeSightInHeights(shot);
    // The drop comes from row 7, yet the range stays the 333 yd asked for and is not moved to that
    // row's 350 yd.
    const double z = 333, dz = 13.3;
    EXPECT_DOUBLE_EQ((100 * dz) / z - 1.0 - ((z - 100) * 1.5) / z,
                     cell(shot.rowTable[2], RowColumn::sightHeightIn));
}

TEST(SightInHeights, FaultsOfTheZeroRow) {
    // The row is 0.1 + zero range / 50, rounded: 525 gives 10.6 and so row 11, -75 gives -1.4 and
    // so row -1, both outside rows 0 to 10. A zero range of 0 finds row 0 without trouble and
    // faults later, when the range is divided by it.
    const struct {
        const char* what;
        double zeroRangeYd;
        double rangeScale;
        int code;
        Place place;
    } cases[] = {
        {"zero row 11", 525, 1, errIndexOutOfRange, Place::sightInZeroRowTable},
        {"zero row -1", -75, 1, errIndexOutOfRange, Place::sightInZeroRowTable},
        {"zero range 0", 0, 1, errDivisionByZero, Place::sightInRangeShare},
        {"range scale 0", 200, 0, errDivisionByZero, Place::sightInZeroRowRatio},
    };
    for (const auto& c : cases) {
        ShotState shot = shotWithRows(exampleDrops, exampleMids);
        shot.zeroRangeYd = c.zeroRangeYd;
        shot.rangeScale = c.rangeScale;
        const std::optional<FatalError> error = fatalErrorOf([&] { computeSightInHeights(shot); });
        // Stops the test here if no fault came, because the lines below dereference the optional.
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(c.code, error->code) << c.what;
        // Two of the cases share the division-by-zero code, so the place is what tells them apart.
        EXPECT_EQ(placeNumber(c.place), error->place) << c.what;
    }
}

TEST(ZeroRangeProposal, LastRangeBeforeTheFirstRowAboveTheLimit) {
    // The limit is 1.25 times the point-blank height. When row 1 is already above it, the
    // candidate is row 0 at 0 yd, which is below 3.75 and gives way to row 7. With a height of 0
    // the limit is 0 too, so the same candidate of 0 yd is not below it and stands.
    const struct {
        const char* what;
        std::array<double, 11> midIn;
        double pointBlankIn;
        double zeroBeforeYd;
        double proposedYd;
    } cases[] = {
        {"row 6 first above 3.75", exampleMids, 3, 0, 250},
        {"a row equal to the limit does not count",
         {0, 1, 2, 3, 3.75, 3.76, 5, 6, 7, 8, 9}, 3, 0, 200},
        {"row 1 already above: row 7", {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 3, 120, 350},
        {"no row above, first table: row 7", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1},
         3, 0, 350},
        {"no row above, later table: the last zero range",
         {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}, 3, 300, 300},
        {"a kept zero range below the limit falls back to row 7",
         {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}, 3, 2, 350},
        {"point-blank height 0 proposes the range of row 0", exampleMids, 0, 120, 0},
    };
    for (const auto& c : cases) {
        ShotState shot = shotWithRows(exampleDrops, c.midIn);
        shot.pointBlankHeightIn = c.pointBlankIn;
        shot.zeroRangeYd = c.zeroBeforeYd;
        proposeZeroRange(shot);
        EXPECT_EQ(c.proposedYd, shot.zeroRangeYd) << c.what;
    }
}

TEST(SightInTable, FullEntryAfterATableRun) {
    ShotState shot = shotWithRows(exampleDrops, exampleMids);
    // A value unlike the default, to show that full entry offers 3 whatever the shot held before.
    shot.pointBlankHeightIn = 7;
    // Three empty lines accept the three offered values in turn: point-blank height, zero range,
    // sight height.
    ScriptedConsole io("\n\n\n");
    EXPECT_EQ(Stage::Menu, sightInFull(shot, io.console()));
    // The height row follows from a zero at 250 yd with drop 6.4: at 50 yd, 1.28 - 0.25 - 1.2 =
    // -0.17, printed as -.2 without a leading zero.
    const std::string expected = dots(
        "\n"
        "···········TRAJECTORY TABLE\n"
        "\n"
        "(USE ONLY RANGES LISTED IN ABOVE TABLE)\n"
        "(APPROXIMATE SIGHT HEIGHTS)\n"
        "(SCOPE=1.5 IN., IRON=0.9 IN.)\n"
        "\n"
        "POINT BLANK HEIGHT (INCH) = [ 3 ] ? \n"
        "SIGHT ON AT (YARDS) = [ 250 ] ? \n"
        "SIGHT HEIGHT (INCHES) = [ 1.5 ] ? \n"
        "\n"
        "RANGE ····50···100···150···200···250···300···350···400···450···500\n"
        "HEIGHT···-.2····.7···1.0····.8····.0··-1.5··-3.7··-6.9·-10.9·-15.7\n"
        "TIME  ··.100··.200··.300··.400··.500··.600··.700··.800··.900·1.000\n"
        "M-R   ····.6···1.4···2.0···2.8···3.6···5.4···7.6··10.0··13.0··16.0\n"
        "\n");
    EXPECT_EQ(expected, io.output());
    EXPECT_EQ(3, shot.pointBlankHeightIn);
    EXPECT_EQ(250, shot.zeroRangeYd);
}

TEST(SightInTable, TCommandAsksWithTheLastPointBlankHeightAndNoHeading) {
    ShotState shot = shotWithRows(exampleDrops, exampleMids);
    shot.pointBlankHeightIn = 1.2;  // limit 1.5: row 3 is the first above it
    ScriptedConsole io("\n\n\n");
    sightInEntry(shot, io.console());
    const std::string text = io.output();
    // Position 0 means the prompt is the very first output, with no heading or hints before it.
    // Row 2 (1.4) is the last within the limit, hence 100 yd.
    EXPECT_EQ(0u, text.find("POINT BLANK HEIGHT (INCH) = [ 1.2 ] ? \n"
                            "SIGHT ON AT (YARDS) = [ 100 ] ? \n"));
    EXPECT_EQ(std::string::npos, text.find("TRAJECTORY TABLE"));
}

TEST(SightInTable, TypedZeroRangeMustBeATableRange) {
    ShotState shot = shotWithRows(exampleDrops, exampleMids);
    shot.pointBlankHeightIn = 3;
    // 275 lies between two rows; 300 is the range of row 6.
    ScriptedConsole io("\n275\n300\n\n");
    // A refused range repeats the zero-range question alone, still offering 250, so the script
    // needs one extra line.
    sightInEntry(shot, io.console());
    EXPECT_NE(std::string::npos, io.output().find("SIGHT ON AT (YARDS) = [ 250 ] ? 275\n"
                                                  "PICK A RANGE USED IN TABLE\n"
                                                  "SIGHT ON AT (YARDS) = [ 250 ] ? 300\n"
                                                  "SIGHT HEIGHT (INCHES) = [ 1.5 ] ? \n"));
    EXPECT_EQ(300, shot.zeroRangeYd);
}

TEST(SightInTable, OfferedRangeIsCheckedOnlyWhenTyped) {
    // An earlier table with 60-yd rows left a zero range of 360; the new rows are 50 yd apart.
    ShotState typed = shotWithRows(exampleDrops, exampleMids);
    typed.pointBlankHeightIn = 30;  // no row above 37.5: the old zero range is offered
    typed.zeroRangeYd = 360;
    ScriptedConsole refused("\n360\n350\n\n");
    sightInEntry(typed, refused.console());
    EXPECT_NE(std::string::npos, refused.output().find("? 360\nPICK A RANGE USED IN TABLE\n"));
    EXPECT_EQ(350, typed.zeroRangeYd);

    ShotState kept = shotWithRows(exampleDrops, exampleMids);
    kept.pointBlankHeightIn = 30;
    kept.zeroRangeYd = 360;
    // The empty second line accepts 360 unchecked. The heights can still be computed, since 0.1 +
    // 360 / 50 = 7.3 leads to row 7.
    ScriptedConsole accepted("\n\n\n");
    sightInEntry(kept, accepted.console());
    EXPECT_EQ(std::string::npos, accepted.output().find("PICK A RANGE"));
    EXPECT_EQ(360, kept.zeroRangeYd);
}

TEST(SightInTable, ZeroRangeOfRow0EndsWithDivisionByZero) {
    ShotState shot = shotWithRows(exampleDrops, exampleMids);
    shot.pointBlankHeightIn = 3;
    // 0 is the range of row 0, so it passes as a table range and the fault comes from the height
    // calculation instead.
    ScriptedConsole io("\n0\n\n");
    const std::optional<FatalError> error = fatalErrorOf([&] { sightInEntry(shot, io.console()); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(errDivisionByZero, error->code);
}

TEST(SightInTable, TimeOfTenSecondsOverflowsItsField) {
    ShotState shot = shotWithRows(exampleDrops, exampleMids);
    // Printed with three decimals this is 10.250, six characters for a field of five; 1.000 just
    // fits.
    cell(shot.rowTable[10], RowColumn::timeS) = 10.25;
    shot.pointBlankHeightIn = 3;
    ScriptedConsole io("\n\n\n");
    sightInEntry(shot, io.console());
    // The overflowing field is filled with asterisks and the run carries on, leaving the
    // neighbouring .900 intact.
    EXPECT_NE(std::string::npos, io.output().find(dots("··.900·*****\n")));
}

}  // namespace
}  // namespace ballistics
