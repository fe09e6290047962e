#pragma once

#include "ScratchFolder.h"

// What every whole-session check shares, the fuzz targets and the random-session test alike:
// a reply source that remembers what it handed out, a scratch folder to hold the drag files,
// and the rules a finished session must satisfy.

#include "base/Fatal.h"
#include "console/Console.h"
#include "console/ReplyText.h"
#include "console/ReplySource.h"
#include "console/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace ballistics::reliability {

// Passes reply lines through from another source and keeps them, so a check can tell the
// program's own text from what was typed; after `maxReplies` lines it reports end of input.
class RecordingReplySource : public ReplySource {
public:
    explicit RecordingReplySource(ReplySource& source, std::size_t maxReplies = SIZE_MAX)
        : source_(source), maxReplies_(maxReplies) {}

    std::optional<std::string> readLine(Console& console) override {
        std::optional<std::string> line;
        if (lines_.size() < maxReplies_) line = source_.readLine(console);
        if (line) lines_.push_back(*line);
        else reachedEnd_ = true;
        return line;
    }

    const std::vector<std::string>& lines() const { return lines_; }
    bool reachedEnd() const { return reachedEnd_; }

private:
    ReplySource& source_;
    std::size_t maxReplies_;
    std::vector<std::string> lines_;
    bool reachedEnd_ = false;
};

// The widest line of console output. A clear screen starts the next line at column 1 as a
// line end does.
inline std::size_t widestLine(std::string_view output) {
    std::size_t widest = 0;
    while (!output.empty()) {
        const std::size_t end = std::min(output.find_first_of("\n\f"), output.size());
        widest = std::max(widest, characterCount(output.substr(0, end)));
        output.remove_prefix(std::min(end + 1, output.size()));
    }
    return widest;
}

struct FatalReport {
    int code;
    int place;
};

// The fatal error report at the very end of the output ("\nError 62 at pgm-ctr: 204"), if any.
inline std::optional<FatalReport> trailingFatalReport(std::string_view output) {
    const std::size_t start = output.rfind("\nError ");
    if (start == std::string_view::npos) return std::nullopt;
    const std::string tail(output.substr(start + 1));
    int code = 0;
    int place = 0;
    int consumed = 0;
    if (std::sscanf(tail.c_str(), "Error %d at pgm-ctr: %d%n", &code, &place, &consumed) != 2)
        return std::nullopt;
    if (static_cast<std::size_t>(consumed) != tail.size()) return std::nullopt;
    return FatalReport{code, place};
}

// What one finished session must satisfy; the first rule broken, or empty when none is.
// `replies` are the lines the program was given, `reachedEnd` whether it asked past them.
inline std::string sessionFault(std::string_view output, int status,
                                const std::vector<std::string>& replies, bool reachedEnd) {
    if (widestLine(output) > static_cast<std::size_t>(lineWidth))
        return "a line is wider than 80 columns";

    // "nan" and "inf" are what a stray undefined or infinite number would look like in print;
    // only a reply typed with those letters may bring them into the output.
    bool typedNanOrInf = false;
    for (const std::string& line : replies)
        typedNanOrInf = typedNanOrInf || line.find("nan") != std::string::npos ||
                        line.find("inf") != std::string::npos;
    if (!typedNanOrInf && (output.find("nan") != std::string_view::npos ||
                           output.find("inf") != std::string_view::npos))
        return "\"nan\" or \"inf\" in the output";

    const std::optional<FatalReport> report = trailingFatalReport(output);
    if (status == 1) {
        if (!report) return "status 1 without a fatal error report at the end";
        if (!isErrorCode(report->code))
            return "fatal error report with error " + std::to_string(report->code);
        if (report->place < 100 || report->place > 699)
            return "fatal error report with place " + std::to_string(report->place);
        return "";
    }
    if (status != 0) return "exit status " + std::to_string(status);
    if (reachedEnd) return "";
    if (replies.empty()) return "ended with status 0 before any reply";
    const std::string last = extractReply(replies.back());
    if (last != "E" && last != "e") return "ended with status 0 on the reply \"" + last + "\"";
    return "";
}

using ballistics::ScratchFolder;

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names of the seven drag table files.
inline constexpr std::array<const char*, 7> dragFileNames{"G1.DAT", "G5.DAT", "G6.DAT", "G7.DAT",
                                                          "GS.DAT", "GL.DAT", "RA4.DAT"};

}  // namespace ballistics::reliability
