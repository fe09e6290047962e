#include "calculators/CalculatorPlace.h"
#include "calculators/Calculators.h"
#include "calculators/LeadBall.h"
#include "console/Checked.h"

#include <cmath>
#include <string_view>

namespace ballistics {

namespace {

// Steel over lead density.
constexpr double steelToLead = 7.9 / 11.4;

double hundredths(double value, CalculatorPlace place) {
    return std::floor(checked(value * 100, place) + 0.5) / 100;
}

double wholeGrains(double value, CalculatorPlace place) {
    return std::floor(checked(value, place) + 0.5);
}

void printBallLine(Console& console, std::string_view label, double weightGr) {
    console.printText(label);
    console.printNumber(weightGr);
    console.printText(" GRAIN");
    console.endLine();
}

// Each weight is printed as its own number item, so the dashes stand between the blanks of the
// number text.
void printBulletLine(Console& console, std::string_view label, double lightGr, double mediumGr,
                     double heavyGr) {
    console.printText(label);
    console.printNumber(lightGr);
    console.printText("-");
    console.printNumber(mediumGr);
    console.printText("-");
    console.printNumber(heavyGr);
    console.printText(" GRAIN)");
    console.endLine();
}

}  // namespace

Stage runBulletWeightCalculator(ShotState& state, Console& console) {
    const double leadBallGr = leadBallWeightGr(state.bulletDiameterIn);
    console.endLine();
    console.printText("  DIAMETER =");
    console.usingField("##.### INCH", state.bulletDiameterIn);
    console.endLine();
    printBallLine(console, "  LEAD ROUND BALL WEIGHT = ",
                  hundredths(leadBallGr, CalculatorPlace::leadBallShown));
    printBallLine(console, "  STEEL ROUND BALL WEIGHT = ",
                  hundredths(steelToLead * leadBallGr, CalculatorPlace::steelBallShown));

    // Each medium and heavy weight is rounded from its own product, not from the light one.
    const double pistolBaseGr = checked(1.42 * leadBallGr, CalculatorPlace::pistolBulletBase);
    const double rifleBaseGr = checked(2.5 * leadBallGr, CalculatorPlace::rifleBulletBase);
    printBulletLine(console, "  (LGT-MED-HVY PISTOL BULLET WEIGHT = ",
                    std::floor(0.5 + pistolBaseGr),
                    wholeGrains(1.3 * pistolBaseGr, CalculatorPlace::pistolBulletMedium),
                    wholeGrains(1.7 * pistolBaseGr, CalculatorPlace::pistolBulletHeavy));
    printBulletLine(console, "  (LGT-MED-HVY RIFLE BULLET WEIGHT = ",
                    std::floor(0.5 + rifleBaseGr),
                    wholeGrains(1.4 * rifleBaseGr, CalculatorPlace::rifleBulletMedium),
                    wholeGrains(2 * rifleBaseGr, CalculatorPlace::rifleBulletHeavy));
    console.endLine();
    return Stage::Menu;
}

}  // namespace ballistics
