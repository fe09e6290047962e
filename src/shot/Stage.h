#pragma once

namespace ballistics {

// The stages of the dialogue and the entry points inside them. Each stage function reads and
// writes ShotState through a Console and returns the stage to run next.
enum class Stage {
    NewCartridge,     // title, then drag model selection (first pass and N)
    SelectDragModel,  // model menu; loads the table file of a file-based model
    WindFull,         // standard air of the model, standard-wind question, wind, crosswind
    WindCommand,      // W: at "WIND SPEED (MPH) = ", then on to the max range
    Cartridge,        // name, diameter, weight, calculate question, coefficient or form factor
    AtmosphereFull,   // standard-metro question, then the air values when not standard
    AirValues,        // A: at "ALTITUDE (FEET) = "
    MaxRange,         // M (and W after the wind): at "MAX RANGE (YARDS) = "
    RangeScale,       // coefficient mode after the air: range scale without the max-range question
    VelocityCommand,  // V: "MUZZLE VELOCITY (FPS) = " whatever the mode
    TableHeader,      // summary screen, pause, column headings
    TrajectoryRun,    // integrator with rows, or the coefficient search
    SightInFull,      // after a trajectory run: heading, notes, point-blank height back to 3
    SightInEntry,     // T: at "POINT BLANK HEIGHT (INCH) = "
    Menu,             // command menu
    StopIndex,        // S dialogue
    Recoil,           // R dialogue
    BulletWeight,     // B dialogue
    End,              // E: the program ends
};

}  // namespace ballistics
