/*
 * Plays scripted replies through the air questions and checks the exact transcript, the fields
 * left in the shot state and the stage that follows. A test fills a ShotState, hands it to
 * runStage with an entry function and the reply lines, and compares what comes back. The state is
 * changed in place, so stored answers and fields set beforehand decide which questions appear and
 * what their brackets offer. The full entry begins with the standard-conditions question, while
 * enterAirValues goes straight to the altitude. The density ratio ties the air to the coefficient:
 * the modified coefficient is the standard one divided by it.
 */
#include "EntryTestSupport.h"
#include "entry/Entry.h"

namespace ballistics {
namespace {

// The air as the wind entry leaves it on a full entry: the model's standard.
ShotState stateWithStandardAir(double ingallsAtmosphere) {
    ShotState state;
    state.ingallsAtmosphere = ingallsAtmosphere;
    // The flag moves both values together: 0 gives 59 F and 29.53 inHg, 1 gives 60 F and 30 inHg.
    // A test that compares these fields exactly repeats the same expressions, so both sides round
    // alike.
    state.temperatureF = 59 + ingallsAtmosphere;
    state.pressureInHg = 29.53 + 0.47 * ingallsAtmosphere;
    state.bcStandard = 0.4;
    state.bcModified = 0.4;
    return state;
}

// The first output line that begins with the prefix, without its line end.
std::string lineStartingWith(const std::string& output, const std::string& prefix) {
    // The prefix has to begin a line, so it is looked for at the start of the output and otherwise
    // right after a line end; the same words inside a line do not match.
    std::size_t at = output.rfind(prefix, 0) == 0 ? 0 : output.find("\n" + prefix);
    // An empty result makes the caller's comparison fail with a readable message, where substr at
    // npos would throw.
    if (at == std::string::npos) return "";
    if (at != 0) ++at;
    // On a last line without a line end, find gives npos and substr cuts the oversized length at
    // the end of the text.
    return output.substr(at, output.find('\n', at) - at);
}

// An empty reply takes the stored "Y". The ratio goes back from 0.8 to 1, but the altitude and the
// modified coefficient of 0.45 stay as they were, so this path does not recompute the coefficient.
TEST(AtmosphereEntry, EmptyReplyKeepsStandardConditions) {
    ShotState state = stateWithStandardAir(0);
    state.densityRatio = 0.8;
    state.altitudeFt = 1200;
    state.bcModified = 0.45;
    const StageRun run = runStage(enterAtmosphereFull, state, "\n");
    EXPECT_EQ(run.output, "STANDARD METRO CONDITIONS (Y/N) ? [ Y ] ? \n");
    EXPECT_EQ(run.next, Stage::MaxRange);
    EXPECT_EQ(state.densityRatio, 1);
    EXPECT_EQ(state.altitudeFt, 1200);
    EXPECT_EQ(state.bcModified, 0.45);
    EXPECT_EQ(answer(state, Answer::standardMetro), "Y");
}

// Typing anything, even the "Y" already on offer, clears the altitude, unlike an empty reply. The
// answer is stored as typed, and "n " with its trailing space does not count as a no: no altitude
// question follows.
TEST(AtmosphereEntry, AnyTypedAnswerStartsAtSeaLevel) {
    for (const char* typed : {"X", "Y", "NO", "n "}) {
        ShotState state = stateWithStandardAir(0);
        state.altitudeFt = 1200;
        const StageRun run =
            runStage(enterAtmosphereFull, state, std::string(typed) + "\n");
        EXPECT_EQ(run.output, std::string("STANDARD METRO CONDITIONS (Y/N) ? [ Y ] ? ") +
                                  typed + "\n");
        EXPECT_EQ(state.altitudeFt, 0) << typed;
        EXPECT_EQ(answer(state, Answer::standardMetro), typed);
        EXPECT_EQ(state.densityRatio, 1);
    }
}

TEST(AtmosphereEntry, StandardConditionsInCoefficientModeSkipTheMaxRange) {
    ShotState state = stateWithStandardAir(0);
    state.bcCalcMode = 1;
    EXPECT_EQ(runStage(enterAtmosphereFull, state, "\n").next, Stage::RangeScale);
}

// The brackets offer the stored 59 F and 29.53 inHg, not the standard values for 5000 ft printed
// just above them. The coefficient follows from the ratio: 0.4 / 0.81547 = 0.49052, printed with
// three decimals as .491.
TEST(AtmosphereEntry, NonStandardAirAtFiveThousandFeet) {
    ShotState state = stateWithStandardAir(0);
    const StageRun run = runStage(enterAtmosphereFull, state, "n\n5000\n80\n25\n");
    EXPECT_EQ(run.output,
              "STANDARD METRO CONDITIONS (Y/N) ? [ Y ] ? n\n"
              "ALTITUDE (FEET) = [ 0 ] ? 5000\n"
              "STANDARD TEMPERATURE =  41.2  DEG. F\n"
              "TEMPERATURE (DEG. F) = [ 59 ] ? 80\n"
              "STANDARD PRESSURE =  24.52  INCHES MERCURY\n"
              "PRESSURE (INCHES MERCURY) = [ 29.53 ] ? 25\n"
              "\n"
              "B.C.=   .400\n"
              "MODIFIED B.C.=   .491\n"
              "\n");
    EXPECT_EQ(run.next, Stage::MaxRange);
    EXPECT_NEAR(state.altPressureFactor, 0.83214, 0.000005);
    EXPECT_NEAR(state.densityRatio, 0.81547, 0.000005);
    EXPECT_NEAR(state.bcModified, 0.49052, 0.000005);
    EXPECT_EQ(state.bcStandard, 0.4);
    EXPECT_EQ(answer(state, Answer::standardMetro), "n");
}

// At sea level with standard pressure just the absolute temperatures matter: 90 F gives (59 +
// 459.67) / (90 + 459.67) = 0.94360. With the flag at 1 the reference is 60 F and 30 inHg, so 59 F
// and 29.53 inHg give 29.53 / 30 x 519.67 / 518.67 = 0.98623.
TEST(AtmosphereEntry, DensityRatioOfEnteredAir) {
    const struct {
        double ingallsAtmosphere;
        const char* replies;
        const char* temperatureLine;
        const char* pressureLine;
        double densityRatio;
        double bcModified;
    } cases[] = {
        {0, "N\n0\n90\n29.53\n",
         "STANDARD TEMPERATURE =  59  DEG. F", "STANDARD PRESSURE =  29.53  INCHES MERCURY",
         0.94360, 0.42391},
        {1, "N\n0\n59\n29.53\n",
         "STANDARD TEMPERATURE =  60  DEG. F", "STANDARD PRESSURE =  30  INCHES MERCURY",
         0.98623, 0.4 / 0.98623},
        {0, "n\n5000\n80\n25\n",
         "STANDARD TEMPERATURE =  41.2  DEG. F", "STANDARD PRESSURE =  24.52  INCHES MERCURY",
         0.81547, 0.49052},
    };
    for (const auto& c : cases) {
        ShotState state = stateWithStandardAir(c.ingallsAtmosphere);
        const StageRun run = runStage(enterAtmosphereFull, state, c.replies);
        EXPECT_EQ(lineStartingWith(run.output, "STANDARD TEMPERATURE = "), c.temperatureLine)
            << c.replies;
        EXPECT_EQ(lineStartingWith(run.output, "STANDARD PRESSURE = "), c.pressureLine)
            << c.replies;
        EXPECT_NEAR(state.densityRatio, c.densityRatio, 0.000005) << c.replies;
        EXPECT_NEAR(state.bcModified, c.bcModified, 0.000005) << c.replies;
    }
}

// The typed "N" sends the entry through the formulas even though the air stays standard, so the
// ratio is compared within a tolerance and not as an exact 1.
TEST(AtmosphereEntry, StandardValuesTypedGiveARatioOfOne) {
    for (double ingalls : {0.0, 1.0}) {
        ShotState state = stateWithStandardAir(ingalls);
        const StageRun run = runStage(enterAtmosphereFull, state, "N\n\n\n\n");
        EXPECT_NEAR(state.densityRatio, 1, 1e-7) << ingalls;
        EXPECT_NE(run.output.find("B.C.=   .400\nMODIFIED B.C.=   .400\n\n"), std::string::npos);
    }
}

// An empty reply accepts the stored "N" and enters the questions without clearing the altitude, so
// 5000 is still on offer. A typed "N" would have set it to 0 first.
TEST(AtmosphereEntry, StoredNoAnswerOffersTheEarlierAltitude) {
    ShotState state = stateWithStandardAir(0);
    answer(state, Answer::standardMetro) = "N";
    state.altitudeFt = 5000;
    const StageRun run = runStage(enterAtmosphereFull, state, "\n\n\n\n");
    EXPECT_EQ(run.output.rfind("STANDARD METRO CONDITIONS (Y/N) ? [ N ] ? \n"
                               "ALTITUDE (FEET) = [ 5000 ] ? \n"
                               "STANDARD TEMPERATURE =  41.2  DEG. F\n",
                               0),
              0u);
    EXPECT_EQ(state.altitudeFt, 5000);
}

// The replies are used for the ratio and then dropped: temperature, pressure and altitude keep
// their earlier values, although 80, 25 and 5000 were typed. The modified coefficient is still
// updated, but its two result lines are not printed.
TEST(AtmosphereEntry, CoefficientModeKeepsOnlyTheDensityRatio) {
    for (double ingalls : {0.0, 1.0}) {
        ShotState state = stateWithStandardAir(ingalls);
        state.bcCalcMode = 1;
        const StageRun run = runStage(enterAtmosphereFull, state, "n\n5000\n80\n25\n");
        // After the pressure question only the empty line.
        const std::string pressureQuestion = "PRESSURE (INCHES MERCURY) = ";
        const std::size_t at = run.output.find(pressureQuestion);
        ASSERT_NE(at, std::string::npos);
        // Comparing the rest of the output up to its end proves that nothing but the empty line
        // follows the reply.
        EXPECT_EQ(run.output.substr(at),
                  pressureQuestion + "[ " + (ingalls == 0 ? "29.53" : "30") + " ] ? 25\n\n");
        EXPECT_EQ(run.next, Stage::RangeScale);
        EXPECT_EQ(state.temperatureF, 59 + ingalls);
        EXPECT_EQ(state.pressureInHg, 29.53 + 0.47 * ingalls);
        EXPECT_EQ(state.altitudeFt, 0);
        EXPECT_LT(state.densityRatio, 0.9);
        EXPECT_DOUBLE_EQ(state.bcModified, 0.4 / state.densityRatio);
    }
}

// Rounding applies to the brackets alone, halves going up: 1234.5 shows as 1235 and 71.25 as 71.3.
// Empty replies keep the full values, and the ratio is computed from those. The ratio of 0.5 set
// beforehand must be replaced; 1 / 0.977672 then prints as 1.023.
TEST(AtmosphereEntry, ACommandStartsAtTheAltitudeWithRoundedDefaults) {
    ShotState state;
    answer(state, Answer::standardMetro) = "Y";
    state.densityRatio = 0.5;
    state.altitudeFt = 1234.5;
    state.temperatureF = 71.25;
    state.pressureInHg = 29.536;
    const StageRun run = runStage(enterAirValues, state, "\n\n\n");
    // Reviewed values: standard air at 1234.5 ft is 54.5978 F and 28.2248 inHg, and the ratio
    // 0.977672 was worked out from the same formulas by hand, apart from this code.
    EXPECT_EQ(run.output,
              "ALTITUDE (FEET) = [ 1235 ] ? \n"
              "STANDARD TEMPERATURE =  54.6  DEG. F\n"
              "TEMPERATURE (DEG. F) = [ 71.3 ] ? \n"
              "STANDARD PRESSURE =  28.22  INCHES MERCURY\n"
              "PRESSURE (INCHES MERCURY) = [ 29.54 ] ? \n"
              "\n"
              "B.C.=  1.000\n"
              "MODIFIED B.C.=  1.023\n"
              "\n");
    EXPECT_EQ(state.altitudeFt, 1234.5);
    EXPECT_EQ(state.temperatureF, 71.25);
    EXPECT_EQ(state.pressureInHg, 29.536);
    EXPECT_NEAR(state.densityRatio, 0.977672, 0.0000005);
    EXPECT_EQ(run.next, Stage::MaxRange);
}

// With no pressure the ratio is 0, and dividing the coefficient by it fails. At -459.67 F the
// absolute temperature is 0, which is a divisor in the ratio itself. The error must carry number
// 11 and a place from 300 to 399.
TEST(AtmosphereEntry, ZeroDivisorsEndWithDivisionByZero) {
    const char* const cases[] = {
        "N\n0\n59\n0\n",      // pressure 0 makes the density ratio 0
        "N\n0\n-459.67\n\n",  // absolute zero
    };
    for (const char* replies : cases) {
        ShotState state = stateWithStandardAir(0);
        expectEntryFatal(
            fatalErrorOf([&] { runStage(enterAtmosphereFull, state, replies); }), 11);
    }
}

}  // namespace
}  // namespace ballistics
