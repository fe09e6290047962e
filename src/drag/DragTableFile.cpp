#include "drag/Drag.h"

#include "base/Checked.h"
#include "base/Place.h"
#include "drag/DragNumberReader.h"

#include <cerrno>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace ballistics {

namespace {

// The table is created with room for the rounded row count; larger counts are refused.
constexpr long maxTableRows = 2046;

// The error number the report gives for a refusal to look at or open the file.
int openErrorCode(int errorNumber) {
    switch (errorNumber) {
        case ENOENT: return errFileNotFound;
        case EMFILE:
        case ENFILE: return errTooManyFiles;
        case ETXTBSY:
        case EBUSY: return errSharingRefused;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return errPathNotFound;
        default: return errAccessRefused;
    }
}

// Only a regular file is opened (a link is followed to what it names): opening a FIFO would
// wait for a writer, and a device or a directory is no table.
std::ifstream openDragFile(const std::string& fileName) {
    struct stat info {};
    if (stat(fileName.c_str(), &info) != 0) {
        raiseFatal(openErrorCode(errno), Place::tableFileStat);
    }
    if (!S_ISREG(info.st_mode)) raiseFatal(errAccessRefused, Place::tableFileNotRegular);
    errno = 0;
    std::ifstream file(fileName, std::ios::binary);
    if (!file.is_open()) {
        raiseFatal(errno == 0 ? errAccessRefused : openErrorCode(errno), Place::tableFileOpen);
    }
    return file;
}

std::string tableFileNameOf(const std::string& dragModel) {
    return dragModel.substr(0, dragModel.empty() ? 0 : dragModel.size() - 1) + ".DAT";
}

const DragBand& tableRow(const ShotState& state, long row) {
    if (row < 1 || static_cast<std::size_t>(row) > state.dragTable.size()) {
        raiseFatal(errIndexOutOfRange, Place::tableRowIndex);
    }
    return state.dragTable[static_cast<std::size_t>(row - 1)];
}

}  // namespace

void loadDragTable(ShotState& state) {
    state.tableFileName = tableFileNameOf(state.dragModel);
    std::ifstream file = openDragFile(state.tableFileName);
    DragNumberReader numbers(file);

    state.rowCount = numbers.next();
    const long tableRows = roundToWhole(state.rowCount, Place::rowCountWhole);
    if (tableRows < 0 || tableRows > maxTableRows) {
        raiseFatal(errIndexOutOfRange, Place::rowCountRange);
    }
    state.dragTable.assign(static_cast<std::size_t>(tableRows), DragBand{});
    // A count below 1 that rounds to 1 would leave row 1 unread and its zeros in use.
    if (state.rowCount < 1 && tableRows == 1) {
        raiseFatal(errReadPastEnd, Place::rowCountBelowOne);
    }

    // Rows are read while the row number is within the count as read, so a count of 2.5 reads
    // two rows into a table with room for three.
    for (long row = 1; static_cast<double>(row) <= state.rowCount; ++row) {
        DragBand& band = state.dragTable[static_cast<std::size_t>(row - 1)];
        band.thresholdFps = numbers.next();
        band.dragA = numbers.next();
        band.dragM = numbers.next();
    }
}

// Row 1 is examined before the count is tested, so an empty table fails at the first lookup.
bool dragTableLookup(const ShotState& state, double velocityFps, double& dragA, double& dragM) {
    for (long row = 1;; ++row) {
        const DragBand& band = tableRow(state, row);
        if (band.thresholdFps < velocityFps) {
            dragA = band.dragA;
            dragM = band.dragM;
            return true;
        }
        if (state.rowCount < static_cast<double>(row + 1)) return false;
    }
}

}  // namespace ballistics
