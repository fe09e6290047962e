#pragma once

// The golden sessions and what both of their runners share: the list of cases, the scratch
// folder with the drag files a case names, and the report of the first differing line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ballistics::sessions {

namespace fs = std::filesystem;

struct SessionCase {
    const char* name;
    int status;
    std::vector<std::string> dragFiles;  // from tables/, or fixtures/ when the name says so
};

// Every .in file in tests/sessions must be listed here. The labels, layouts and the values the
// worked examples give were written from what the program must print; the other table values
// were checked against those examples and an independent time-stepped integration (the
// trajectory tests), then kept as reviewed regression values.
inline const std::vector<SessionCase>& sessionCases() {
    static const std::vector<SessionCase> cases = {
        {"MenuReplies", 0, {}},
        {"MenuEndOfInput", 0, {}},
        {"DragModelChoices", 0, {"RA4.DAT"}},
        {"MissingDragFile", 1, {}},
        {"EntryPaths", 0, {}},
        {"CoefficientRun", 0, {}},
        {"CoefficientNoBand", 0, {}},
        {"CoefficientNoTableYet", 1, {}},
        {"IndexColumns", 0, {}},
        {"UpwardShotApex", 0, {}},
        {"UpwardShotNegativeRowVelocity", 1, {}},
        {"SideCalculators", 0, {}},
        {"MaxRangeZero", 1, {}},
        {"GunWeightZero", 1, {}},
        {"ReplyOverflow", 1, {}},
        {"PressureZero", 1, {}},
        {"SightInCommand", 0, {}},
        {"WindCommand", 0, {}},
        // Overflows end the program at the operation that overflows, after the text before it.
        {"RecoilBoreOverflow", 1, {}},
        {"HeaderDiameterOverflow", 1, {}},
        {"CoefficientDiameterOverflow", 1, {}},
        {"RowEnergyOverflow", 1, {}},
        {"RowSpacingOverflow", 1, {}},
    };
    return cases;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string visible(const std::string& line) {
    std::string shown;
    for (char c : line) {
        if (c == ' ') shown += "\xc2\xb7";
        else if (static_cast<unsigned char>(c) < 32 || c == 127) {
            char code[8];
            std::snprintf(code, sizeof code, "<%02X>", static_cast<unsigned char>(c));
            shown += code;
        } else shown += c;
    }
    return shown;
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        line += c;
        if (c == '\n') lines.push_back(std::exchange(line, ""));
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Names the first differing line and shows both with blanks and control characters visible.
inline std::string firstDifference(const std::string& expected, const std::string& actual) {
    const auto want = splitLines(expected);
    const auto got = splitLines(actual);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "<no line>";
        const std::string b = i < got.size() ? got[i] : "<no line>";
        if (a != b)
            return "line " + std::to_string(i + 1) + "\n expected: " + visible(a) +
                   "\n   actual: " + visible(b);
    }
    return "no difference";
}

// Copies the drag files a case names into the current folder: from fixtures/ when there is one
// of that name, otherwise the shipped table.
inline void copyDragFiles(const SessionCase& session, const fs::path& folder) {
    for (const std::string& file : session.dragFiles) {
        const fs::path fixture = fs::path(SESSIONS_DIR) / "fixtures" / file;
        const fs::path source = fs::exists(fixture) ? fixture : fs::path(TABLES_DIR) / file;
        fs::copy_file(source, folder / fs::path(file).filename());
    }
}

inline fs::path sessionFile(const SessionCase& session, const char* extension) {
    return fs::path(SESSIONS_DIR) / (std::string(session.name) + extension);
}

inline std::string sessionName(const ::testing::TestParamInfo<SessionCase>& param) {
    return param.param.name;
}

}  // namespace ballistics::sessions
