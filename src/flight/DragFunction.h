#pragma once

#include "drag/Drag.h"
#include "shot/ShotState.h"

#include <cstddef>
#include <optional>

namespace ballistics {

// The drag law a flight reads: the retardation of a bullet of coefficient 1 in the model's own
// standard air, A x v^M, or nothing where the model has no band for the velocity. The flight
// itself scales it to the air of the shot and the bullet's coefficient, so a test can hand in a
// law of exactly zero.
class DragFunction {
public:
    virtual ~DragFunction() = default;
    virtual std::optional<double> retardationFps2(double standardAirSpeedFps) const = 0;
};

// The law of the model a ShotState has chosen: its built-in bands or its loaded drag table file,
// by the same band lookup as the dialogue. Refers to the state, which must outlive it and keep
// its model and table. One flight at a time: it remembers the band of the last lookup.
class BandDrag final : public DragFunction {
public:
    explicit BandDrag(const ShotState& state);
    std::optional<double> retardationFps2(double standardAirSpeedFps) const override;

private:
    const ShotState& state_;
    DragLaw law_;
    mutable std::size_t lastBand_ = 0;
};

}  // namespace ballistics
