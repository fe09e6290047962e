#pragma once

#include "console/Console.h"
#include "shot/ShotState.h"
#include "shot/Stage.h"

namespace ballistics {
class SessionReports;
}

namespace ballistics {

// Stage 8: summary screen, pause, column headings. Returns Stage::TrajectoryRun.
Stage printTableHeader(ShotState& state, Console& console);
// Stage 9: the trajectory run with its rows, or the coefficient search. Returns
// Stage::SightInFull after the last row or when the model has no band, Stage::Menu after a
// coefficient report.
Stage runTrajectory(ShotState& state, Console& console, SessionReports* reports = nullptr);
// Stage 10 from its heading (after a trajectory run).
Stage sightInFull(ShotState& state, Console& console, SessionReports* reports = nullptr);
// Stage 10 from "POINT BLANK HEIGHT (INCH) = " (the T command).
Stage sightInEntry(ShotState& state, Console& console, SessionReports* reports = nullptr);
// The S dialogue. Returns Stage::Menu.
Stage chooseStopIndex(ShotState& state, Console& console);

}  // namespace ballistics
