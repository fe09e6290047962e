#include "calculators/LeadBall.h"

#include "base/Checked.h"
#include "base/Place.h"

namespace ballistics {

double leadBallWeightGr(double bulletDiameterIn) {
    const double radiusCubed =
        checkedPow(bulletDiameterIn / 2, 3, Place::leadBallCube);
    return checked(((4 * 2867) * 3.14159) * radiusCubed / 3, Place::leadBallWeight);
}

}  // namespace ballistics
