// A whole program run in-process with arbitrary bytes as its reply stream and arbitrary bytes
// as its drag table files. Whatever is typed and whatever the files hold, the run ends (on E,
// at the end of input, or through the fatal error report with one of its error numbers), no
// output line is wider than 80 columns, and no "nan" or "inf" is printed.
//
// Input: two bytes giving the length of the drag file part (modulo what is left), that many
// bytes written as each of the seven drag table files (none at all for a length of 0), then the
// reply bytes.

#include "SessionRules.h"
#include "app/Program.h"
#include "console/StreamReplySource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace ballistics;

// Enough for several trajectory runs; bounds the time one input can take, as every run ends
// within its step budget.
constexpr std::size_t maxReplies = 100;

void placeDragFiles(const std::filesystem::path& folder, std::string_view bytes) {
    for (const char* name : reliability::dragFileNames) {
        std::error_code ignored;
        std::filesystem::remove(folder / name, ignored);
        if (!bytes.empty()) reliability::writeBytes(folder / name, bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static reliability::ScratchFolder folder("ballistics-fuzz-session");
    if (size < 2) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t dragLength =
        (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) %
        (rest.size() + 1);
    placeDragFiles(folder.path(), rest.substr(0, dragLength));

    std::istringstream input{std::string(rest.substr(dragLength))};
    std::ostringstream output;
    StreamReplySource stream(input);
    reliability::RecordingReplySource replies(stream, maxReplies);
    Console console(output, replies, false);
    const int status = runProgram(console).status;

    const std::string fault =
        reliability::sessionFault(output.str(), status, replies.lines(), replies.reachedEnd());
    if (!fault.empty()) {
        std::fprintf(stderr, "session fault: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
