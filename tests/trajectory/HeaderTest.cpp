/*
 * Checks the summary screen, the pause and the column headings that printTableHeader writes before
 * a table run, by comparing the text captured from a scripted console. The header also changes the
 * shot: it stores the form factor it computes, which the rows printed later by runTrajectory
 * depend on. Other tests vary one input at a time to pin down rounding, the index heading and the
 * errors raised for impossible values.
 */
#include "base/Fatal.h"
#include "base/Place.h"
#include "trajectory/Trajectory.h"

#include "DefaultShot.h"
#include "StageHarness.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

namespace ballistics {
namespace {

using testing::defaultShot;
using testing::ScriptedConsole;

// Prints the header for `shot` and returns the whole output. The single newline answers the pause;
// the shot is taken by reference so that a test can look at what the header wrote back.
std::string headerOf(ShotState& shot) {
    ScriptedConsole io("\n");
    EXPECT_EQ(Stage::TrajectoryRun, printTableHeader(shot, io.console()));
    return io.output();
}

TEST(TableHeader, DefaultSummaryScreenPauseAndHeadings) {
    ShotState shot = defaultShot();
    // The derived figures follow from the load: 150 / 7000 lb over 0.308 squared gives the
    // sectional density .2259, printed as .226, and dividing that by the coefficient 0.4 gives the
    // form factor .5647, printed as .565.
    const std::string expected =
        "\f"
        "BALLISTIC TABLE BASED ON G1\n"
        "\n"
        "CARTRIDGE= 30-06\n"
        "BULLET WEIGHT=  150  GRAINS\n"
        "CALIBER=  .308  INCHES\n"
        "BALLISTIC COEFFICIENT=   .400\n"
        "MODIFIED BALLISTIC COEFFICIENT=   .400\n"
        "FORM FACTOR=  .565\n"
        "SECTIONAL DENSITY=   .226\n"
        "WIND=  10  MPH FROM  0  DEGREES BROADSIDE\n"
        "TEMPERATURE=  59  DEGREES F\n"
        "PRESSURE=  29.53  INCHES HG\n"
        "ALTITUDE=  0  FEET\n"
        "SPEED OF SOUND=  1116.1  FPS\n"
        "ELEVATION ANGLE=  0  DEGREES\n"
        "\n"
        "HIT CR TO CONTINUE? \n"
        "\f"
        "\n"
        "RANGE VELOCITY    ENERGY   DROP  DRIFT   TIME   MOM    PINE  TAYLOR\n"
        "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   INDEX\n"
        "\n";
    EXPECT_EQ(expected, headerOf(shot));
    // Written back for the water force of the rows and the next form-factor question.
    EXPECT_NEAR(0.5647, shot.formFactor, 5e-5);
}

TEST(TableHeader, ItsFormFactorFeedsTheWaterForceOfTheRows) {
    ShotState shot = defaultShot();
    shot.formFactor = 1;  // as a coefficient search leaves it
    shot.stopIndexChoice = 4;
    ScriptedConsole io("\n");
    // The header has to run first, on the same shot, to replace the form factor of 1 before the
    // rows are computed.
    printTableHeader(shot, io.console());
    runTrajectory(shot, io.console());
    // The newlines at both ends tie the match to one complete row, so 1222 must be its entire last
    // column.
    const std::string muzzleRow =
        "\n    0   2800.0     2611      .0     .0   .000  1.86    46.4  1222\n";
    EXPECT_NE(std::string::npos, io.output().find(muzzleRow));
}

// The figures go with the square root of the temperature above -459.4 degrees F: from 59 to 60
// degrees, 1116.1 * sqrt(519.4 / 518.4) gives 1117.2, and at -459.4 the speed is exactly 0, which
// is still printed and is no error.
TEST(TableHeader, SpeedOfSoundFollowsTheTemperature) {
    const struct {
        double temperatureF;
        const char* line;
    } cases[] = {
        {59, "SPEED OF SOUND=  1116.1  FPS\n"},
        {60, "SPEED OF SOUND=  1117.2  FPS\n"},
        {-459.4, "SPEED OF SOUND=  0  FPS\n"},
    };
    for (const auto& c : cases) {
        ShotState shot = defaultShot();
        shot.temperatureF = c.temperatureF;
        EXPECT_NE(std::string::npos, headerOf(shot).find(c.line)) << c.temperatureF;
    }
}

TEST(TableHeader, RoundedSummaryValues) {
    ShotState shot = defaultShot();
    shot.bulletWeightGr = 180.4;
    // Pounds are a field of their own, so setting the grains does not update them.
    shot.bulletWeightLb = shot.bulletWeightGr / 7000;
    shot.bulletDiameterIn = 0.3086;
    shot.pressureInHg = 29.925;
    shot.windSpeedMph = 7.5;
    shot.windAngleDeg = -30;
    shot.elevationDeg = -2.5;
    const std::string text = headerOf(shot);
    // Weight is rounded to whole grains, caliber to three decimals and pressure to two, while wind
    // and elevation keep their fraction. A minus sign takes the place of the second space before a
    // number.
    EXPECT_NE(std::string::npos, text.find("BULLET WEIGHT=  180  GRAINS\n"));
    EXPECT_NE(std::string::npos, text.find("CALIBER=  .309  INCHES\n"));
    EXPECT_NE(std::string::npos, text.find("PRESSURE=  29.93  INCHES HG\n"));
    EXPECT_NE(std::string::npos, text.find("WIND=  7.5  MPH FROM -30  DEGREES BROADSIDE\n"));
    EXPECT_NE(std::string::npos, text.find("ELEVATION ANGLE= -2.5  DEGREES\n"));
}

TEST(TableHeader, NonStandardAirChangesOnlyTheModifiedCoefficient) {
    ShotState shot = defaultShot();
    shot.bcModified = 0.49052;
    // The form factor has to come from the standard coefficient: .2259 / 0.4 gives .565, whereas
    // the modified one would give about .46.
    const std::string text = headerOf(shot);
    EXPECT_NE(std::string::npos,
              text.find("BALLISTIC COEFFICIENT=   .400\n"
                        "MODIFIED BALLISTIC COEFFICIENT=   .491\n"
                        "FORM FACTOR=  .565\n"
                        "SECTIONAL DENSITY=   .226\n"));
}

// The choice is a double and must match exactly: 2.5 is not rounded to 2 or 3 but gets no heading.
// Each expected text starts at PINE and runs over both heading lines, so the two halves of a
// heading are checked together.
TEST(TableHeader, IndexHeadingOfEachChoice) {
    const struct {
        double choice;
        const char* lines;
    } cases[] = {
        {1, "PINE  TAYLOR\n"
            "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   INDEX\n"},
        {2, "PINE  OPTIMAL\n"
            "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   WEIGHT LB\n"},
        {3, "PINE  ARNOLD\n"
            "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   INDEX\n"},
        {4, "PINE  WATER\n"
            "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   FORCE LB\n"},
        // Outside 1 to 4 there is no index heading, and the lines still end.
        {0, "PINE  \n"
            "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   \n\n"},
        {5, "PINE  \n"
            "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   \n\n"},
        {2.5, "PINE  \n"
            "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   \n\n"},
    };
    for (const auto& c : cases) {
        ShotState shot = defaultShot();
        shot.stopIndexChoice = c.choice;
        EXPECT_NE(std::string::npos, headerOf(shot).find(c.lines)) << c.choice;
    }
}

// The form factor takes two divisions, weight by the squared diameter and the result by the
// coefficient, and both fail with the same code. Only the place tells them apart, so code and
// place are both compared. At -500 degrees F the value under the square root is negative, which is
// an invalid operation and not a division by zero.
TEST(TableHeader, FaultsEndWithTheFatalReport) {
    const struct {
        const char* what;
        void (*change)(ShotState&);
        int code;
        Place place;
    } cases[] = {
        {"air colder than absolute zero", [](ShotState& s) { s.temperatureF = -500; },
         errInvalidOperation, Place::headerSpeedOfSound},
        {"coefficient 0", [](ShotState& s) { s.bcStandard = 0; }, errDivisionByZero,
         Place::headerFormFactor},
        {"diameter 0", [](ShotState& s) { s.bulletDiameterIn = 0; }, errDivisionByZero,
         Place::headerFormFactorDensity},
    };
    for (const auto& c : cases) {
        ShotState shot = defaultShot();
        c.change(shot);
        ScriptedConsole io("\n");
        const std::optional<FatalError> error =
            testing::fatalErrorOf([&] { printTableHeader(shot, io.console()); });
        // Guards the dereferences below; a case that raises no error ends the test here, and the
        // cases after it do not run.
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(c.code, error->code) << c.what;
        EXPECT_EQ(placeNumber(c.place), error->place) << c.what;
    }
}

}  // namespace
}  // namespace ballistics
