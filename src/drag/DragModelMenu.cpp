#include "console/Lines.h"
#include "console/Prompt.h"
#include "drag/Drag.h"
#include "drag/DragModels.h"

#include <array>
#include <string>
#include <string_view>

namespace ballistics {

namespace {

// The vacuum code "V" is accepted but deliberately left off the menu.
constexpr std::array<std::string_view, 4> menuLines{
    "G1, INGALLS, OR BRITISH 1909 TABLE (G/I/B) ",
    "Varnholtsen (G1-/G2-/G5-/G6-/G7-/G8-)",
    "SIERRA INGALLS (SI)",
    "SAAMI (G1+/G5+/G6+/G7+/GS+/GL+/RA4+)",
};

void printMenu(Console& console) {
    for (std::string_view line : menuLines) printLine(console, line);
}

}  // namespace

bool chooseDragModel(ShotState& state, std::string_view modelCode, const std::string& folder) {
    const DragModel* model = findModelByCode(modelCode);
    if (model == nullptr) return false;
    state.dragModel = std::string(model->name);
    state.ingallsAtmosphere = model->ingallsAtmosphere;
    if (model->source == DragLaw::Source::TableFile) loadDragTable(state, folder);
    return true;
}

Stage selectDragModel(ShotState& state, Console& console) {
    // An unknown code is kept as the remembered answer and the menu is shown again below it,
    // without clearing, until a listed code is typed.
    for (;;) {
        printMenu(console);
        std::string& code = answer(state, Answer::modelCode);
        promptWithDefault(console, "ENTER CHOICE ", code);
        if (chooseDragModel(state, code)) return Stage::WindFull;
    }
}

}  // namespace ballistics
