#include "trajectory/Trajectory.h"

#include "DefaultShot.h"
#include "StageHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace ballistics {
namespace {

// The first pass with every default: header, the 500-yd G1 table and the sight-in table with
// the proposed zero range. Reviewed regression text. The row velocities were checked against an
// independent time-stepped (RK4) flight of the same drag law, which agrees to within 1E-5 at
// every row (the physics test keeps that check). Row 0 holds the hand-computed values
// (2611 ft-lb, 1.86, 46.4 in, Taylor 18.48); the other columns were recomputed by hand from the
// row velocity and time at 250 and 500 yd. The zero range of 200 yd follows from the mid-range
// heights 2.6 and 4.3 in at 200 and 250 yd against the limit of 3.75 in.
TEST(DefaultRun, FirstPassFromHeaderToSightInTable) {
    ShotState shot = testing::defaultShot();
    testing::ScriptedConsole io("\n\n\n\n");
    ASSERT_EQ(Stage::TrajectoryRun, printTableHeader(shot, io.console()));
    ASSERT_EQ(Stage::SightInFull, runTrajectory(shot, io.console()));
    ASSERT_EQ(Stage::Menu, sightInFull(shot, io.console()));

    const std::string output = io.output();
    const std::string tableOnward = output.substr(output.find("HIT CR TO CONTINUE"));
    EXPECT_EQ(
        "HIT CR TO CONTINUE? \n"
        "\f\n"
        "RANGE VELOCITY    ENERGY   DROP  DRIFT   TIME   MOM    PINE  TAYLOR\n"
        "YARDS  FT/SEC     FT-LB     IN.   IN.    SEC.  LB-SEC  IN.   INDEX\n"
        "\n"
        "    0   2800.0     2611      .0     .0   .000  1.86    46.4   18 MEDIUM, BEAR\n"
        "   50   2685.5     2402      .6     .2   .055  1.79    43.6   18 MEDIUM, BEAR\n"
        "  100   2573.9     2206     2.3     .8   .112  1.71    40.9   17 LIGHT, DEER\n"
        "  150   2465.0     2023     5.4    1.9   .171  1.64    38.4   16 LIGHT, DEER\n"
        "  200   2358.6     1853     9.9    3.4   .234  1.57    35.9   16 LIGHT, DEER\n"
        "  250   2254.8     1693    16.0    5.4   .299  1.50    33.6   15 LIGHT, DEER\n"
        "  300   2153.6     1545    23.8    8.0   .367  1.43    31.3   14 LIGHT, DEER\n"
        "  350   2055.0     1406    33.5   11.1   .438  1.37    29.2   14 LIGHT, DEER\n"
        "  400   1959.1     1278    45.2   14.8   .513  1.30    27.2   13 LIGHT, DEER\n"
        "  450   1866.0     1159    59.2   19.2   .591  1.24    25.3   12 LIGHT, DEER\n"
        "  500   1775.9     1050    75.7   24.3   .674  1.18    23.5   12 LIGHT, DEER\n"
        "\n"
        "           TRAJECTORY TABLE\n"
        "\n"
        "(USE ONLY RANGES LISTED IN ABOVE TABLE)\n"
        "(APPROXIMATE SIGHT HEIGHTS)\n"
        "(SCOPE=1.5 IN., IRON=0.9 IN.)\n"
        "\n"
        "POINT BLANK HEIGHT (INCH) = [ 3 ] ? \n"
        "SIGHT ON AT (YARDS) = [ 200 ] ? \n"
        "SIGHT HEIGHT (INCHES) = [ 1.5 ] ? \n"
        "\n"
        "RANGE     50   100   150   200   250   300   350   400   450   500\n"
        "HEIGHT    .8   1.9   1.7    .0  -3.2  -8.1 -14.9 -23.8 -34.9 -48.6\n"
        "TIME    .055  .112  .171  .234  .299  .367  .438  .513  .591  .674\n"
        "M-R       .1    .6   1.4   2.6   4.3   6.5   9.2  12.6  16.8  21.8\n"
        "\n",
        tableOnward);
    EXPECT_EQ(200, shot.zeroRangeYd);
    EXPECT_EQ(0, cell(shot.rowTable[4], RowColumn::sightHeightIn));
}

}  // namespace
}  // namespace ballistics
