#include "base/Fatal.h"
#include "console/Console.h"
#include "console/StreamReplySource.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ballistics {
namespace {

struct ConsoleFixture : ::testing::Test {
    std::istringstream replies;
    std::ostringstream out;
    StreamReplySource source{replies};
    Console console{out, source, false};

    void moveToColumn(int column) {
        console.printText(std::string(static_cast<std::size_t>(column - 1), 'x'));
        out.str("");
    }
};

TEST_F(ConsoleFixture, ItemsPrintBackToBack) {
    console.printText("STANDARD TEMPERATURE = ");
    console.printNumber(59);
    console.printText(" DEG. F");
    EXPECT_EQ(out.str(), "STANDARD TEMPERATURE =  59  DEG. F");
}

TEST_F(ConsoleFixture, AnItemThatWouldPassColumn80StartsOnTheNextLine) {
    moveToColumn(77);
    console.printText("12345");
    EXPECT_EQ(out.str(), "\n12345");
    EXPECT_EQ(console.column(), 6);
}

TEST_F(ConsoleFixture, AnItemEndingInColumn80LeavesThePositionOnTheNextLine) {
    moveToColumn(76);
    console.printText("12345");
    console.endLine();
    EXPECT_EQ(out.str(), "12345\n\n");
}

TEST_F(ConsoleFixture, AnItemLongerThanTheLineContinuesOnTheNext) {
    moveToColumn(10);
    console.printText(std::string(85, 'a'));
    EXPECT_EQ(out.str(), std::string(71, 'a') + "\n" + std::string(14, 'a'));
}

TEST_F(ConsoleFixture, TabToMovesRightOrToTheNextLine) {
    console.tabTo(15);
    EXPECT_EQ(out.str(), std::string(14, ' '));
    out.str("");
    moveToColumn(20);
    console.tabTo(12);
    EXPECT_EQ(out.str(), "\n" + std::string(11, ' '));
    out.str("");
    console.tabTo(12);  // already there
    EXPECT_EQ(out.str(), "");
    console.tabTo(300);  // outside 1..256: column 1
    EXPECT_EQ(out.str(), "\n");
    out.str("");
    console.tabTo(95);  // columns wrap at the line width
    EXPECT_EQ(out.str(), std::string(14, ' '));
}

TEST_F(ConsoleFixture, ClearScreenAndBellThroughAPipe) {
    console.printText("abc");
    console.clearScreen();
    console.bell();
    console.printText("d");
    EXPECT_EQ(out.str(), "abc\fd");
    EXPECT_EQ(console.column(), 2);
}

TEST(ConsoleTerminal, ClearScreenAndBellOnATerminal) {
    std::istringstream replies;
    std::ostringstream out;
    StreamReplySource source{replies};
    Console console{out, source, true};
    console.clearScreen();
    console.bell();
    EXPECT_EQ(out.str(), "\x1b[H\x1b[2J\a");
}

TEST_F(ConsoleFixture, FatalReportStandsOnANewLineWithoutALineEnd) {
    console.printText("ENTER CHOICE ");
    console.reportFatal(FatalError{53, 204});
    EXPECT_EQ(out.str(), "ENTER CHOICE \nError 53 at pgm-ctr: 204");
}

TEST_F(ConsoleFixture, UsingFieldFollowsTheWrapRule) {
    moveToColumn(75);
    console.usingField("###.# FT/LB", 17.62);
    EXPECT_EQ(out.str(), "\n 17.6 FT/LB");
}

}  // namespace
}  // namespace ballistics
