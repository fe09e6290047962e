/*
 * Checks a LineEditor by feeding it byte strings and comparing the edits and replies that come
 * back, with no console or stream involved. The helper edit drives one fresh editor per case: each
 * byte through feed, then the Esc wait if a terminal is still waiting, then endOfInput, with the
 * returned edits turned into short tokens. The table of shared rules runs once per editing mode
 * through a parameterized test, and a second table holds rows where the mode matters. The last
 * tests push the limits: the cap on a reply and an escape sequence of over 100000 bytes.
 */
#include "console/LineEditor.h"
#include "console/ReplySource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ballistics {
namespace {

// What the editor made of a byte string, one token per edit: the inserted character, "<" for
// one character erased, "<n>" for n erased at once, "|" for a line end and "$" for the end of
// input; and the replies it handed out.
struct Outcome {
    std::vector<std::string> edits;
    // A line end adds a reply even when it is empty; the end of input adds one only if characters
    // were left. So "ab\n" gives one reply, not two.
    std::vector<std::string> replies;
};

// Each call makes its own editor, so no case inherits a half-read sequence or an unfinished reply
// from the one before.
Outcome edit(EditingMode mode, std::string_view bytes) {
    LineEditor editor(mode);
    Outcome outcome;
    // One byte can yield several edits or none: a "(" after \xc3 releases both as characters,
    // while bytes inside an escape sequence yield nothing. The reply is taken at the line end
    // itself, before a later byte can add to it.
    auto record = [&](const Edits& edits) {
        for (const Edit& e : edits) {
            switch (e.action) {
            case EditAction::insert: outcome.edits.push_back(e.character); break;
            case EditAction::eraseOne: outcome.edits.push_back("<"); break;
            case EditAction::eraseAll:
                outcome.edits.push_back("<" + std::to_string(e.erased) + ">");
                break;
            case EditAction::lineEnd:
                outcome.edits.push_back("|");
                outcome.replies.push_back(editor.takeReply());
                break;
            case EditAction::endOfInput:
                outcome.edits.push_back("$");
                if (!editor.reply().empty()) outcome.replies.push_back(editor.takeReply());
                break;
            }
        }
    };
    // Where char is signed, bytes from 0x80 up are negative; the cast hands them over as 128 to
    // 255.
    for (char byte : bytes) record(editor.feed(static_cast<unsigned char>(byte)));
    // A terminal's Esc wait runs out when no key follows.
    if (mode == EditingMode::terminal && editor.awaitingEscapeIntroducer())
        record(editor.escapeWaitOver());
    // This has to come last, since it settles what is still open: the bytes of a cut-off UTF-8
    // sequence become characters, and a pending Esc on a pipe erases the line.
    record(editor.endOfInput());
    return outcome;
}

using Tokens = std::vector<std::string>;

struct Case {
    const char* name;
    // A hex escape in a literal runs on as long as hex digits follow, so the tables split it
    // there: "\x08" "c" is two characters, while "\x08c" would be a single escape.
    std::string bytes;
    Tokens edits;
    Tokens replies;
};

// Rules that hold for a terminal and a pipe alike.
const Case bothModes[] = {
    {"backspace and DEL erase one", "ab\x08" "c\r12\x7f" "3\n",
     {"a", "b", "<", "c", "|", "1", "2", "<", "3", "|", "$"}, {"ac", "13"}},
    {"left arrow erases one, other keys do nothing", "xy\x1b[Dz\x1bOD!\x1b[A\x1b[15~?\n",
     {"x", "y", "<", "z", "<", "!", "?", "|", "$"}, {"x!?"}},
    {"an arrow with parameters is not the left arrow", "ab\x1b[1;5Dc\n",
     {"a", "b", "c", "|", "$"}, {"abc"}},
    {"a lone Esc erases all, the next byte is its own key", "abc\x1b" "def\n",
     {"a", "b", "c", "<3>", "d", "e", "f", "|", "$"}, {"def"}},
    {"Esc Esc: the second one starts a sequence", "ab\x1b\x1b[Dc\n",
     {"a", "b", "<2>", "c", "|", "$"}, {"c"}},
    {"a line end inside a sequence still ends the line", "a\x1b[\rb\x1b[1\n",
     {"a", "|", "b", "|", "$"}, {"a", "b"}},
    {"a byte outside a sequence ends it and is taken", "a\x1b[1\x7f" "b\n",
     {"a", "<", "b", "|", "$"}, {"b"}},
    {"Ctrl-U erases all", "abc\x15" "d\x15\x15\n", {"a", "b", "c", "<3>", "d", "<1>", "|", "$"},
     {""}},
    {"nothing to erase does nothing", "\x7f\x1b[D\x15\x1b\r", {"|", "$"}, {""}},
    {"a tab is one blank", "A\tB\n", {"A", " ", "B", "|", "$"}, {"A B"}},
    {"other control keys are ignored", "a\x01\x02\x07\x0e\x1c\x1f" "b\x0c\n",
     {"a", "b", "|", "$"}, {"ab"}},
    {"CR LF is one line end, LF CR two", "a\r\nb\n\rc\r\r\n",
     {"a", "|", "b", "|", "|", "c", "|", "|", "$"}, {"a", "b", "", "c", ""}},
    {"end of input gives the last reply", "ab", {"a", "b", "$"}, {"ab"}},
    // Characters are UTF-8 sequences: Backspace takes all of one.
    {"Backspace erases a whole character", "Caf\xc3\xa9 30\xc2\xb0\x7f\x7f\n",
     {"C", "a", "f", "\xc3\xa9", " ", "3", "0", "\xc2\xb0", "<", "<", "|", "$"}, {"Caf\xc3\xa9 3"}},
    {"four-byte character", "\xf0\x9f\x98\x80!\n", {"\xf0\x9f\x98\x80", "!", "|", "$"},
     {"\xf0\x9f\x98\x80!"}},
    {"edge characters of each length", "\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xf4\x8f\xbf\xbf\n",
     {"\xdf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf", "\xf4\x8f\xbf\xbf", "|", "$"},
     {"\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xf4\x8f\xbf\xbf"}},
    // Each byte of a malformed sequence is a character; the byte that broke it is read afresh.
    {"a lead byte cut off by ASCII", "\xc3(\n", {"\xc3", "(", "|", "$"}, {"\xc3("}},
    {"a three-byte sequence cut off", "\xe2\x82" "A\n", {"\xe2", "\x82", "A", "|", "$"},
     {"\xe2\x82" "A"}},
    {"overlong forms", "\xc0\xaf\xe0\x80\x80\n",
     {"\xc0", "\xaf", "\xe0", "\x80", "\x80", "|", "$"}, {"\xc0\xaf\xe0\x80\x80"}},
    {"a surrogate", "\xed\xa0\x80\n", {"\xed", "\xa0", "\x80", "|", "$"}, {"\xed\xa0\x80"}},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80\xf5\n",
     {"\xf4", "\x90", "\x80", "\x80", "\xf5", "|", "$"}, {"\xf4\x90\x80\x80\xf5"}},
    {"a lead byte breaks the sequence before it", "\xe2\xc3\xa9\n", {"\xe2", "\xc3\xa9", "|", "$"},
     {"\xe2\xc3\xa9"}},
    {"Backspace after a cut-off sequence erases its last byte", "a\xe2\x82\x7f\n",
     {"a", "\xe2", "\x82", "<", "|", "$"}, {"a\xe2"}},
    {"Esc breaks a sequence", "\xc3\x1b[D\n", {"\xc3", "<", "|", "$"}, {""}},
    {"a sequence cut off by the end of input", "\xf0\x9f\x98", {"\xf0", "\x9f", "\x98", "$"},
     {"\xf0\x9f\x98"}},
};

class BothModes : public ::testing::TestWithParam<EditingMode> {};

// The rows are checked with EXPECT, so one failing row does not hide the others, and its name
// tells which it was.
TEST_P(BothModes, EditingRules) {
    for (const Case& c : bothModes) {
        const Outcome outcome = edit(GetParam(), c.bytes);
        EXPECT_EQ(outcome.edits, c.edits) << c.name;
        EXPECT_EQ(outcome.replies, c.replies) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(LineEditor, BothModes,
                         ::testing::Values(EditingMode::terminal, EditingMode::pipe),
                         [](const auto& param) {
                             // GoogleTest appends this text to the test's name, so it may hold
                             // letters and digits but no blanks.
                             return param.param == EditingMode::terminal ? "Terminal" : "Pipe";
                         });

TEST(LineEditor, WhereATerminalAndAPipeDiffer) {
    const struct {
        const char* name;
        EditingMode mode;
        std::string bytes;
        Tokens edits;
    } cases[] = {
        {"Ctrl-D on an empty line ends the input", EditingMode::terminal, "\x04" "ab",
         {"$", "a", "b", "$"}},
        {"Ctrl-D after a key does nothing", EditingMode::terminal, "a\x04\x7f\x04",
         {"a", "<", "$", "$"}},
        {"through a pipe Ctrl-D is a control key", EditingMode::pipe, "\x04" "a\x04",
         {"a", "$"}},
        {"Esc at the end of the keys: the wait runs out", EditingMode::terminal, "ab\x1b",
         {"a", "b", "<2>", "$"}},
        {"Esc at the end of the input", EditingMode::pipe, "ab\x1b", {"a", "b", "<2>", "$"}},
    };
    // Only the edits are compared. The second row runs so: a is inserted, Ctrl-D is ignored
    // because the line is not empty, DEL erases the a, Ctrl-D on the now empty line gives $, and
    // endOfInput gives the last $.
    for (const auto& c : cases) EXPECT_EQ(edit(c.mode, c.bytes).edits, c.edits) << c.name;
}

TEST(LineEditor, TheBufferHolds255Characters) {
    // The cap counts characters, not bytes, hence one, two and four bytes per character: the
    // four-byte reply ends up 254 * 4 + 1 = 1017 bytes long.
    for (const std::string character : {"7", "\xc3\xa9", "\xf0\x9f\x98\x80"}) {
        std::string typed;
        for (int i = 0; i < 300; ++i) typed += character;
        // The reply is full when DEL arrives, so the erase frees exactly one place and the "!"
        // takes it. Had the dropped characters been counted, DEL would have removed one of those
        // instead.
        const Outcome outcome = edit(EditingMode::pipe, typed + "\x7f!\n");
        ASSERT_EQ(outcome.replies.size(), 1u);
        std::string expected;
        for (std::size_t i = 0; i < replyCapacity - 1; ++i) expected += character;
        EXPECT_EQ(outcome.replies[0], expected + "!") << character;
        // 255 inserts, the erase and the "!": the characters past the cap gave nothing.
        EXPECT_EQ(outcome.edits.size(), replyCapacity + 4) << character;
    }
}

// A long run of parameter bytes is read without end and ends with its final byte.
TEST(LineEditor, ALongEscapeSequenceIsReadWhole) {
    // The parameters make this D something other than a left arrow, so the a survives; taken as a
    // plain left arrow it would leave only "b".
    const Outcome outcome =
        edit(EditingMode::pipe, "a\x1b[" + std::string(100000, '1') + "Db\n");
    EXPECT_EQ(outcome.replies, Tokens{"ab"});
}

}  // namespace
}  // namespace ballistics
