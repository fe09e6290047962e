/*
 * Checks the way from typed bytes to a program value: cutting a reply out of a line, reading a
 * number from it, and prompting with a default that an empty reply keeps. The first tests call
 * extractReply, replyNumber and shownRounding directly. The others use a fixture whose console
 * reads from one string stream and writes to another, so they can compare both the values and the
 * exact text on the screen, echo included. Each test sets the whole input first and then consumes
 * it reply by reply.
 */
#include "base/Fatal.h"
#include "console/Prompt.h"
#include "console/ReplyNumber.h"
#include "console/ReplyText.h"
#include "console/StreamReplySource.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ballistics {
namespace {

// Without quotes a reply runs from the first nonblank to a comma, keeping trailing blanks ("12 "
// stays as it is). A leading quote makes commas ordinary text up to the closing quote or the
// line's end; what follows the closing quote is dropped.
TEST(ExtractReply, LeadingBlanksQuotesAndCommas) {
    const struct {
        const char* line;
        const char* reply;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {" \t\n ", ""},
        {"  12, 5", "12"},
        {"12 ", "12 "},
        {"W,x", "W"},
        {"\"30-06, IMPROVED\"", "30-06, IMPROVED"},
        {"\"30-06, IMPROVED", "30-06, IMPROVED"},
        {"\"AB\"CD,E", "AB"},
        {"30-06, IMPROVED", "30-06"},
        {",5", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(extractReply(c.line), c.reply) << c.line;
}

// The longest leading part that forms a number counts, and a text without one is 0. After & the
// digits are octal unless a letter says otherwise, so &10 is 8 and &8 is 0. &HFFFF is -1, as in a
// signed 16-bit integer; &H10000 no longer fits and gives 0.
TEST(ReplyNumber, ValuesOfReplyTexts) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"2800", 2800},
        {"1.5E3", 1500},
        {"1.5D3", 1500},
        {"1.5e3", 1500},
        {"1.5d+3", 1500},
        {"-.5", -0.5},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"1 2", 1},
        {"1.2.3", 1.2},
        {"  \t42", 42},
        {"1E", 1},
        {"1E-", 1},
        {"-", 0},
        {".", 0},
        {"2.5E-2", 0.025},
        {"&H10", 16},
        {"&h1f", 31},
        {"&10", 8},
        {"&O17", 15},
        {"&q17", 15},
        {"&B101", 5},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 0},
        {"&", 0},
        {"&HG", 0},
        {"&8", 0},
        {"1E-400", 0},
        {"0.000", 0},
        {"0.308", 0.308},
        // 18 significant digits are used; the rest only count for the magnitude.
        {"1234567890123456789999", 1.23456789012345678e21},
        {"0.1234567890123456789", 0.123456789012345678},
    };
    // The comparison is exact, so a result one unit off in the last place fails.
    for (const auto& c : cases) EXPECT_EQ(replyNumber(c.text), c.value) << c.text;
}

// Too small a number quietly becomes 0, as 1E-400 above, but too large a one raises an error. The
// last exponent would not even fit a 64-bit integer.
TEST(ReplyNumber, BeyondTheDoubleRangeIsAnOverflow) {
    for (const char* text : {"1E400", "-1D309", "1E99999999999999999999"}) {
        try {
            replyNumber(text);
            FAIL() << text;
        } catch (const FatalError& error) {
            EXPECT_EQ(error.code, 6) << text;
        }
    }
}

struct PromptFixture : ::testing::Test {
    std::istringstream replies;
    std::ostringstream out;
    // The source refers to replies, and the console to out and the source, so the members must be
    // declared in this order.
    StreamReplySource source{replies};
    Console console{out, source, false};

    // What the console has written out so far (it collects its output until a flush).
    std::string written() {
        console.flush();
        return out.str();
    }
};

TEST_F(PromptFixture, NumericDefaultsInBrackets) {
    replies.str("\n\n\n");
    double weight = 150;
    promptWithDefault(console, "BULLET WEIGHT (GRAINS) = ", weight);
    double negative = -5;
    promptWithDefault(console, "X = ", negative);
    double diameter = 0.308;
    promptWithDefault(console, "BULLET DIAMETER (INCHES) = ", diameter, 3);
    // The brackets hold the number text with its sign place and trailing blank, hence "[ 150 ]"
    // but "[-5 ]". Each empty reply still echoes its line end.
    EXPECT_EQ(written(),
              "BULLET WEIGHT (GRAINS) = [ 150 ] ? \n"
              "X = [-5 ] ? \n"
              "BULLET DIAMETER (INCHES) = [ .308 ] ? \n");
    EXPECT_EQ(weight, 150);
    EXPECT_EQ(diameter, 0.308);
}

// A half goes towards positive infinity, not away from zero: 1234.5 becomes 1235, but -2.5 becomes
// -2.
TEST(ShownRounding, HalvesGoUp) {
    EXPECT_EQ(shownRounding(1234.5, 0), 1235);
    EXPECT_EQ(shownRounding(59, 1), 59);
    EXPECT_EQ(shownRounding(29.53, 2), 29.53);
    EXPECT_EQ(shownRounding(-2.5, 0), -2);
    EXPECT_EQ(shownRounding(0.3086, 3), 0.309);
}

TEST_F(PromptFixture, RepliesReplaceOrKeepTheField) {
    replies.str("   \n  12, 5\n\"30-06, IMPROVED\"\n30-06, IMPROVED\n");
    double value = 7;
    promptWithDefault(console, "A = ", value);
    EXPECT_EQ(value, 7);
    promptWithDefault(console, "B = ", value);
    EXPECT_EQ(value, 12);
    std::string name = "30-06";
    promptWithDefault(console, "CARTRIDGE NAME = ", name);
    EXPECT_EQ(name, "30-06, IMPROVED");
    promptWithDefault(console, "CARTRIDGE NAME = ", name);
    EXPECT_EQ(name, "30-06");
    // The echo shows each line as typed, blanks, quotes and the part after the comma included, not
    // the reply cut from it.
    EXPECT_EQ(written(),
              "A = [ 7 ] ?    \n"
              "B = [ 7 ] ?   12, 5\n"
              "CARTRIDGE NAME = [ 30-06 ] ? \"30-06, IMPROVED\"\n"
              "CARTRIDGE NAME = [ 30-06, IMPROVED ] ? 30-06, IMPROVED\n");
}

TEST_F(PromptFixture, EditingBytesAndLineEndsOnAPipe) {
    // CR LF is one Enter; Backspace, DEL and ESC [ D erase one; ESC alone clears; other ESC [ x
    // are ignored; a lone CR also ends a line.
    replies.str("ab\x08" "c\r\n12\x7f" "3\rxy\x1b[Dz\x1b[A!\nabc\x1b" "def\n");
    EXPECT_EQ(console.readReply("P"), "ac");
    EXPECT_EQ(console.readReply(), "13");
    EXPECT_EQ(console.readReply(), "xz!");
    EXPECT_EQ(console.readReply(), "def");
    // On a pipe the echo holds only what is left after editing: "ab", Backspace, "c" shows as
    // "ac".
    EXPECT_EQ(written(), "P? ac\n? 13\n? xz!\n? def\n");
}

TEST_F(PromptFixture, RepliesAreCutAt255Characters) {
    replies.str(std::string(300, '7') + "\n");
    EXPECT_EQ(console.readReply().size(), 255u);
}

// Input without a final line end still counts as a reply. Only the next read finds nothing and
// throws ProgramEnd, after its prompt has been printed and its line finished.
TEST_F(PromptFixture, EndOfInputGivesALastReplyThenEndsTheProgram) {
    replies.str("last");
    EXPECT_EQ(console.readReply("Q "), "last");
    try {
        console.readReply("Q ");
        FAIL() << "the program did not end";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(written(), "Q ? last\nQ ? \n");
}

TEST_F(PromptFixture, EchoedRepliesWrapAtColumn80) {
    replies.str(std::string(90, 'x') + "\n");
    console.printText(std::string(70, '-'));
    console.readReply();
    // The dashes and "? " fill 72 columns, so the 90 characters split into 8, 80 and 2.
    EXPECT_EQ(written(), std::string(70, '-') + "? " + std::string(8, 'x') + "\n" +
                             std::string(80, 'x') + "\n" + std::string(2, 'x') + "\n");
}

}  // namespace
}  // namespace ballistics
