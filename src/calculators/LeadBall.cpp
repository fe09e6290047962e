#include "calculators/LeadBall.h"

#include "calculators/CalculatorPlace.h"
#include "console/Checked.h"

namespace ballistics {

double leadBallWeightGr(double bulletDiameterIn) {
    const double radiusCubed =
        checkedPow(bulletDiameterIn / 2, 3, CalculatorPlace::leadBallCube);
    return checked(((4 * 2867) * 3.14159) * radiusCubed / 3, CalculatorPlace::leadBallWeight);
}

}  // namespace ballistics
