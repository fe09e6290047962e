#pragma once

namespace ballistics {

// Weight in grains of a lead round ball of the given diameter, lead taken at 2867 grains per
// cubic inch and pi as 3.14159.
double leadBallWeightGr(double bulletDiameterIn);

}  // namespace ballistics
