// Whatever stands in the folder under a drag file's name, loading it answers at once: only a
// regular file is read, and an endless number is read without being held.

#include "SessionRules.h"
#include "StageHarness.h"
#include "base/Fatal.h"
#include "console/ReplyNumber.h"
#include "drag/Drag.h"
#include "drag/TableFile.h"
#include "shot/ShotState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ballistics {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct LoadResult {
    std::optional<FatalError> error;
    ShotState state;
};

LoadResult loadG1() {
    LoadResult result;
    result.state.dragModel = "G1+";
    result.error = testing::fatalErrorOf([&] { loadDragTable(result.state); });
    return result;
}

// Loads G1.DAT on another thread so that a load stuck in the file system fails the test instead
// of hanging it; a reader stuck on a FIFO is set free by opening the FIFO for writing.
LoadResult loadG1Within(std::chrono::seconds limit) {
    std::future<LoadResult> load = std::async(std::launch::async, loadG1);
    if (load.wait_for(limit) == std::future_status::timeout) {
        ADD_FAILURE() << "loading G1.DAT did not return within " << limit.count() << " s";
        const int writer = open("G1.DAT", O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
    }
    return load.get();
}

int errorCodeOf(const LoadResult& result) { return result.error ? result.error->code : 0; }

TEST(DragFileRefusal, AFifoIsRefusedWithoutWaitingForAWriter) {
    reliability::ScratchFolder folder;
    ASSERT_EQ(mkfifo("G1.DAT", 0600), 0);
    EXPECT_EQ(errorCodeOf(loadG1Within(10s)), errAccessRefused);
}

TEST(DragFileRefusal, ADirectoryIsRefused) {
    reliability::ScratchFolder folder;
    fs::create_directory("G1.DAT");
    EXPECT_EQ(errorCodeOf(loadG1Within(10s)), errAccessRefused);
}

TEST(DragFileRefusal, ALinkToAnEndlessDeviceIsRefused) {
    reliability::ScratchFolder folder;
    fs::create_symlink("/dev/zero", "G1.DAT");
    EXPECT_EQ(errorCodeOf(loadG1Within(10s)), errAccessRefused);
}

TEST(DragFileRefusal, ALinkToARegularFileIsRead) {
    reliability::ScratchFolder folder;
    reliability::writeBytes("table.txt", "1\r\n0,0.0001,2\r\n");
    fs::create_symlink("table.txt", "G1.DAT");
    const LoadResult result = loadG1Within(10s);
    EXPECT_EQ(errorCodeOf(result), 0);
    ASSERT_EQ(result.state.dragTable.size(), 1u);
    EXPECT_EQ(result.state.dragTable[0].dragM, 2);
}

TEST(DragFileRefusal, ALinkToNothingIsAFileNotFound) {
    reliability::ScratchFolder folder;
    fs::create_symlink("nowhere.txt", "G1.DAT");
    EXPECT_EQ(errorCodeOf(loadG1Within(10s)), errFileNotFound);
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 15 MiB of digits in one number, just below the size limit: the load keeps 255 of them and
// reads the rest through, so its memory does not grow with the number.
TEST(DragFileRefusal, AnOverLongNumberIsReadAndDropped) {
    reliability::ScratchFolder folder;
    constexpr std::size_t digitCount = 15u << 20;
    {
        std::ofstream file("G1.DAT", std::ios::binary);
        file << "1\r\n";
        const std::string block(1u << 20, '7');
        for (std::size_t written = 0; written < digitCount; written += block.size()) file << block;
        file << ",0.0001,2\r\n";
    }
    const long peakBeforeKb = peakResidentKb();
    const LoadResult result = loadG1Within(60s);
    const long growthKb = peakResidentKb() - peakBeforeKb;

    ASSERT_EQ(errorCodeOf(result), 0);
    ASSERT_EQ(result.state.dragTable.size(), 1u);
    EXPECT_EQ(result.state.dragTable[0].thresholdFps, replyNumber(std::string(255, '7')));
    EXPECT_EQ(result.state.dragTable[0].dragA, 0.0001);
    EXPECT_EQ(result.state.dragTable[0].dragM, 2);
    EXPECT_LT(growthKb, 4 * 1024) << "the number seems to be held whole";
}

// A table, then nothing but a hole to `sizeBytes`: a sparse file, so even 10 GB costs no disk.
void writeSparseTable(const char* name, off_t sizeBytes) {
    std::ofstream(name, std::ios::binary) << "1\r\n5000,0.0001,2\r\n";
    ASSERT_EQ(truncate(name, sizeBytes), 0);
}

TEST(DragFileRefusal, AFileLargerThan16MiBIsRefusedUnread) {
    reliability::ScratchFolder folder;
    writeSparseTable("G1.DAT", off_t{10} << 30);
    // Reading 10 GB through would take far longer than the wait.
    const LoadResult refused = loadG1Within(5s);
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->code, errAccessRefused);
    EXPECT_EQ(refused.error->place, placeNumber(Place::tableFileTooLarge));

    writeSparseTable("G1.DAT", maxTableFileBytes + 1);
    EXPECT_EQ(errorCodeOf(loadG1Within(5s)), errAccessRefused);
    writeSparseTable("G1.DAT", maxTableFileBytes);
    const LoadResult read = loadG1Within(5s);
    EXPECT_EQ(errorCodeOf(read), 0);
    EXPECT_EQ(read.state.rowCount, 1);
}

// Another file put under the name between the steps of the open: the file read is the one
// that was checked, and a FIFO never holds the load.
TEST(DragFileRefusal, AFileSwappedBetweenTheStepsIsTheFileThatWasChecked) {
    reliability::ScratchFolder folder;
    std::ofstream("G7.DAT", std::ios::binary) << "1\r\n5000,0.0001,2\r\n";
    auto swapInAFifo = [] {
        ASSERT_EQ(rename("G7.DAT", "G7.REAL"), 0);
        ASSERT_EQ(mkfifo("G7.DAT", 0600), 0);
    };

    // Swapped after the look, before the open: the FIFO is opened without waiting and refused.
    std::future<std::optional<FatalError>> openedFifo = std::async(std::launch::async, [&] {
        TableFile::lookAt("G7.DAT");
        swapInAFifo();
        return testing::fatalErrorOf([] { TableFile("G7.DAT").check(); });
    });
    ASSERT_EQ(openedFifo.wait_for(5s), std::future_status::ready) << "the open waits on the FIFO";
    const std::optional<FatalError> refused = openedFifo.get();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->code, errAccessRefused);
    EXPECT_EQ(refused->place, placeNumber(Place::tableFileNotRegular));

    // Swapped after the open, before the check: the opened file is checked and read.
    ASSERT_EQ(unlink("G7.DAT"), 0);
    ASSERT_EQ(rename("G7.REAL", "G7.DAT"), 0);
    TableFile::lookAt("G7.DAT");
    const TableFile opened("G7.DAT");
    swapInAFifo();
    opened.check();
    ShotState state;
    readDragTable(state, opened);
    ASSERT_EQ(state.dragTable.size(), 1u);
    EXPECT_EQ(state.dragTable[0].thresholdFps, 5000);
}

}  // namespace
}  // namespace ballistics
