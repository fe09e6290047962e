/*
 * Runs the drag model menu over scripted replies and compares the whole screen text, the stored
 * answer and the model fields of the shot state. The fixture's select() hands the replies to
 * selectDragModel and keeps the screen text even when the call throws. The shot state belongs to
 * the fixture, so a second select() in one test starts from what the first one stored. Codes
 * ending in + read a .DAT file from the working directory, so tests write that file before
 * choosing them, or leave it out to provoke the fatal error.
 */
#include "base/Fatal.h"
#include "drag/Drag.h"

#include "DragTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace ballistics {
namespace {

// Compared byte for byte, including the blank before the first line end.
const std::string menu =
    "G1, INGALLS, OR BRITISH 1909 TABLE (G/I/B) \n"
    "Varnholtsen (G1-/G2-/G5-/G6-/G7-/G8-)\n"
    "SIERRA INGALLS (SI)\n"
    "SAAMI (G1+/G5+/G6+/G7+/GS+/GL+/RA4+)\n";

// One model selection over scripted reply lines; the output is what the screen shows, replies
// echoed.
class DragModelMenu : public InTemporaryDirectory {
protected:
    ShotState state;
    std::string output;

    Stage select(const std::string& replies) {
        testing::ScriptedConsole io(replies);
        Stage next = Stage::End;
        try {
            next = selectDragModel(state, io.console());
        } catch (...) {
            // The console is gone once the exception leaves this function, so its text is saved
            // first for tests that check the screen after a failure.
            output = io.output();
            throw;
        }
        output = io.output();
        return next;
    }
};

TEST_F(DragModelMenu, FirstPassEmptyReplyKeepsG) {
    EXPECT_EQ(select("\n"), Stage::WindFull);
    EXPECT_EQ(output, menu + "ENTER CHOICE [ G ] ? \n");
    EXPECT_EQ(answer(state, Answer::modelCode), "G");
    EXPECT_EQ(state.dragModel, "G1");
    EXPECT_EQ(state.ingallsAtmosphere, 0);
}

TEST_F(DragModelMenu, SierraIngallsIsRememberedForTheNextCartridge) {
    EXPECT_EQ(select("si\n"), Stage::WindFull);
    EXPECT_EQ(output, menu + "ENTER CHOICE [ G ] ? si\n");
    EXPECT_EQ(state.dragModel, "SIERRA INGALLS");
    EXPECT_EQ(state.ingallsAtmosphere, 1);

    // Only the results are reset, not the stored answer, so the second pass can restore them only
    // through the remembered code si.
    state.dragModel = "G1";
    state.ingallsAtmosphere = 0;
    EXPECT_EQ(select("\n"), Stage::WindFull);
    EXPECT_EQ(output, menu + "ENTER CHOICE [ si ] ? \n");
    EXPECT_EQ(state.dragModel, "SIERRA INGALLS");
    EXPECT_EQ(state.ingallsAtmosphere, 1);
}

// An unknown code is stored and offered again; the menu repeats below it, without clearing.
TEST_F(DragModelMenu, UnknownCodesRepeatTheMenu) {
    // Mixed case Si matches no code, the empty reply takes the offered Si and is turned down
    // again, and v ends the loop: three replies, three menus.
    EXPECT_EQ(select("Si\n\nv\n"), Stage::WindFull);
    EXPECT_EQ(output, menu + "ENTER CHOICE [ G ] ? Si\n" +
                          menu + "ENTER CHOICE [ Si ] ? \n" +
                          menu + "ENTER CHOICE [ Si ] ? v\n");
    EXPECT_EQ(answer(state, Answer::modelCode), "v");
    EXPECT_EQ(state.dragModel, "VACUUM");
    EXPECT_EQ(state.ingallsAtmosphere, 0);
}

TEST_F(DragModelMenu, RepliesThatAreNoCodes) {
    for (const char* reply : {"G1", "Si", "sI", "RA4", "Ra4+", "ra4", "g1 +", "V ", "X", "Vacuum",
                              "SIERRA INGALLS", "\"g,\"", " G 1"}) {
        state = ShotState{};
        EXPECT_EQ(select(std::string(reply) + "\nB\n"), Stage::WindFull) << reply;
        EXPECT_EQ(state.dragModel, "BRITISH") << reply;
        // A second menu after the one at offset 0 shows that the first reply was turned down; B is
        // there to end the loop.
        EXPECT_EQ(output.find(menu), 0u) << reply;
        EXPECT_NE(output.find(menu, menu.size()), std::string::npos) << reply;
    }
}

TEST_F(DragModelMenu, EveryListedCodeInBothForms) {
    for (const char* fileName : {"G1.DAT", "G5.DAT", "G6.DAT", "G7.DAT", "GS.DAT", "GL.DAT",
                                 "RA4.DAT"}) {
        // A + code loads its table during the selection, so these files must exist before the loop
        // below; one row is enough.
        writeFile(fileName, "1\r\n0,0.0001,2\r\n");
    }
    const struct {
        const char* upperCode;
        const char* lowerCode;
        const char* dragModel;
        double ingallsAtmosphere;
    } cases[] = {
        {"G", "g", "G1", 0},          {"I", "i", "INGALLS", 1},
        {"V", "v", "VACUUM", 0},      {"B", "b", "BRITISH", 0},
        {"G1-", "g1-", "G1-", 0},     {"G2-", "g2-", "G2-", 0},
        {"G5-", "g5-", "G5-", 0},     {"G6-", "g6-", "G6-", 0},
        {"G7-", "g7-", "G7-", 0},     {"G8-", "g8-", "G8-", 0},
        {"SI", "si", "SIERRA INGALLS", 1},
        {"G1+", "g1+", "G1+", 0},     {"G5+", "g5+", "G5+", 0},
        {"G6+", "g6+", "G6+", 0},     {"G7+", "g7+", "G7+", 0},
        {"GS+", "gs+", "GS+", 0},     {"GL+", "gl+", "GL+", 0},
        {"RA4+", "ra4+", "RA4+", 0},
    };
    for (const auto& c : cases) {
        for (const char* code : {c.upperCode, c.lowerCode}) {
            state = ShotState{};
            // Starts from the opposite value, 0 where 1 is expected and 1 where 0 is, so a
            // selection that leaves the field alone fails.
            state.ingallsAtmosphere = 1 - c.ingallsAtmosphere;
            EXPECT_EQ(select(std::string(code) + "\n"), Stage::WindFull) << code;
            EXPECT_EQ(output, menu + "ENTER CHOICE [ G ] ? " + code + "\n") << code;
            EXPECT_EQ(state.dragModel, c.dragModel) << code;
            EXPECT_EQ(state.ingallsAtmosphere, c.ingallsAtmosphere) << code;
        }
    }
}

TEST_F(DragModelMenu, TableFileModelLoadsItsFile) {
    writeFile("RA4.DAT", "2\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n");
    EXPECT_EQ(select("ra4+\n"), Stage::WindFull);
    EXPECT_EQ(state.dragModel, "RA4+");
    EXPECT_EQ(state.tableFileName, "RA4.DAT");
    EXPECT_EQ(state.rowCount, 2);
    // Stops the test here if the table is short, before row 2 is indexed.
    ASSERT_EQ(state.dragTable.size(), 2u);
    EXPECT_EQ(state.dragTable[1].dragA, 0.0001);
}

TEST_F(DragModelMenu, BuiltInModelKeepsTheLoadedTable) {
    writeFile("G7.DAT", "1\r\n0,0.0001,2\r\n");
    select("G7+\n");
    select("G7-\n");
    EXPECT_EQ(state.dragModel, "G7-");
    EXPECT_EQ(state.tableFileName, "G7.DAT");
    EXPECT_EQ(state.dragTable.size(), 1u);
}

TEST_F(DragModelMenu, MissingTableFileEndsTheSelection) {
    // The G would be a valid second reply. Its absence from the output shows that the error ends
    // the selection instead of asking again, while code and model name are already stored.
    EXPECT_EQ(fatalCodeOf([&] { select("g1+\nG\n"); }), errFileNotFound);
    EXPECT_EQ(output, menu + "ENTER CHOICE [ G ] ? g1+\n");
    EXPECT_EQ(answer(state, Answer::modelCode), "g1+");
    EXPECT_EQ(state.dragModel, "G1+");
}

// The repeated menu cannot spin on a closed input.
TEST_F(DragModelMenu, EndOfInputEndsTheProgram) {
    try {
        // X is unknown, so the menu asks again and that second read finds no input.
        select("X\n");
        FAIL() << "returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(output, menu + "ENTER CHOICE [ G ] ? X\n" + menu + "ENTER CHOICE [ X ] ? \n");
}

TEST_F(DragModelMenu, ReplyTextIsTakenAsTyped) {
    // Leading blanks are dropped and the comma ends the reply, which leaves i.
    EXPECT_EQ(select("  i, ignored\n"), Stage::WindFull);
    EXPECT_EQ(answer(state, Answer::modelCode), "i");
    EXPECT_EQ(state.dragModel, "INGALLS");
    EXPECT_EQ(state.ingallsAtmosphere, 1);
}

}  // namespace
}  // namespace ballistics
