/*
 * Drives the cartridge questions with scripted replies and checks the transcript, the stored
 * fields and the next stage. Name, diameter and weight come first, then the calculate answer
 * splits the path: "Y" or "y" ends the dialogue in coefficient mode, while another answer leads to
 * the coefficient question. A coefficient of 0 or a text there opens a third path, where the form
 * factor and the bullet's size give the coefficient. Several tests run the stage twice on one
 * state, because what the first pass stores is what the second one offers.
 */
#include "EntryTestSupport.h"
#include "entry/Entry.h"

namespace ballistics {
namespace {

// The first three questions as they look when each is answered with an empty line. The brackets
// hold the start values of a fresh ShotState, so the text fits runs that leave those three fields
// alone.
constexpr const char* cartridgeQuestions =
    "CARTRIDGE NAME = [ 30-06 ] ? \n"
    "BULLET DIAMETER (INCHES) = [ .308 ] ? \n"
    "BULLET WEIGHT (GRAINS) = [ 150 ] ? \n";

// Printed before the form factor question, and once even when that question is repeated.
constexpr const char* formFactorHints =
    "\n"
    "G1: Boattail Spitz .4-.5, Spitz .5-.6, SoftPoint .6-.8, Rnd Nose .9-1.1\n"
    "G1: Flat Nose 1.1, SemiWadCutter 1.2-1.4, Rnd Ball 1.8-2.0, WadCutter 2.6-4.0\n"
    "GS+: Rnd Ball 1.0\n";

// The weight in pounds is derived from the grains: 150 / 7000 = 0.0214286. The three coefficient
// fields end up equal here, since no correction for the air has been made yet.
TEST(CartridgeEntry, DefaultsKeepTheStartCartridge) {
    ShotState state;
    const StageRun run = runStage(enterCartridge, state, "\n\n\n\n\n");
    EXPECT_EQ(run.output, std::string(cartridgeQuestions) +
                              "CALCULATE BALLISTIC COEFFICIENT (Y/N) [ N ] ? \n"
                              "  (IF B.C. IS UNKNOWN INPUT 0)\n"
                              "BALLISTIC COEFFICIENT = [ .4 ] ? \n");
    EXPECT_EQ(run.next, Stage::AtmosphereFull);
    EXPECT_EQ(state.cartridgeName, "30-06");
    EXPECT_NEAR(state.bulletWeightLb, 0.0214286, 0.0000001);
    EXPECT_EQ(state.bcModified, 0.4);
    EXPECT_EQ(state.bcStandard, 0.4);
    EXPECT_EQ(state.bcEntered, 0.4);
    EXPECT_EQ(state.bcCalcMode, 0);
}

TEST(CartridgeEntry, RepliesReplaceTheFields) {
    ShotState state;
    // The quotes keep the comma inside the name; without them it could not be told from a
    // separator between replies.
    runStage(enterCartridge, state, "\"30-06, IMPROVED\"\n.3086\n180\nN\n.45\n");
    EXPECT_EQ(state.cartridgeName, "30-06, IMPROVED");
    EXPECT_EQ(state.bulletDiameterIn, 0.3086);
    EXPECT_EQ(state.bulletWeightGr, 180);
    EXPECT_DOUBLE_EQ(state.bulletWeightLb, 180.0 / 7000);
    EXPECT_EQ(state.bcEntered, 0.45);
    EXPECT_EQ(state.bcStandard, 0.45);

    // The next pass offers the diameter rounded to three decimals, the coefficient entered and
    // the name with its comma; the fields keep their full values.
    const StageRun again = runStage(enterCartridge, state, "\n\n\n\n\n");
    EXPECT_EQ(again.output,
              "CARTRIDGE NAME = [ 30-06, IMPROVED ] ? \n"
              "BULLET DIAMETER (INCHES) = [ .309 ] ? \n"
              "BULLET WEIGHT (GRAINS) = [ 180 ] ? \n"
              "CALCULATE BALLISTIC COEFFICIENT (Y/N) [ N ] ? \n"
              "  (IF B.C. IS UNKNOWN INPUT 0)\n"
              "BALLISTIC COEFFICIENT = [ .45 ] ? \n");
    EXPECT_EQ(state.bulletDiameterIn, 0.3086);
}

// Offering the corrected value would apply the air correction again on the next run, so the
// bracket comes from bcEntered. Accepting it also puts bcModified back from 0.61 to 0.5.
TEST(CartridgeEntry, CoefficientOfferedIsTheLastEnteredNotTheCorrectedOne) {
    ShotState state;
    state.bcEntered = 0.5;
    state.bcModified = 0.61;  // corrected for the air of the last run
    const StageRun run = runStage(enterCartridge, state, "\n\n\n\n\n");
    EXPECT_NE(run.output.find("BALLISTIC COEFFICIENT = [ .5 ] ? \n"), std::string::npos);
    EXPECT_EQ(state.bcModified, 0.5);
}

// The coefficient is the weight in pounds over the squared diameter, divided by the form factor:
// 0.0214286 / 0.094864 / 0.6 = 0.37648. A form factor of 0 cannot be used as divisor, so the
// question comes again, now offering the 0 just stored.
TEST(CartridgeEntry, UnknownCoefficientComesFromTheFormFactor) {
    ShotState state;
    const StageRun run = runStage(enterCartridge, state, "\n\n\n\n0\n0\n0.6\n");
    EXPECT_EQ(run.output, std::string(cartridgeQuestions) +
                              "CALCULATE BALLISTIC COEFFICIENT (Y/N) [ N ] ? \n"
                              "  (IF B.C. IS UNKNOWN INPUT 0)\n"
                              "BALLISTIC COEFFICIENT = [ .4 ] ? 0\n" +
                              formFactorHints +
                              "FORM FACTOR = [ .6 ] ? 0\n"
                              "FORM FACTOR = [ 0 ] ? 0.6\n");
    EXPECT_EQ(run.next, Stage::AtmosphereFull);
    EXPECT_NEAR(state.bcModified, 0.37648, 0.000005);
    EXPECT_EQ(state.bcStandard, state.bcModified);
    EXPECT_EQ(state.bcEntered, state.bcModified);
    EXPECT_EQ(state.formFactor, 0.6);

    // The computed coefficient was also stored as the entered one, so the next pass offers it,
    // rounded to .376.
    const StageRun again = runStage(enterCartridge, state, "\n\n\n\n\n");
    EXPECT_NE(again.output.find("BALLISTIC COEFFICIENT = [ .376 ] ? \n"), std::string::npos);
}

// The text reads as 0 and leads to the form factor. The bracket shows 1.257, but the empty reply
// keeps 1.2567, and the tight tolerance would expose a division by the rounded value.
TEST(CartridgeEntry, ATextCoefficientCountsAsUnknown) {
    ShotState state;
    state.formFactor = 1.2567;
    const StageRun run = runStage(enterCartridge, state, "\n\n\n\nabc\n\n");
    EXPECT_NE(run.output.find(std::string(formFactorHints) + "FORM FACTOR = [ 1.257 ] ? \n"),
              std::string::npos);
    EXPECT_NEAR(state.bcModified, (150.0 / 7000 / (0.308 * 0.308)) / 1.2567, 1e-12);
}

// The three coefficients and the form factor start with different values, so a copy from one to
// another would be noticed. All of them must pass through this branch unchanged.
TEST(CartridgeEntry, CalculateAnswerYSkipsTheCoefficient) {
    for (const char* typed : {"Y", "y"}) {
        ShotState state;
        state.bcModified = 0.33;
        state.bcEntered = 0.35;
        state.bcStandard = 0.34;
        state.formFactor = 0.9;
        const StageRun run =
            runStage(enterCartridge, state, std::string("\n\n\n") + typed + "\n");
        EXPECT_EQ(run.output, std::string(cartridgeQuestions) +
                                  "CALCULATE BALLISTIC COEFFICIENT (Y/N) [ N ] ? " + typed +
                                  "\n");
        EXPECT_EQ(run.next, Stage::AtmosphereFull);
        EXPECT_EQ(state.bcCalcMode, 1);
        EXPECT_EQ(state.bcModified, 0.33);
        EXPECT_EQ(state.bcEntered, 0.35);
        EXPECT_EQ(state.bcStandard, 0.34);
        EXPECT_EQ(state.formFactor, 0.9);
    }
}

// The answer is compared whole, so a longer word or a trailing space means no. Mode 1 and a stored
// "Y" are set beforehand to show that the typed answer clears the mode again and replaces the
// stored text.
TEST(CartridgeEntry, OnlyExactYChoosesCoefficientMode) {
    for (const char* typed : {"YES", "yes", "Y ", "N"}) {
        ShotState state;
        state.bcCalcMode = 1;
        answer(state, Answer::calculateCoefficient) = "Y";
        const StageRun run =
            runStage(enterCartridge, state, std::string("\n\n\n") + typed + "\n\n");
        EXPECT_EQ(state.bcCalcMode, 0) << typed;
        EXPECT_EQ(answer(state, Answer::calculateCoefficient), typed);
        EXPECT_NE(run.output.find("BALLISTIC COEFFICIENT = "), std::string::npos) << typed;
    }
}

// The lower-case answer is shown as stored, and accepting it with an empty line chooses
// coefficient mode just as typing it would.
TEST(CartridgeEntry, StoredCalculateAnswerIsShownAndKept) {
    ShotState state;
    answer(state, Answer::calculateCoefficient) = "y";
    const StageRun run = runStage(enterCartridge, state, "\n\n\n\n");
    EXPECT_NE(run.output.find("CALCULATE BALLISTIC COEFFICIENT (Y/N) [ y ] ? \n"),
              std::string::npos);
    EXPECT_EQ(state.bcCalcMode, 1);
}

// The form factor path divides by the squared diameter, so a diameter of 0 fails there and not
// when it is entered. The fifth reply, 0, is what leads to that path.
TEST(CartridgeEntry, ZeroDiameterOnTheFormFactorPathIsADivisionByZero) {
    ShotState state;
    expectEntryFatal(
        fatalErrorOf([&] { runStage(enterCartridge, state, "\n0\n\n\n0\n0.6\n"); }), 11);
}

// A coefficient given directly needs no division by the diameter, so the same 0 passes.
TEST(CartridgeEntry, ZeroDiameterWithAKnownCoefficientIsTaken) {
    ShotState state;
    EXPECT_EQ(runStage(enterCartridge, state, "\n0\n\n\n\n").next, Stage::AtmosphereFull);
    EXPECT_EQ(state.bcModified, 0.4);
}

}  // namespace
}  // namespace ballistics
