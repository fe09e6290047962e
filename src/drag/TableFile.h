#pragma once

#include "shot/ShotState.h"

#include <string>

namespace ballistics {

// No drag table comes near this size; a larger file is refused unread.
inline constexpr long long maxTableFileBytes = 16LL * 1024 * 1024;

/// What a drag table file's name stands for before it is opened.
enum class TablePathKind { file, folder, other, nothing };

// A look at `path` without opening it: a regular file (the only kind a table is read from), a
// folder, anything else (a FIFO, a device), or nothing at all.
TablePathKind tablePathKindOf(const std::string& path);

// A drag table file opened once, in three steps: lookAt() refuses what is no regular file
// before anything is opened, the constructor opens the name without waiting (a FIFO would wait
// for a writer), and check() looks at the opened descriptor, so the file read is the file
// checked even when another file is put under the name between the steps. Failures raise the
// fatal error report.
class TableFile {
public:
    static void lookAt(const std::string& fileName);
    explicit TableFile(const std::string& fileName);
    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // Refuses what is no regular file, or is larger than maxTableFileBytes (error 75).
    void check() const;
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

// Reads the numbers of a checked file into state.dragTable.
void readDragTable(ShotState& state, const TableFile& file);

}  // namespace ballistics
