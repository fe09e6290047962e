#include "base/Checked.h"
#include "base/Place.h"
#include "calculators/Calculators.h"
#include "calculators/LeadBall.h"

#include <cmath>
#include <string_view>

namespace ballistics {

namespace {

// Steel over lead density.
constexpr double steelToLead = 7.9 / 11.4;

double hundredths(double value, Place place) {
    return std::floor(checked(value * 100, place) + 0.5) / 100;
}

double wholeGrains(double value, Place place) {
    return std::floor(checked(value, place) + 0.5);
}

// Each weight is worked out once the text before it stands.
template <class WeightOf>
void printBallLine(Console& console, std::string_view label, WeightOf weightOf) {
    console.printText(label);
    console.printNumber(weightOf());
    console.printText(" GRAIN");
    console.endLine();
}

// Each weight is printed as its own number item, so the dashes stand between the blanks of the
// number text.
template <class LightOf, class MediumOf, class HeavyOf>
void printBulletLine(Console& console, std::string_view label, LightOf lightOf,
                     MediumOf mediumOf, HeavyOf heavyOf) {
    console.printText(label);
    console.printNumber(lightOf());
    console.printText("-");
    console.printNumber(mediumOf());
    console.printText("-");
    console.printNumber(heavyOf());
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
                  [&] { return hundredths(leadBallGr, Place::leadBallShown); });
    printBallLine(console, "  STEEL ROUND BALL WEIGHT = ", [&] {
        return hundredths(steelToLead * leadBallGr, Place::steelBallShown);
    });

    // Each medium and heavy weight is rounded from its own product, not from the light one.
    const double pistolBaseGr = checked(1.42 * leadBallGr, Place::pistolBulletBase);
    const double rifleBaseGr = checked(2.5 * leadBallGr, Place::rifleBulletBase);
    printBulletLine(
        console, "  (LGT-MED-HVY PISTOL BULLET WEIGHT = ",
        [&] { return std::floor(0.5 + pistolBaseGr); },
        [&] { return wholeGrains(1.3 * pistolBaseGr, Place::pistolBulletMedium); },
        [&] { return wholeGrains(1.7 * pistolBaseGr, Place::pistolBulletHeavy); });
    printBulletLine(
        console, "  (LGT-MED-HVY RIFLE BULLET WEIGHT = ",
        [&] { return std::floor(0.5 + rifleBaseGr); },
        [&] { return wholeGrains(1.4 * rifleBaseGr, Place::rifleBulletMedium); },
        [&] { return wholeGrains(2 * rifleBaseGr, Place::rifleBulletHeavy); });
    console.endLine();
    return Stage::Menu;
}

}  // namespace ballistics
