#include "StageHarness.h"
#include "base/Fatal.h"
#include "calculators/Calculators.h"

#include <gtest/gtest.h>

#include <optional>

namespace ballistics {
namespace {

using testing::fatalErrorOf;
using testing::runStage;
using testing::StageRun;
using testing::blanks;

// The start cartridge after its first run: 150 grains at 2800 ft/s.
ShotState stateAfterFirstRun() {
    ShotState state;
    state.bulletWeightLb = state.bulletWeightGr / 7000;
    state.startVelocityFps = 2800;
    return state;
}

// The suggested charges end in column 49; their notes start in column 50.
TEST(RecoilCalculator, StartCartridgeInAnEightPoundGun) {
    ShotState state = stateAfterFirstRun();
    const StageRun run = runStage(runRecoilCalculator, state, "\n\n");
    EXPECT_EQ(run.output,
              "\n"
              "GUN WEIGHT (LB) = [ 8 ] ? \n"
              "\n"
              "  AVG BOTTLE-NECK POWDER WEIGHT =  58  GRAINS" + blanks(4) + "(TO * 1.5)\n"
              "  AVG STRAIGHT-NECK POWDER WEIGHT =  19  GRAINS" + blanks(2) + "(TO * 1.5)\n"
              "  AVG PISTOL POWDER WEIGHT =  4  GRAINS" + blanks(10) + "(FROM /2, TO * 2)\n"
              "POWDER WEIGHT (GRAINS) = [ 50 ] ? \n"
              "\n"
              "RECOIL ENERGY =  17.0 FT/LB\n"
              "RECOIL VELOCITY =  11.7 FT/SEC\n"
              "RECOIL MOMENTUM =  2.9 LB-FT/SEC\n"
              "\n");
    EXPECT_EQ(run.next, Stage::Menu);
}

TEST(RecoilCalculator, LargeBoreSuggestions) {
    ShotState state = stateAfterFirstRun();
    state.bulletDiameterIn = 0.452;
    const StageRun run = runStage(runRecoilCalculator, state, "\n\n");
    EXPECT_NE(run.output.find("\n  AVG BOTTLE-NECK POWDER WEIGHT =  185  GRAINS" + blanks(3) +
                              "(TO * 1.5)\n"
                              "  AVG STRAIGHT-NECK POWDER WEIGHT =  62  GRAINS" + blanks(2) +
                              "(TO * 1.5)\n"
                              "  AVG PISTOL POWDER WEIGHT =  12  GRAINS" + blanks(9) +
                              "(FROM /2, TO * 2)\n"),
              std::string::npos);
}

TEST(RecoilCalculator, RepliesAreKeptForTheNextUse) {
    ShotState state = stateAfterFirstRun();
    // Without powder the momentum is the bullet's alone: 2800 * 150 / 7000 = 60, which moves a
    // 10 lb gun at 6 ft/s: 10 * 6^2 / 64.348 = 5.59 foot-pounds, 10 * 6 / 32.174 = 1.86.
    const StageRun run = runStage(runRecoilCalculator, state, "10\n0\n");
    EXPECT_NE(run.output.find("\nRECOIL ENERGY =   5.6 FT/LB\n"
                              "RECOIL VELOCITY =   6.0 FT/SEC\n"
                              "RECOIL MOMENTUM =  1.9 LB-FT/SEC\n\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(state.gunWeightLb, 10);
    EXPECT_EQ(state.powderWeightGr, 0);

    const StageRun again = runStage(runRecoilCalculator, state, "\n\n");
    EXPECT_NE(again.output.find("GUN WEIGHT (LB) = [ 10 ] ? \n"), std::string::npos);
    EXPECT_NE(again.output.find("POWDER WEIGHT (GRAINS) = [ 0 ] ? \n"), std::string::npos);
}

TEST(RecoilCalculator, EnergyBeyondTheTemplateWidensTheField) {
    ShotState state = stateAfterFirstRun();
    // 93.571^2 / (0.125 * 64.348) = 1088.5 foot-pounds.
    const StageRun run = runStage(runRecoilCalculator, state, ".125\n\n");
    EXPECT_NE(run.output.find("\nRECOIL ENERGY = %1088.5 FT/LB\n"), std::string::npos);
}

TEST(RecoilCalculator, GunWeightZeroIsADivisionByZero) {
    ShotState state = stateAfterFirstRun();
    const std::optional<FatalError> error =
        fatalErrorOf([&] { runStage(runRecoilCalculator, state, "0\n\n"); });
    ASSERT_TRUE(error.has_value()) << "a gun weight of 0 must end the program";
    EXPECT_EQ(error->code, 11);
    // The energy's divisor, gun weight times twice gravity, is the first to be zero.
    EXPECT_EQ(error->place, placeNumber(Place::recoilEnergy));
}

}  // namespace
}  // namespace ballistics
