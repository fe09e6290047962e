#pragma once

#include <string>
#include <string_view>

namespace ballistics {

// Replaces `path` with `contents` in one step: the text goes to a new file in the same folder,
// which is then renamed over `path`, so that a reader never sees half a file and a failure
// leaves the old file (or none) in place. Throws CardFailure naming `what` and the file:
// exitUsage when the file cannot be made there, exitStreamFailed when writing it fails.
void replaceFile(const std::string& path, std::string_view contents, std::string_view what);

}  // namespace ballistics
