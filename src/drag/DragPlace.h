#pragma once

namespace ballistics {

// Places in the drag models that can end the program with the fatal error report.
enum class DragPlace : int {
    tableFileStat = 201,        // the drag file cannot be found or looked at
    tableFileNotRegular = 202,  // a directory, FIFO or device stands under the file name
    tableFileOpen = 203,        // the file system refuses to open the drag file
    tableFileEnd = 204,         // the drag file ends, or reaches Ctrl-Z, before a number
    rowCountWhole = 205,        // the row count is too large to become a whole number
    rowCountRange = 206,        // the row count rounds below 0 or above the table's room
    rowCountBelowOne = 207,     // the row count rounds to 1 but no row would be read
    tableRowIndex = 208,        // the lookup reaches a row the table does not have
    tableNumberRange = 209,     // a number of the drag file lies beyond the double range
};

}  // namespace ballistics
