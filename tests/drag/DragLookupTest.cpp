/*
 * Checks the drag lookup, which turns a model name and a velocity into the coefficient pair dragA
 * and dragM of the velocity band that holds it. The expected tables are written here a second
 * time, with constants as text, and converted at run time, so a wrong constant or precision in the
 * tables under test shows up. The first tests go through dragLookup, which starts afresh on every
 * call. The later ones compare two forms of lookupDragBand over long velocity sequences: one
 * carries the last band from call to call, the other scans from the fastest band. Comparisons are
 * exact throughout.
 */
#include "drag/Drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace ballistics {
namespace {

// The band constants as the models give them: a text ending in "f" is a single-precision
// constant (the nearest binary32 value, widened to double), "1+x" is 1 plus such a constant,
// any other text the nearest double. Converted at run time, apart from the code's own path.
double modelConstant(const std::string& text) {
    // The prefix has to be tested first: "1+0.93997f" ends in "f" as well, and strtof would stop
    // at the plus and return 1. The sum is formed in double, from the already widened constant.
    if (text.starts_with("1+")) return 1.0 + modelConstant(text.substr(2));
    // strtof stops at the "f" by itself, so the suffix need not be cut off.
    if (text.ends_with("f")) return static_cast<double>(std::strtof(text.c_str(), nullptr));
    return std::strtod(text.c_str(), nullptr);
}

// One velocity band and its pair. The coefficients are kept as text because a double could no
// longer tell whether it came from a single-precision constant.
struct ExpectedBand {
    // Lower edge of the band, itself excluded; the upper edge is the threshold of the band before,
    // included. In G1 the band with 3680 holds velocities above 3680 and up to 4230.
    double thresholdFps;
    std::string dragA;
    std::string dragM;
};

struct ModelBands {
    std::string dragModel;
    // From fastest to slowest, with falling thresholds and a last one of 0. The threshold test
    // relies on this order when it expects bands[k + 1] at a threshold.
    std::vector<ExpectedBand> bands;
};

const ModelBands builtInModels[] = {
    {"BRITISH",
     {
         {2600, "0.0015366", "1.67f"},
         {2000, "0.0058495", "1.5f"},
         {1460, "0.00059814f", "1.8f"},
         {1190, "9.5408e-08f", "3f"},
         {1040, "2.3385e-18f", "6.45f"},
         {840, "5.9939e-08f", "3f"},
         {0, "0.00074422f", "1.6f"},
     }},
    {"INGALLS",
     {
         {3600, "0.00405f", "1.551f"},
         {2600, "0.0040648825", "1.55f"},
         {1800, "0.0012479524", "1.7f"},
         {1370, "0.00013160125", "2"},
         {1230, "9.5697809e-08", "3"},
         {970, "6.3368148e-14", "5"},
         {790, "5.9353046e-08", "3"},
         {0, "4.6761777e-05", "2"},
     }},
    {"G1",
     {
         {4230, "0.0001480415182758668", "1.9565f"},
         {3680, "0.0001924252992083183", "1.925f"},
         {3450, "0.0002900650637792401", "1.875f"},
         {3295, "0.0004358770380593315", "1.825f"},
         {3130, "0.0006533710735793344", "1.775f"},
         {2960, "0.0009767940633236849", "1.725f"},
         {2830, "0.001456684299154543", "1.675f"},
         {2680, "0.002167295248028831", "1.625f"},
         {2460, "0.003216100986134391", "1.575f"},
         {2225, "0.003912325467301185", "1.55f"},
         {2015, "0.003229510748278707", "1.575f"},
         {1890, "0.002207820010398063", "1.625f"},
         {1810, "0.001514080505560934", "1.675f"},
         {1730, "0.0008627505008400063", "1.75f"},
         {1595, "0.0004094474517464091", "1.85f"},
         {1520, "0.0001958456499615282", "1.95f"},
         {1420, "5.442966674424569e-05", "2.125f"},
         {1360, "8.865774612316936e-06", "2.375f"},
         {1315, "1.459891590973663e-06", "2.625f"},
         {1280, "2.424416193302607e-07", "2.875f"},
         {1220, "1.661335298124129e-08", "3.25f"},
         {1185, "4.755140981745326e-10", "3.75f"},
         {1150, "1.382558565233518e-11", "4.25f"},
         {1100, "4.078453095460145e-13", "4.75f"},
         {1060, "2.944225191769426e-14", "5.125f"},
         {1025, "1.23110129821529e-14", "5.25f"},
         {980, "2.922883093493421e-14", "5.125f"},
         {945, "3.862956261770822e-13", "4.75f"},
         {905, "1.187512317839216e-11", "4.25f"},
         {860, "3.573397376353323e-10", "3.75f"},
         {810, "1.047644059142439e-08", "3.25f"},
         {780, "1.293790631638772e-07", "2.875f"},
         {750, "6.838337771585955e-07", "2.625f"},
         {700, "3.576443773807835e-06", "2.375f"},
         {640, "1.842763077518077e-05", "2.125f"},
         {600, "5.722814276577282e-05", "1.95f"},
         {550, "9.245361160770822e-05", "1.875f"},
         {250, "9.35702313435611e-05", "1.875f"},
         {100, "7.239972652158594e-05", "1.925f"},
         {65, "5.804490665896226e-05", "1.975f"},
         {0, "5.216824566592896e-05", "2"},
     }},
    {"G1-",
     {
         {3030, "0.000296635108154501", "1.87252063407832"},
         {1680, "0.00265008089051", "1.59991739552902"},
         {1370, "7.4943163444737e-05", "2.07924007208305"},
         {1188, "3.70259572966957e-08", "3.13397627815142"},
         {1102, "2.03819724134521e-12", "4.51864414221529"},
         {1002, "1.26894810865425e-14", "5.24444510076256"},
         {897, "2.50774278169392e-12", "4.47699813972495"},
         {815, "3.58554042439043e-09", "3.40803262472929"},
         {670, "1.64345495555904e-06", "2.4945292265651"},
         {171, "0.000104179611848886", "1.85590504676905"},
         {0, "7.79067551784038e-05", "1.91007352175472"},
     }},
    {"G2-",
     {
         {1674, "0.0079470052136733", "1.36999902851493"},
         {1172, "0.00100419763721974", "1.65392237010294"},
         {1060, "7.15571228255369e-23", "7.91913562392361"},
         {949, "1.39589807205091e-10", "3.81439537623717"},
         {670, "0.000234364342818625", "1.71869536324748"},
         {335, "0.000177962438921838", "1.76877550388679"},
         {0, "5.18033561289704e-05", "1.98160270524632"},
     }},
    {"G5-",
     {
         {1730, "0.00724854775171929", "1.41538574492812"},
         {1228, "3.50563361516117e-05", "2.13077307854948"},
         {1116, "1.84029481181151e-13", "4.81927320350395"},
         {1004, "1.34713064017409e-22", "7.8100555281422"},
         {837, "1.03965974081168e-07", "2.84204791809926"},
         {335, "0.000109301593869823", "1.81096361579504"},
         {0, "3.51963178524273e-05", "2.00477856801111"},
     }},
    {"G6-",
     {
         {3236, "0.0455384883480781", "1.15997674041274"},
         {2065, "0.07167261849653769", "1.10704436538885"},
         {1311, "0.00166676386084348", "1.60085100195952"},
         {1144, "1.01482730119215e-07", "2.9569674731838"},
         {1004, "4.31542773103552e-18", "6.34106317069757"},
         {670, "2.04835650496866e-05", "2.11688446325998"},
         {0, "7.50912466084823e-05", "1.92031057847052"},
     }},
    {"G7-",
     {
         {4200, "1.29081656775919e-09", "3.24121295355962"},
         {3000, "0.0171422231434847", "1.27907168025204"},
         {1470, "0.00233355948302505", "1.52693913274526"},
         {1260, "0.000797592111627665", "1.67688974440324"},
         {1110, "5.71086414289273e-12", "4.3212826264889"},
         {960, "3.02865108244904e-17", "5.99074203776707"},
         {670, "7.52285155782535e-06", "2.1738019851075"},
         {540, "1.31766281225189e-05", "2.08774690257991"},
         {0, "1.34504843776525e-05", "2.08702306738884"},
     }},
    {"G8-",
     {
         {3571, "0.0112263766252305", "1.33207346655961"},
         {1841, "0.0167252613732636", "1.28662041261785"},
         {1120, "0.00220172456619625", "1.55636358091189"},
         {1088, "2.0538037167098e-16", "5.80410776994789"},
         {976, "5.92182174254121e-12", "4.29275576134191"},
         {0, "4.3917343795117e-05", "1.99978116283334"},
     }},
    {"SIERRA INGALLS",
     {
         {3800, "0.000169746f", "1+0.93997f"},
         {3200, "0.000354035f", "1+0.85066f"},
         {2500, "0.00175751f", "1+0.65188f"},
         {1700, "0.00256604f", "1+0.60457f"},
         {1400, "0.000106319f", "1+1.0323f"},
         {1200, "1.49383e-07f", "1+1.9393f"},
         {900, "2.96513e-13f", "1+3.7908f"},
         {700, "1.26202e-07f", "1+1.8842f"},
         {0, "4.21905e-05f", "1+1"},
     }},
};

// Negative, while the coefficients in the tables are positive, so an output still holding these
// values was not written by the lookup.
constexpr double untouchedA = -123.0;
constexpr double untouchedM = -456.0;

struct Lookup {
    bool found;
    double dragA;
    double dragM;
};

// Runs one lookup on a fresh state in which only the model name is set. The outputs start from the
// marker values, so a caller can tell a lookup that found nothing from one that wrote a pair.
Lookup lookUp(const std::string& dragModel, double velocityFps) {
    ShotState state;
    state.dragModel = dragModel;
    Lookup result{false, untouchedA, untouchedM};
    result.found = dragLookup(state, velocityFps, result.dragA, result.dragM);
    return result;
}

// The outputs are compared with ==, not within a tolerance: a single-precision constant and the
// double nearest to the same decimal lie so close that a tolerance could accept either.
void expectBand(const std::string& dragModel, double velocityFps, const ExpectedBand& band) {
    const Lookup result = lookUp(dragModel, velocityFps);
    EXPECT_TRUE(result.found) << dragModel << " at " << velocityFps;
    EXPECT_EQ(result.dragA, modelConstant(band.dragA)) << dragModel << " at " << velocityFps;
    EXPECT_EQ(result.dragM, modelConstant(band.dragM)) << dragModel << " at " << velocityFps;
}

// A lookup without a band must both return false and leave the two outputs alone; callers that
// keep the previous pair depend on the second part.
void expectNoBand(const std::string& dragModel, double velocityFps) {
    const Lookup result = lookUp(dragModel, velocityFps);
    EXPECT_FALSE(result.found) << dragModel << " at " << velocityFps;
    EXPECT_EQ(result.dragA, untouchedA) << dragModel << " at " << velocityFps;
    EXPECT_EQ(result.dragM, untouchedM) << dragModel << " at " << velocityFps;
}

// Every threshold from both sides: the closest velocity above it takes the band, the threshold
// itself and the velocities just below take the next, slower band.
TEST(DragLookup, EveryThresholdOfEveryBuiltInTable) {
    const double above = std::numeric_limits<double>::infinity();
    for (const ModelBands& model : builtInModels) {
        const std::vector<ExpectedBand>& bands = model.bands;
        // An ASSERT, because front and back on an empty vector would be undefined.
        ASSERT_FALSE(bands.empty());
        // Only with a last threshold of 0 does the table cover every positive velocity, which the
        // checks below take for granted.
        ASSERT_EQ(bands.back().thresholdFps, 0) << model.dragModel;
        expectBand(model.dragModel, bands.front().thresholdFps + 1000, bands.front());
        // The fastest band has no upper limit.
        expectBand(model.dragModel, 1e9, bands.front());
        for (std::size_t k = 0; k < bands.size(); ++k) {
            const double thresholdFps = bands[k].thresholdFps;
            // The nearest double above the threshold shows that the comparison is a strict
            // "greater than" without any margin. For the last band this is the smallest positive
            // subnormal, which still finds a band.
            expectBand(model.dragModel, std::nextafter(thresholdFps, above), bands[k]);
            expectBand(model.dragModel, thresholdFps + 0.5, bands[k]);
            // The last band has no slower neighbour; its threshold and what lies below it are
            // checked after the loop.
            if (k + 1 < bands.size()) {
                // In G1, for example, exactly 4230 gives the pair of the band with threshold 3680.
                expectBand(model.dragModel, thresholdFps, bands[k + 1]);
                expectBand(model.dragModel, thresholdFps - 0.5, bands[k + 1]);
            }
        }
        // The threshold 0 is excluded like the others, so a velocity of zero finds no band, and
        // neither does a negative one.
        expectNoBand(model.dragModel, 0);
        expectNoBand(model.dragModel, -0.5);
        expectNoBand(model.dragModel, -10);
    }
}

// Rows with the numbers written out, independent of modelConstant and the tables above. BRITISH at
// 2600 is not above 2600 and so falls into the band down to 2000; half a foot per second more
// reaches the first band, whose 1.67f widens to 1.6699999570846558.
TEST(DragLookup, WorkedExamples) {
    const struct {
        const char* dragModel;
        double velocityFps;
        double dragA;
        double dragM;
    } cases[] = {
        {"BRITISH", 2600, 0.0058495, static_cast<double>(1.5f)},
        {"BRITISH", 2600.5, 0.0015366, 1.6699999570846558},
        {"G1", 5000, 0.0001480415182758668, static_cast<double>(1.9565f)},
        {"G1", 1000, 2.922883093493421e-14, 5.125},
        {"G1", 65, 5.216824566592896e-05, 2},
        {"G1", 0.5, 5.216824566592896e-05, 2},
        {"SIERRA INGALLS", 3000, 0.001757510006427765, 1.6518800258636475},
        {"SIERRA INGALLS", 4000, static_cast<double>(0.000169746f), 1.9399700164794922},
        {"SIERRA INGALLS", 700, static_cast<double>(4.21905e-05f), 2},
        {"G7-", 4500, 1.29081656775919e-09, 3.24121295355962},
        {"G7-", 4200, 0.0171422231434847, 1.27907168025204},
        {"G6-", 3000, 0.07167261849653769, 1.10704436538885},
        {"INGALLS", 3601, 0.004050000105053186, 1.5509999990463257},
        {"INGALLS", 3600, 0.0040648825, 1.5499999523162842},
    };
    for (const auto& c : cases) {
        const Lookup result = lookUp(c.dragModel, c.velocityFps);
        EXPECT_TRUE(result.found) << c.dragModel << " at " << c.velocityFps;
        EXPECT_EQ(result.dragA, c.dragA) << c.dragModel << " at " << c.velocityFps;
        EXPECT_EQ(result.dragM, c.dragM) << c.dragModel << " at " << c.velocityFps;
    }
}

// The single-precision constants differ from the double nearest to the same decimal: a table
// built from plain double literals would pass the lookups above only by accident.
TEST(DragLookup, SinglePrecisionConstantsAreNotTheirDoubleDecimals) {
    // The velocity 3000 lies in the first BRITISH band, where dragM is 1.67f; widened to double
    // that is about 4e-8 below 1.67.
    EXPECT_NE(lookUp("BRITISH", 3000).dragM, 1.67);
    EXPECT_NE(lookUp("SIERRA INGALLS", 3000).dragM, 1.65188);
    EXPECT_NE(lookUp("VACUUM", 100).dragA, 0.0001);
    EXPECT_EQ(lookUp("BRITISH", 2100).dragA, 0.0058495);  // band 2 is double precision
}

// Unlike the band tables, this model has one pair for all velocities, zero and negative ones
// included. Its dragA is 0.0001f widened to double, hence the odd digits.
TEST(DragLookup, VacuumHoldsAtEveryVelocity) {
    for (double velocityFps : {5000.0, 1.0, 0.0, -10.0}) {
        const Lookup result = lookUp("VACUUM", velocityFps);
        EXPECT_TRUE(result.found) << velocityFps;
        EXPECT_EQ(result.dragA, 9.999999747378752e-05) << velocityFps;
        EXPECT_EQ(result.dragM, 1) << velocityFps;
    }
}

// Here the outputs are the caller's own variables, kept over two calls. The velocity 30 is below
// 65 and finds the last G1 band; 0 then finds none and must leave that band's pair standing.
TEST(DragLookup, NoBandKeepsThePairOfTheLastBandFound) {
    ShotState state;
    state.dragModel = "G1";
    double dragA = 0;
    double dragM = 0;
    ASSERT_TRUE(dragLookup(state, 30, dragA, dragM));
    EXPECT_FALSE(dragLookup(state, 0, dragA, dragM));
    EXPECT_EQ(dragA, 5.216824566592896e-05);
    EXPECT_EQ(dragM, 2);
}

// The lookup remembers nothing: a slower velocity after a faster one, and back, finds its band.
TEST(DragLookup, EveryCallSearchesFromTheFastestBand) {
    ShotState state;
    state.dragModel = "G7-";
    double dragA = 0;
    double dragM = 0;
    // 500 lies in the slowest G7- band, below 540, and 5000 in the fastest, above 4200. A search
    // that went on from the band last found, only towards slower ones, would miss the jump back
    // up.
    ASSERT_TRUE(dragLookup(state, 500, dragA, dragM));
    ASSERT_TRUE(dragLookup(state, 5000, dragA, dragM));
    EXPECT_EQ(dragA, 1.29081656775919e-09);
    ASSERT_TRUE(dragLookup(state, 500, dragA, dragM));
    EXPECT_EQ(dragA, 1.34504843776525e-05);
}

// What a run's lookups find, each starting from the band the one before found, against a scan
// from the fastest band for every velocity.
void expectSameBandsAsFromTheFastest(const DragLaw& law, const ShotState& state,
                                     const std::vector<double>& velocitiesFps) {
    // Index 0 is the fastest band, so the first lookup has the same start as the full scan. The
    // variable lives outside the loop because the sequence of velocities is the point: each result
    // may depend on the one before.
    std::size_t lastBand = 0;
    Lookup fromLast{false, untouchedA, untouchedM};
    // Both start from the markers, and neither pair is reset between velocities. When no band is
    // found, both must therefore still hold the pair of the last band found.
    Lookup fromFastest = fromLast;
    for (double velocityFps : velocitiesFps) {
        fromLast.found = lookupDragBand(law, state, velocityFps, lastBand, fromLast.dragA,
                                        fromLast.dragM);
        fromFastest.found =
            lookupDragBand(law, state, velocityFps, fromFastest.dragA, fromFastest.dragM);
        // ASSERT leaves this helper at the first difference. Going on would only report follow-up
        // errors, since a wrong band would be the starting point of the next lookup.
        ASSERT_EQ(fromLast.found, fromFastest.found) << state.dragModel << " at " << velocityFps;
        ASSERT_EQ(fromLast.dragA, fromFastest.dragA) << state.dragModel << " at " << velocityFps;
        ASSERT_EQ(fromLast.dragM, fromFastest.dragM) << state.dragModel << " at " << velocityFps;
    }
}

// Falling in steps as a run does, through every threshold and onto it; then jumps up and down,
// as the apex of an upward shot and the next run bring them; then values no band holds.
std::vector<double> sweepVelocities(const std::vector<ExpectedBand>& bands) {
    std::vector<double> velocities;
    // Odd whole velocities from 5001 down to -11. The step of 2 jumps over the even thresholds, so
    // the band changes between two velocities rather than on a threshold.
    for (double v = 5001; v > -12; v -= 2) velocities.push_back(v);
    // Quarters are exact in binary, so the repeated subtraction gathers no rounding error and
    // lands exactly on each whole-numbered threshold below the start, then goes on past zero.
    for (double v = 4800.5; v > -3; v -= 0.25) velocities.push_back(v);
    // Just above, on and just below each threshold, in the order of the bands. The last triple
    // ends at -0.5, where no band holds.
    for (const ExpectedBand& band : bands)
        for (double v : {band.thresholdFps + 0.5, band.thresholdFps, band.thresholdFps - 0.5})
            velocities.push_back(v);
    // A fixed seed gives the same jumps in every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int jump = 0; jump < 2000; ++jump) {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined and part of the generator.
        // The first step takes 12345 to 87628868.
        seed = seed * 1664525u + 1013904223u;
        // The range is -50 to 5949, so some jumps fall at or below zero. The first seed leaves
        // 4868 after the division by 6000 and gives 4818.
        velocities.push_back(static_cast<double>(seed % 6000u) - 50.0);
        // A random whole number rarely hits a threshold, so every seventh jump, starting with the
        // first, is followed by one of them exactly.
        if (jump % 7 == 0) velocities.push_back(bands[seed % bands.size()].thresholdFps);
    }
    const double infinity = std::numeric_limits<double>::infinity();
    // Infinity is above every threshold, NaN compares false with each of them, and minus infinity
    // is below them all. Ordinary velocities follow these, so a lookup that lost its place on such
    // a value would show it on the next one.
    for (double v : {10.0, 2.0, infinity, 1000.0, std::nan(""), 1000.0, -infinity, 3000.0})
        velocities.push_back(v);
    return velocities;
}

TEST(DragLookup, ARunsLookupsFromTheLastBandFindWhatAScanFromTheFastestFinds) {
    for (const ModelBands& model : builtInModels) {
        ShotState state;
        state.dragModel = model.dragModel;
        // The law is resolved once per model and then serves the whole sweep; only the velocity
        // and the carried band change from lookup to lookup.
        const DragLaw law = resolveDragLaw(state);
        // Otherwise every lookup would scan from the fastest and the comparison show nothing.
        ASSERT_TRUE(law.thresholdsFalling) << model.dragModel;
        expectSameBandsAsFromTheFastest(law, state, sweepVelocities(model.bands));
    }
}

// Bands out of order give no such shortcut: each lookup still finds the first band below.
TEST(DragLookup, ThresholdsThatRiseAgainAreScannedFromTheFastest) {
    // Each band's coefficients equal its position, so a result names the band it came from. The
    // third band can never be found: whatever is above 1500 is above 1000 too, and the second band
    // comes first.
    const DragBand bands[] = {{2000, 1, 1}, {1000, 2, 2}, {1500, 3, 3}, {500, 4, 4}, {0, 5, 5}};
    DragLaw law{DragLaw::Source::BuiltInBands, bands};
    ShotState state;
    // The same thresholds again in the form sweepVelocities takes. It reads nothing else from a
    // band, so the coefficient texts are not used.
    const std::vector<ExpectedBand> expected{{2000, "", ""}, {1000, "", ""}, {1500, "", ""},
                                             {500, "", ""}, {0, "", ""}};
    expectSameBandsAsFromTheFastest(law, state, sweepVelocities(expected));
    std::size_t lastBand = 0;
    double dragA = 0, dragM = 0;
    // Two falling velocities with the band carried between them. Both 1200 and 1100 are below 2000
    // and above 1000, so the second lookup has to give the second band again.
    ASSERT_TRUE(lookupDragBand(law, state, 1200, lastBand, dragA, dragM));
    ASSERT_TRUE(lookupDragBand(law, state, 1100, lastBand, dragA, dragM));
    EXPECT_EQ(dragA, 2);
}

// A different case, a trailing blank, a mere beginning of a name and an empty name all count as
// unknown models. The velocity 2000 has a band in every table above, so only the name can be the
// reason for finding none.
TEST(DragLookup, ModelNamesAreComparedExactly) {
    for (const char* dragModel : {"g1", "G1 ", "Vacuum", "SIERRA", "G", "", "british"}) {
        expectNoBand(dragModel, 2000);
    }
}

}  // namespace
}  // namespace ballistics
