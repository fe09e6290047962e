/*
 * Checks how drag table files become bands and how a velocity picks its band. A file holds a row
 * count, then threshold, dragA and dragM for each row. Tests write such files into a temporary
 * working directory, load() sets the model name and fills the shared state, and the checks read
 * that state directly or through dragLookup. The lookup takes the first row in file order whose
 * threshold is below the velocity and returns false if there is none. Failed loads end in a fatal
 * error, which loadFailure() turns into a code to compare.
 */
#include "base/Fatal.h"
#include "drag/Drag.h"

#include "DragTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ballistics {
namespace {

namespace fs = std::filesystem;

// Two rows: above 2500 ft/s dragA 0.0002 and dragM 1.6, above 0 ft/s 0.0001 and 2.
constexpr const char* exampleTable = "2\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n";

// Expected values of one band, in the order in which the file gives them.
struct Row {
    double thresholdFps;
    double dragA;
    double dragM;
};

class DragTableFile : public InTemporaryDirectory {
protected:
    ShotState state;

    // No file name is passed: loadDragTable derives it from the model name, so G1+ reads G1.DAT.
    void load(const std::string& dragModel = "G1+") {
        state.dragModel = dragModel;
        loadDragTable(state);
    }

    // The state stays as the failed load left it, so a test can still inspect it afterwards.
    int loadFailure(const std::string& dragModel = "G1+") {
        return fatalCodeOf([&] { load(dragModel); });
    }

    void expectRows(const std::vector<Row>& rows, const std::string& what) {
        // A wrong size leaves this helper before an index can run past the table, but the calling
        // test goes on. The values below are compared exactly, so a decimal in the file must read
        // to the same double as the literal in the test.
        ASSERT_EQ(state.dragTable.size(), rows.size()) << what;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const DragBand& band = state.dragTable[i];
            EXPECT_EQ(band.thresholdFps, rows[i].thresholdFps) << what << " row " << i + 1;
            EXPECT_EQ(band.dragA, rows[i].dragA) << what << " row " << i + 1;
            EXPECT_EQ(band.dragM, rows[i].dragM) << what << " row " << i + 1;
        }
    }

    // The lookup as the integrator asks for it, through the model name.
    bool lookUp(double velocityFps, double& dragA, double& dragM) const {
        return dragLookup(state, velocityFps, dragA, dragM);
    }
};

TEST_F(DragTableFile, ThreeLineExampleLoadsAndLooksUp) {
    writeFile("G1.DAT", exampleTable);
    load("G1+");
    EXPECT_EQ(state.tableFileName, "G1.DAT");
    EXPECT_EQ(state.rowCount, 2);
    expectRows({{2500, 0.0002, 1.6}, {0, 0.0001, 2}}, "example");

    // No row holds -1, so a lookup that reports success without setting the values is noticed.
    double dragA = -1;
    double dragM = -1;
    ASSERT_TRUE(lookUp(3000, dragA, dragM));
    EXPECT_EQ(dragA, 0.0002);
    EXPECT_EQ(dragM, 1.6);
    ASSERT_TRUE(lookUp(2500, dragA, dragM));  // a threshold belongs to the slower row
    EXPECT_EQ(dragA, 0.0001);
    EXPECT_EQ(dragM, 2);
    // Neither 0 nor -5 is above the last threshold of 0. The lookup returns false and leaves both
    // values from the 2500 ft/s call in place.
    EXPECT_FALSE(lookUp(0, dragA, dragM));
    EXPECT_FALSE(lookUp(-5, dragA, dragM));
    EXPECT_EQ(dragA, 0.0001);
    EXPECT_EQ(dragM, 2);
}

// Separators: a comma, blanks, tabs, a line end of CR LF, CR or LF, blanks around a comma and
// before a line end. All of these files hold the same table.
TEST_F(DragTableFile, SeparatorsThatReadTheSameTable) {
    // With a count of 2, reading stops after six more numbers, which is why text behind them does
    // no harm. Ctrl-Z counts as the end of the file, and letters after digits are dropped, so
    // 2500fps reads 2500.
    const struct {
        const char* what;
        const char* bytes;
    } cases[] = {
        {"CR LF lines", exampleTable},
        {"one line with blanks", "2 2500 0.0002 1.6 0 0.0001 2"},
        {"runs of blanks", "2   2500  0.0002 1.6\r\n  0 0.0001    2  \r\n"},
        {"blanks around commas", "2 \r\n2500 , 0.0002 ,1.6 \r\n0, 0.0001, 2"},
        {"commas only", "2,2500,0.0002,1.6,0,0.0001,2"},
        {"tabs", "2\t2500\t0.0002\t1.6\t0\t0.0001\t2"},
        {"tabs and blanks", "2\r\n2500 \t 0.0002\t\t1.6\r\n0\t0.0001 2\r\n"},
        {"LF lines", "2\n2500,0.0002,1.6\n0,0.0001,2\n"},
        {"CR lines", "2\r2500,0.0002,1.6\r0,0.0001,2\r"},
        {"no line end at the end", "2\r\n2500,0.0002,1.6\r\n0,0.0001,2"},
        {"Ctrl-Z after the last line", "2\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n\x1a"},
        {"Ctrl-Z right after the last number", "2\r\n2500,0.0002,1.6\r\n0,0.0001,2\x1a"},
        {"text after the last number is not read",
         "2\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\nnot read\x1a"},
        {"letters after the digits", "2rows\r\n2500fps,0.0002,1.6\r\n0,0.0001,2\r\n"},
    };
    for (const auto& c : cases) {
        writeFile("G1.DAT", c.bytes);
        load("G1+");
        EXPECT_EQ(state.rowCount, 2) << c.what;
        expectRows({{2500, 0.0002, 1.6}, {0, 0.0001, 2}}, c.what);
    }
}

// An empty line or a comma at a line end is an empty number that reads 0, and the numbers after
// it move on by one place.
TEST_F(DragTableFile, EmptyNumbersReadAsZero) {
    // In the blank line case the empty line supplies threshold 0, the 0 that follows becomes dragA
    // and 0.0001 becomes dragM, while the final 2 is left unread. Text such as fast also reads 0
    // but takes up its own place, so nothing moves.
    const struct {
        const char* what;
        const char* bytes;
        std::vector<Row> rows;
    } cases[] = {
        {"blank line between rows", "2\r\n2500,0.0002,1.6\r\n\r\n0,0.0001,2\r\n",
         {{2500, 0.0002, 1.6}, {0, 0, 0.0001}}},
        {"blank LF line between rows", "2\n2500,0.0002,1.6\n\n0,0.0001,2\n",
         {{2500, 0.0002, 1.6}, {0, 0, 0.0001}}},
        {"comma at a line end", "2\r\n2500,0.0002,1.6,\r\n0,0.0001,2\r\n",
         {{2500, 0.0002, 1.6}, {0, 0, 0.0001}}},
        {"two commas", "2\r\n2500,,0.0002,1.6\r\n0,0.0001,2\r\n",
         {{2500, 0, 0.0002}, {1.6, 0, 0.0001}}},
        {"text that is no number", "2\r\nfast,0.0002,1.6\r\n0,0.0001,2\r\n",
         {{0, 0.0002, 1.6}, {0, 0.0001, 2}}},
    };
    for (const auto& c : cases) {
        writeFile("G1.DAT", c.bytes);
        load("G1+");
        expectRows(c.rows, c.what);
    }
}

TEST_F(DragTableFile, EachModelReadsItsOwnFile) {
    const struct {
        const char* dragModel;
        const char* fileName;
    } cases[] = {
        {"G1+", "G1.DAT"}, {"G5+", "G5.DAT"}, {"G6+", "G6.DAT"},  {"G7+", "G7.DAT"},
        {"GS+", "GS.DAT"}, {"GL+", "GL.DAT"}, {"RA4+", "RA4.DAT"},
    };
    // Gives each file its own dragA, 1 to 7, so that a model reading another model's file shows a
    // wrong number. The second loop must restart at 1 and visit the cases in the same order.
    double marker = 1;
    for (const auto& c : cases) {
        writeFile(c.fileName, "1\r\n0," + std::to_string(marker) + ",2\r\n");
        marker += 1;
    }
    marker = 1;
    for (const auto& c : cases) {
        load(c.dragModel);
        EXPECT_EQ(state.tableFileName, c.fileName);
        double dragA = 0;
        double dragM = 0;
        ASSERT_TRUE(lookUp(100, dragA, dragM)) << c.dragModel;
        EXPECT_EQ(dragA, marker) << c.dragModel;
        marker += 1;
    }
}

TEST_F(DragTableFile, AnotherLoadReplacesTheTable) {
    writeFile("G1.DAT", exampleTable);
    // Shorter than the first table, so a row left over from that load would show up in the size
    // check.
    writeFile("G7.DAT", "1\r\n900,0.5,1.5\r\n");
    load("G1+");
    load("G7+");
    EXPECT_EQ(state.rowCount, 1);
    expectRows({{900, 0.5, 1.5}}, "second load");
}

// Rows are taken in file order, so rows written slowest first leave the faster rows unused.
TEST_F(DragTableFile, RowsInIncreasingOrderUseTheFirstRow) {
    writeFile("G1.DAT", "2\r\n0,0.0001,2\r\n2500,0.0002,1.6\r\n");
    load("G1+");
    double dragA = 0;
    double dragM = 0;
    for (double velocityFps : {3000.0, 2000.0, 1.0}) {
        // Even 1 ft/s is above the first threshold of 0, so the search ends at row 1 and never
        // gets to 2500.
        ASSERT_TRUE(lookUp(velocityFps, dragA, dragM)) << velocityFps;
        EXPECT_EQ(dragA, 0.0001) << velocityFps;
        EXPECT_EQ(dragM, 2) << velocityFps;
    }
    EXPECT_FALSE(lookUp(0, dragA, dragM));
}

TEST_F(DragTableFile, LastThresholdAboveZeroEndsTheBands) {
    writeFile("G1.DAT", "2\r\n2500,0.0002,1.6\r\n500,0.0001,2\r\n");
    load("G1+");
    double dragA = 0;
    double dragM = 0;
    // The comparison is strict: 500.5 is above the last threshold and finds row 2, 500 is not and
    // finds no band.
    EXPECT_TRUE(lookUp(500.5, dragA, dragM));
    EXPECT_FALSE(lookUp(500, dragA, dragM));
    EXPECT_FALSE(lookUp(100, dragA, dragM));
}

// 2046 rows is the most a table takes; RowCountOutsideTheTable shows 2047 refused. Row 1 has
// threshold 2046 and dragA 0.1, row 2046 has threshold 1 and dragA 0.2046. A velocity of 1.5 is
// not above row 2045's threshold of 2, so it must pass over all earlier rows to reach the last
// one.
TEST_F(DragTableFile, LargestTable) {
    std::string bytes = "2046\r\n";
    for (int row = 1; row <= 2046; ++row) {
        bytes += std::to_string(2047 - row) + ",0." + std::to_string(row) + ",2\r\n";
    }
    writeFile("G1.DAT", bytes);
    load("G1+");
    ASSERT_EQ(state.dragTable.size(), 2046u);
    double dragA = 0;
    double dragM = 0;
    ASSERT_TRUE(lookUp(1.5, dragA, dragM));
    EXPECT_EQ(dragA, 0.2046);
    EXPECT_FALSE(lookUp(1, dragA, dragM));
}

// A count that is not whole: room for the rounded count, rows read and looked up while the row
// number is within the count as read.
TEST_F(DragTableFile, RowCountThatIsNotWhole) {
    // 1.5 rounds to 2, which makes room for two rows. Row 1 is within 1.5 and is read; row 2 is
    // not, so it stays zero and the nines are ignored.
    writeFile("G1.DAT", "1.5\r\n500,0.0001,2\r\n0,9,9\r\n");
    load("G1+");
    EXPECT_EQ(state.rowCount, 1.5);
    expectRows({{500, 0.0001, 2}, {0, 0, 0}}, "1.5 rows");
    double dragA = -1;
    double dragM = -1;
    EXPECT_TRUE(lookUp(600, dragA, dragM));
    EXPECT_FALSE(lookUp(400, dragA, dragM));  // row 2 is never read, never consulted
    EXPECT_EQ(dragA, 0.0001);

    // 2.4 rounds down to 2 and both row numbers are within 2.4, so the result equals that of a
    // count of 2.
    writeFile("G1.DAT", "2.4\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n");
    load("G1+");
    expectRows({{2500, 0.0002, 1.6}, {0, 0.0001, 2}}, "2.4 rows");
    EXPECT_TRUE(lookUp(100, dragA, dragM));
}

TEST_F(DragTableFile, EmptyTableFailsAtTheFirstLookup) {
    // These counts all round to 0. The load accepts them and leaves no rows, so the error comes
    // only when a lookup asks for the first row.
    for (const char* bytes : {"0\r\n", "-0.4\r\n", "0.2"}) {
        writeFile("G1.DAT", bytes);
        load("G1+");
        EXPECT_TRUE(state.dragTable.empty()) << bytes;
        double dragA = 0;
        double dragM = 0;
        EXPECT_EQ(fatalCodeOf([&] { lookUp(3000, dragA, dragM); }), errIndexOutOfRange) << bytes;
    }
}

TEST_F(DragTableFile, FileEndsTooEarly) {
    // A number missing at the end of the file is an error, unlike an empty one before a line end,
    // which reads 0. Ctrl-Z hides whatever follows it, so rows behind it count as absent.
    const struct {
        const char* what;
        const char* bytes;
    } cases[] = {
        {"three rows declared, two present", "3\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n"},
        {"empty file", ""},
        {"blanks only", "   "},
        {"no number after the last comma", "2\r\n2500,0.0002,1.6\r\n0,0.0001,"},
        {"Ctrl-Z between rows", "2\r\n2500,0.0002,1.6\r\n\x1a" "0,0.0001,2\r\n"},
        {"Ctrl-Z right after the count", "2\x1a\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n"},
        {"count below 1 that rounds to 1", "0.7\r\n2500,0.0002,1.6\r\n"},
        {"count of one half", "0.5\r\n2500,0.0002,1.6\r\n"},
    };
    for (const auto& c : cases) {
        writeFile("G1.DAT", c.bytes);
        EXPECT_EQ(loadFailure("G1+"), errReadPastEnd) << c.what;
    }
}

TEST_F(DragTableFile, RowCountOutsideTheTable) {
    // The rounded count is what must fit: 2046.5 becomes 2047 and -0.6 becomes -1, both out of
    // range. Counts beyond a 32-bit signed integer, from 2147483648 up, give an overflow instead,
    // as does 1E400, which no double can hold.
    const struct {
        const char* count;
        int code;
    } cases[] = {
        {"3000", errIndexOutOfRange},
        {"2047", errIndexOutOfRange},
        {"2046.5", errIndexOutOfRange},
        {"-1", errIndexOutOfRange},
        {"-0.6", errIndexOutOfRange},
        {"3E9", errOverflow},
        {"-3E9", errOverflow},
        {"2147483648", errOverflow},
        {"1E400", errOverflow},
    };
    for (const auto& c : cases) {
        writeFile("G1.DAT", std::string(c.count) + "\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n");
        EXPECT_EQ(loadFailure("G1+"), c.code) << c.count;
    }
}

// Only the first 255 characters of a number count: without the cut these 400 digits would be
// beyond the double range.
TEST_F(DragTableFile, OverlongNumberKeepsItsFirstCharacters) {
    // The cut keeps the 1 and 254 zeros, hence 1e254. The remaining digits are discarded rather
    // than read as the next number, or dragA below would not be 0.0002.
    writeFile("G1.DAT", "1\r\n1" + std::string(399, '0') + ",0.0002,1.6\r\n");
    load("G1+");
    ASSERT_EQ(state.dragTable.size(), 1u);
    EXPECT_DOUBLE_EQ(state.dragTable[0].thresholdFps, 1e254);
    EXPECT_EQ(state.dragTable[0].dragA, 0.0002);
    EXPECT_EQ(state.dragTable[0].dragM, 1.6);
}

TEST_F(DragTableFile, MissingFile) {
    EXPECT_EQ(loadFailure("G1+"), errFileNotFound);
    // The name is stored before the file is opened, so it is set even though the load failed.
    EXPECT_EQ(state.tableFileName, "G1.DAT");
    // This expectation relies on a file system that tells upper from lower case.
    writeFile("g1.dat", exampleTable);  // names are not folded to another case
    EXPECT_EQ(loadFailure("G1+"), errFileNotFound);
    // A link whose target does not exist counts as a missing file, not as a refused one.
    fs::create_symlink("NOWHERE.DAT", "G5.DAT");
    EXPECT_EQ(loadFailure("G5+"), errFileNotFound);
}

TEST_F(DragTableFile, OnlyRegularFilesAreOpened) {
    fs::create_directory("G1.DAT");
    EXPECT_EQ(loadFailure("G1+"), errAccessRefused);

    // A plain blocking open of a pipe without a writer would wait forever, so a loader that skips
    // the type check hangs here instead of failing.
    ASSERT_EQ(mkfifo("G5.DAT", 0600), 0);
    EXPECT_EQ(loadFailure("G5+"), errAccessRefused);

    // The device delivers bytes without end, so it has to be refused before any reading starts.
    fs::create_symlink("/dev/zero", "G6.DAT");
    EXPECT_EQ(loadFailure("G6+"), errAccessRefused);

    fs::create_symlink("G1.DAT", "G7.DAT");  // a link to the directory
    EXPECT_EQ(loadFailure("G7+"), errAccessRefused);

    writeFile("table.txt", exampleTable);
    // Links are followed and the target decides: this one leads to a regular file and loads,
    // whatever the target's name.
    fs::create_symlink("table.txt", "GS.DAT");
    load("GS+");
    EXPECT_EQ(state.rowCount, 2);
}

TEST_F(DragTableFile, LinkLoopIsAPathNotFound) {
    // Each link names the other, so the path never resolves. That gives a different code from the
    // dangling link in MissingFile.
    fs::create_symlink("G5.DAT", "G1.DAT");
    fs::create_symlink("G1.DAT", "G5.DAT");
    EXPECT_EQ(loadFailure("G1+"), errPathNotFound);
}

TEST_F(DragTableFile, UnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
    writeFile("G1.DAT", exampleTable);
    // The file exists and is a regular one, so the lack of read permission is the only ground for
    // refusal.
    fs::permissions("G1.DAT", fs::perms::none);
    EXPECT_EQ(loadFailure("G1+"), errAccessRefused);
}

}  // namespace
}  // namespace ballistics
