#pragma once

/// Reads the points of a drag function from "speed,cd" CSV text.

#include "dragfit/DragFit.h"

#include <string_view>
#include <vector>

namespace ballistics::dragfit {

// One point per line, two numbers separated by a comma; blanks around them, empty lines and
// CR LF line ends are allowed, and a first line of two names ("mach,cd") is a header. The
// points are checked for what fitBands needs: speed not below 0 and strictly increasing, Cd not
// negative and above 0 wherever the speed is, two points with a speed above 0. `sourceName`
// and `speedName` ("Mach", "velocity") make the messages of the DragFitError thrown otherwise.
std::vector<DragPoint> readDragCsv(std::string_view text, std::string_view sourceName,
                                   std::string_view speedName);

}  // namespace ballistics::dragfit
