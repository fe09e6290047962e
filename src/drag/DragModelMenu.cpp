#include "console/Prompt.h"
#include "drag/Drag.h"
#include "drag/TableFileModels.h"

#include <array>
#include <string_view>

namespace ballistics {

namespace {

// A model code is accepted only in these two spellings, whole and exact.
struct ModelCode {
    std::string_view upperCode;
    std::string_view lowerCode;
    std::string_view dragModel;
    double ingallsAtmosphere;
};

constexpr std::array<ModelCode, 18> modelCodes{{
    {"G", "g", "G1", 0},
    {"I", "i", "INGALLS", 1},
    {"V", "v", "VACUUM", 0},
    {"B", "b", "BRITISH", 0},
    {"G1-", "g1-", "G1-", 0},
    {"G2-", "g2-", "G2-", 0},
    {"G5-", "g5-", "G5-", 0},
    {"G6-", "g6-", "G6-", 0},
    {"G7-", "g7-", "G7-", 0},
    {"G8-", "g8-", "G8-", 0},
    {"SI", "si", "SIERRA INGALLS", 1},
    {"G1+", "g1+", "G1+", 0},
    {"G5+", "g5+", "G5+", 0},
    {"G6+", "g6+", "G6+", 0},
    {"G7+", "g7+", "G7+", 0},
    {"GS+", "gs+", "GS+", 0},
    {"GL+", "gl+", "GL+", 0},
    {"RA4+", "ra4+", "RA4+", 0},
}};

// The vacuum code "V" is accepted but deliberately left off the menu.
constexpr std::array<std::string_view, 4> menuLines{
    "G1, INGALLS, OR BRITISH 1909 TABLE (G/I/B) ",
    "Varnholtsen (G1-/G2-/G5-/G6-/G7-/G8-)",
    "SIERRA INGALLS (SI)",
    "SAAMI (G1+/G5+/G6+/G7+/GS+/GL+/RA4+)",
};

const ModelCode* findModelCode(std::string_view reply) {
    for (const ModelCode& code : modelCodes) {
        if (reply == code.upperCode || reply == code.lowerCode) return &code;
    }
    return nullptr;
}

void printMenu(Console& console) {
    for (std::string_view line : menuLines) {
        console.printText(line);
        console.endLine();
    }
}

}  // namespace

Stage selectDragModel(ShotState& state, Console& console) {
    // An unknown code is kept as the remembered answer and the menu is shown again below it,
    // without clearing, until a listed code is typed.
    for (;;) {
        printMenu(console);
        promptWithDefault(console, "ENTER CHOICE ", state.answers[0]);
        const ModelCode* code = findModelCode(state.answers[0]);
        if (code == nullptr) continue;
        state.dragModel = std::string(code->dragModel);
        state.ingallsAtmosphere = code->ingallsAtmosphere;
        if (isTableFileModel(state.dragModel)) loadDragTable(state);
        return Stage::WindFull;
    }
}

}  // namespace ballistics
