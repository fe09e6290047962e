/*
 * Checks the steps that turn measured drag into a drag table: readDragCsv makes points of speed
 * and Cd from text, fitBands joins neighbouring points by power laws A * v^M, and dragTableText
 * writes the bands as rows. The fit is held both to the general rule that a band passes through
 * its two points and to small tables worked out by hand. The number text is held to replyNumber,
 * which must read back the same double.
 */
#include "ToolsTestSupport.h"

#include "console/ReplyNumber.h"
#include "dragfit/DragCsv.h"
#include "dragfit/DragFit.h"
#include "dragfit/TableText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace ballistics::dragfit {
namespace {

// Relative, because A ranges over many powers of ten with the exponent. The expected value must
// not be 0: the division would then give infinity or NaN, and the EXPECT_LT around it would fail.
double relativeError(double value, double expected) {
    return std::fabs(value - expected) / std::fabs(expected);
}

// For example A = 5e-8 and M = 3 give 50 ft/s^2 at 1000 ft/s.
double bandRetardationFps2(const TableBand& band, double velocityFps) {
    return band.dragA * std::pow(velocityFps, band.dragM);
}

// Bands stand fastest first; band k joins the points n-2-k and n-1-k.
void expectBandsThroughPoints(const std::vector<DragPoint>& points, const FitSettings& settings,
                              const std::string& name) {
    const std::vector<TableBand> bands = fitBands(points, settings);
    // Asserted before the loop, which indexes the points from the number of bands. A failure here
    // leaves only this helper, so the caller goes on to its next model.
    ASSERT_EQ(bands.size(), points.size() - 1) << name;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        // With four points, band 0 joins points 2 and 3, and band 2 joins points 0 and 1.
        const DragPoint& slow = points[points.size() - 2 - k];
        const DragPoint& fast = points[points.size() - 1 - k];
        const double slowFps = pointVelocityFps(slow, settings);
        const double fastFps = pointVelocityFps(fast, settings);
        const TableBand& band = bands[k];
        SCOPED_TRACE(name + " band " + std::to_string(k + 1));

        EXPECT_LT(relativeError(bandRetardationFps2(band, fastFps),
                                retardationFps2(fast.cd, fastFps, settings.dragConstant)),
                  1e-12);
        // At speed 0 the retardation is 0 and has no relative error, so a resting point is left
        // out.
        if (slowFps > 0) {
            EXPECT_LT(relativeError(bandRetardationFps2(band, slowFps),
                                    retardationFps2(slow.cd, slowFps, settings.dragConstant)),
                      1e-12);
        }
        // A threshold is the lower end of its band. The slowest band gets 0 even when its slower
        // point moves, so that no speed falls below the table.
        const bool slowest = k + 1 == bands.size();
        EXPECT_EQ(band.thresholdFps, slowest ? 0.0 : slowFps);
        // Thresholds must fall strictly from row to row; two equal ones would leave a band with no
        // speeds of its own.
        if (k > 0) {
            EXPECT_LT(band.thresholdFps, bands[k - 1].thresholdFps);
        }
    }
}

TEST(DragFit, EveryBandOfEveryDragFunctionPassesThroughItsTwoPoints) {
    for (const std::string& model : allDragFunctions)
        expectBandsThroughPoints(dragFunctionPoints(model), defaultFitSettings(), model);
}

TEST(DragFit, BandsFollowTheSpeedOfSoundAndTheDragConstant) {
    FitSettings settings;
    // Neither value is a default, so the bands match retardationFps2 only if fitBands uses the
    // drag constant it is given.
    settings.speedOfSoundFps = 1125.33;
    settings.dragConstant = 2.08551e-4;
    expectBandsThroughPoints(dragFunctionPoints("G7"), settings, "G7 at 1125.33 ft/s");
}

// Mach 1 at 1000 ft/s, K = 1e-4: retardations 6.25, 50 and 160 ft/s^2 at 500, 1000 and
// 2000 ft/s, so the exponents are log2(8) = 3 and log2(3.2).
TEST(DragFit, SmallTableGivesTheHandComputedBands) {
    const std::vector<DragPoint> points{{0, 0.3}, {0.5, 0.25}, {1.0, 0.5}, {2.0, 0.4}};
    FitSettings settings;
    settings.speedOfSoundFps = 1000;
    settings.dragConstant = 1e-4;
    const std::vector<TableBand> bands = fitBands(points, settings);
    ASSERT_EQ(bands.size(), 3u);

    EXPECT_EQ(bands[0].thresholdFps, 1000);
    EXPECT_NEAR(bands[0].dragM, std::log2(3.2), 1e-14);
    // A follows from the slower point of the band: 50 ft/s^2 at 1000 ft/s divided by 1000^M.
    EXPECT_LT(relativeError(bands[0].dragA, 50 / std::pow(1000, std::log2(3.2))), 1e-13);

    EXPECT_EQ(bands[1].thresholdFps, 500);
    EXPECT_NEAR(bands[1].dragM, 3, 1e-14);
    // 50 / 1000^3 = 5e-8, which also gives 6.25 ft/s^2 at 500 ft/s.
    EXPECT_LT(relativeError(bands[1].dragA, 5e-8), 1e-13);

    // Below the first moving point the drag coefficient of that point is held: exponent 2.
    EXPECT_EQ(bands[2].thresholdFps, 0);
    // Compared exactly, since no logarithm can be taken at speed 0 and the exponent is a fixed 2.
    // A is 1e-4 x 0.25, so the Cd of 0.3 at Mach 0 has no effect. At 500 ft/s this band gives 6.25
    // ft/s^2 and meets the one above.
    EXPECT_EQ(bands[2].dragM, 2);
    EXPECT_LT(relativeError(bands[2].dragA, 0.25e-4), 1e-15);
}

TEST(DragFit, WithoutAPointAtZeroTheSlowestPairReachesDownToZero) {
    const std::vector<DragPoint> points{{0.5, 0.25}, {1.0, 0.5}, {2.0, 0.4}};
    FitSettings settings;
    settings.speedOfSoundFps = 1000;
    settings.dragConstant = 1e-4;
    const std::vector<TableBand> bands = fitBands(points, settings);
    ASSERT_EQ(bands.size(), 2u);
    // The band from 500 to 1000 ft/s keeps its A and M and only its threshold drops from 500 to 0.
    // At 250 ft/s it gives about 0.78 ft/s^2, half of what the exponent-2 band of the table with a
    // point at 0 gives.
    EXPECT_EQ(bands[1].thresholdFps, 0);
    EXPECT_NEAR(bands[1].dragM, 3, 1e-14);
    EXPECT_LT(relativeError(bands[1].dragA, 5e-8), 1e-13);
}

TEST(DragFit, VelocityInputGivesTheBandsOfTheSameMachInput) {
    const std::vector<DragPoint> byMach{{0.5, 0.25}, {1.0, 0.5}, {2.0, 0.4}};
    const std::vector<DragPoint> byVelocity{{500, 0.25}, {1000, 0.5}, {2000, 0.4}};
    FitSettings machSettings;
    machSettings.speedOfSoundFps = 1000;
    machSettings.dragConstant = 1e-4;
    FitSettings velocitySettings = machSettings;
    velocitySettings.speedOfSoundFps = 1;  // unused by velocity input
    velocitySettings.speedIsVelocity = true;

    const std::vector<TableBand> expected = fitBands(byMach, machSettings);
    const std::vector<TableBand> actual = fitBands(byVelocity, velocitySettings);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        // Exact equality is fair: 0.5, 1.0 and 2.0 times 1000 are exact in a double, so both fits
        // start from identical speeds.
        EXPECT_EQ(actual[k].thresholdFps, expected[k].thresholdFps);
        EXPECT_EQ(actual[k].dragA, expected[k].dragA);
        EXPECT_EQ(actual[k].dragM, expected[k].dragM);
    }
}

TEST(DragFit, DefaultsAreTheStandardSpeedOfSoundAndArmyStandardMetroDensity) {
    const FitSettings settings = defaultFitSettings();
    EXPECT_EQ(settings.speedOfSoundFps, 1116.45);
    // The tolerance is one unit in the last written digit of the constant.
    EXPECT_NEAR(settings.dragConstant, 2.048757e-4, 1e-10);
    EXPECT_NEAR(dragConstantForDensity(0.0764742), 2.085510e-4, 1e-10);
    EXPECT_FALSE(settings.speedIsVelocity);
}

TEST(DragCsv, AcceptsHeaderBlanksEmptyLinesAndCrLf) {
    const std::vector<DragPoint> expected{{0, 0.2629}, {0.05, 0.2558}, {0.1, 0.2487}};
    // One set of points in four spellings: plain, without header or final line end, with CRLF, and
    // with blanks, empty lines, a plus sign and an exponent.
    const char* texts[] = {
        "mach,cd\n0.00,0.2629\n0.05,0.2558\n0.10,0.2487\n",
        "0.00,0.2629\n0.05,0.2558\n0.10,0.2487",
        "mach,cd\r\n0.00,0.2629\r\n0.05,0.2558\r\n0.10,0.2487\r\n",
        "\n  Mach , Cd\n\n 0.00 , 0.2629\t\n0.05,0.2558\n\n+0.10,2.487e-1\n\n",
    };
    for (const char* text : texts) {
        const std::vector<DragPoint> points = readDragCsv(text, "in.csv", "Mach");
        ASSERT_EQ(points.size(), expected.size()) << text;
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].speed, expected[i].speed) << text;
            EXPECT_EQ(points[i].cd, expected[i].cd) << text;
        }
    }
}

TEST(DragCsv, OnlyTheFirstLineMayBeAHeader) {
    EXPECT_THROW(readDragCsv("0.5,0.2\nmach,cd\n1.0,0.3\n", "in.csv", "Mach"), DragFitError);
    // A second header line is refused even directly below the first.
    EXPECT_THROW(readDragCsv("mach,cd\nmach,cd\n0.5,0.2\n1.0,0.3\n", "in.csv", "Mach"),
                 DragFitError);
}

TEST(DragFitData, ShippedDataHasTheDocumentedPointCounts) {
    const std::vector<std::pair<std::string, std::size_t>> counts{
        {"G1", 79}, {"G2", 85}, {"G5", 76}, {"G6", 79}, {"G7", 84},
        {"G8", 78}, {"GI", 81}, {"GS", 81}, {"RA4", 87}};
    // The band tests accept however many points they are given, so a lost or doubled row would
    // show only in these counts.
    for (const auto& [model, count] : counts)
        EXPECT_EQ(dragFunctionPoints(model).size(), count) << model;
}

TEST(TableText, NumbersAreShortestRoundTripWithAnUpperCaseExponent) {
    EXPECT_EQ(shortestNumberText(0), "0");
    EXPECT_EQ(shortestNumberText(2), "2");
    EXPECT_EQ(shortestNumberText(55.8225), "55.8225");
    EXPECT_EQ(shortestNumberText(1.2e-05), "1.2E-05");
    // This sum is not the double nearest to 0.3, so it needs all 17 digits; "0.3" would read back
    // as a different number.
    EXPECT_EQ(shortestNumberText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestNumberText(1e22), "1E+22");
}

// The loader reads numbers the way a typed reply is read; every text the converter writes must
// come back as the same double through that reading.
TEST(TableText, EveryNumberReadsBackThroughTheReplyNumberReading) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(20240601);
    // The smallest subnormal, the smallest normal and the largest double come first, then values
    // that need many digits.
    const double special[] = {5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                              0.00011122734636339551, 4912.380000000001, 1.0 / 3};
    for (double value : special)
        EXPECT_EQ(replyNumber(shortestNumberText(value)), value) << shortestNumberText(value);
    for (int i = 0; i < 20000; ++i) {
        // The mask clears the sign bit. Random bit patterns spread over all exponents, where
        // random values from a range would hardly reach the tiny ones.
        const double value = std::bit_cast<double>(random() & 0x7FFF'FFFF'FFFF'FFFFull);
        // Patterns with all exponent bits set, about 1 in 2048, are infinities or NaN.
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(replyNumber(shortestNumberText(value)), value) << shortestNumberText(value);
    }
}

TEST(TableText, RowCountThenFastestBandFirstWithCrLf) {
    // Rows keep the order of the vector, which fitBands fills fastest first; each holds threshold,
    // A and M, and the last one also ends with CRLF.
    const std::vector<TableBand> bands{{1000, 5e-08, 3}, {0, 2.5e-05, 2}};
    EXPECT_EQ(dragTableText(bands), "2\r\n1000, 5E-08, 3\r\n0, 2.5E-05, 2\r\n");
}

}  // namespace
}  // namespace ballistics::dragfit
