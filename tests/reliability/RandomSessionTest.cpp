// Thousands of short sessions of plausible and hostile replies, generated from fixed seeds and
// run in-process over the drag tables of tables/. Each must end (on E, at the end of input or
// through the fatal error report with one of its error numbers), keep every line within 80
// columns and never print "nan" or "inf". A watchdog ends the whole test, naming the session,
// should one of them hang.

#include "SessionRules.h"
#include "app/Program.h"
#include "console/StreamReplySource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ballistics {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Replies of one kind and how often the generator picks that kind.
struct ReplyKind {
    int weight;
    std::vector<std::string> replies;
};

std::vector<ReplyKind> replyKinds() {
    const std::string longDigits(300, '7');
    const std::string longLetters = std::string(150, 'G') + std::string(150, 'W');
    return {
        {10, {""}},
        {14, {"N", "n", "W", "w", "A", "a", "V", "v", "M", "m", "T", "t", "R", "r", "S", "s",
              "B", "b", "  W", "W,x", "W ", "WIND"}},
        {2, {"E", "e"}},
        {8, {"G", "g", "I", "i", "V", "v", "B", "b", "G1-", "g1-", "G2-", "g2-", "G5-", "g5-",
             "G6-", "g6-", "G7-", "g7-", "G8-", "g8-", "SI", "si", "G1+", "g1+", "G5+", "g5+",
             "G6+", "g6+", "G7+", "g7+", "GS+", "gs+", "GL+", "gl+", "RA4+", "ra4+", "Si", "G1",
             "X", "RA4"}},
        {8, {"Y", "y", "N", "n", "YES", "Y "}},
        {16, {"0", "1", "-1", "2", "3", "10", "30", "45", "59", "60", "89", "90", "-30", "-90",
              "100", "150", "180", "200", "300", "500", "1000", "2500", "2800", "3500", ".308",
              ".4", ".6", "29.53", "1.5", "0.001", "5000", "-500", "-2800"}},
        {8, {"1E300", "-1E300", "1E400", "-1E400", "1D308", "1E-300", "4.9E-324", "&HFFFF",
             "&H8000", "&B1", "&O7", "&", "-0", ".", "-", "1.7976931348623157E308", "1E6",
             "1E-6", "65535", "2147483648", "-2147483649", "1E20", "1E-12"}},
        {6, {longDigits, longLetters, "\"30-06, IMPROVED\"", "\"unclosed, quote", ",5", "12,5",
             "   ", "\x01\x07\t", "12\x08\x08" "34", "\x1b[D\x1b[A7", "\x1b", "abc\x7f",
             "\x1bOD9", "\t150", "1 2", "1.2.3"}},
    };
}

const char* const lineEnds[] = {"\n", "\r", "\r\n"};

// One session: a few to a few dozen replies, sometimes with the E command at the end. A reply
// keeps the value offered (an empty reply) with a chance chosen per session, so some sessions
// wander off at once while others get through the dialogue to the menu and its commands.
std::string randomSession(std::uint64_t seed, const std::vector<ReplyKind>& kinds) {
    std::mt19937_64 random(seed);
    int totalWeight = 0;
    for (const ReplyKind& kind : kinds) totalWeight += kind.weight;
    const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    constexpr std::size_t noisePercents[] = {5, 15, 40, 100};
    const std::size_t noisePercent = noisePercents[pick(std::size(noisePercents))];

    std::string session;
    const std::size_t replyCount = 3 + pick(60);
    for (std::size_t i = 0; i < replyCount; ++i) {
        if (pick(100) < noisePercent) {
            auto roll = static_cast<int>(pick(static_cast<std::size_t>(totalWeight)));
            std::size_t k = 0;
            while (roll >= kinds[k].weight) roll -= kinds[k++].weight;
            session += kinds[k].replies[pick(kinds[k].replies.size())];
        }
        session += lineEnds[pick(3)];
    }
    if (pick(2) == 0) session += "E\n";
    return session;
}

std::string visible(const std::string& text) {
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n') shown += "\\n\n";
        else if (byte < 32 || byte >= 127) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            shown += code;
        } else shown += c;
    }
    return shown;
}

struct SessionRun {
    std::string output;
    int status;
    std::string fault;
};

SessionRun runSession(const std::string& replyBytes) {
    std::istringstream input(replyBytes);
    std::ostringstream output;
    StreamReplySource stream(input);
    reliability::RecordingReplySource replies(stream);
    Console console(output, replies, false);
    const int status = runProgram(console).status;
    SessionRun run{output.str(), status, ""};
    run.fault =
        reliability::sessionFault(run.output, status, replies.lines(), replies.reachedEnd());
    return run;
}

// Ends the process, naming the session, when one session runs longer than the limit.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void starting(std::string name, std::string replies) {
        std::lock_guard lock(mutex_);
        name_ = std::move(name);
        replies_ = std::move(replies);
        started_ = Clock::now();
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!finished_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (!finished_ && !name_.empty() && Clock::now() - started_ > limit_) {
                std::fprintf(stderr, "session %s did not end within %lld s; replies:\n%s\n",
                             name_.c_str(), static_cast<long long>(limit_.count()),
                             visible(replies_).c_str());
                std::abort();
            }
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    std::string name_;
    std::string replies_;
    Clock::time_point started_;
    std::thread thread_;
};

// The drag tables of tables/, whichever of them exist.
void copyDragTables(const fs::path& folder) {
    for (const char* name : reliability::dragFileNames) {
        const fs::path table = fs::path(TABLES_DIR) / name;
        if (fs::exists(table)) fs::copy_file(table, folder / name);
    }
}

// Drag files that load badly or give odd bands, each written under all seven names.
const char* const hostileDragFiles[] = {
    "3\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n",   // ends early
    "0\r\n",                                     // no rows
    "3000\r\n",                                  // more rows than the table holds
    "2\r\n2500,0.0002,1.6\x1a\r\n",              // Ctrl-Z
    "1\r\n0,1E300,5\r\n",                        // a law that overflows
    "1\r\n0,0,2\r\n",                            // no drag at all
    "1\r\n0,-0.0001,2\r\n",                      // negative drag
    "2\r\n0,0.0001,2\r\n2500,0.0002,1.6\r\n",    // slowest row first
    "1\r\n500,0.0001,2\r\n",                     // no band below 500 ft/s
    "2.5\r\n2500,0.0002,1.6\r\n0,0.0001,2\r\n",  // a count that is not whole
};

constexpr std::uint64_t baseSeed = 0x5EED2026;
constexpr int sessionCount = 3000;
constexpr int hostileFileEvery = 8;  // every eighth session uses a hostile drag file

TEST(RandomSessions, EveryOneEndsWithinTheLineWidthAndWithoutUndefinedNumbers) {
    reliability::ScratchFolder tables("ballistics-random-tables");
    copyDragTables(tables.path());
    reliability::ScratchFolder hostile("ballistics-random-hostile");
    const std::vector<ReplyKind> kinds = replyKinds();
    Watchdog watchdog(std::chrono::seconds(120));

    int failures = 0;
    int fatalReports = 0;
    int ballisticTables = 0;
    int commandMenus = 0;
    for (int i = 0; i < sessionCount && failures < 5; ++i) {
        const bool hostileFile = i % hostileFileEvery == 0;
        const fs::path& folder = hostileFile ? hostile.path() : tables.path();
        const char* dragFile =
            hostileDragFiles[(i / hostileFileEvery) % std::size(hostileDragFiles)];
        if (hostileFile)
            for (const char* name : reliability::dragFileNames)
                reliability::writeBytes(folder / name, dragFile);
        fs::current_path(folder);

        const std::string replies = randomSession(baseSeed + static_cast<std::uint64_t>(i), kinds);
        watchdog.starting("#" + std::to_string(i), replies);
        const SessionRun run = runSession(replies);
        if (run.status == 1) ++fatalReports;
        if (run.output.find("HIT CR TO CONTINUE") != std::string::npos) ++ballisticTables;
        if (run.output.find(" E = END PROGRAM") != std::string::npos) ++commandMenus;
        if (!run.fault.empty()) {
            ++failures;
            ADD_FAILURE() << "session #" << i << ": " << run.fault
                          << (hostileFile ? "\ndrag file:\n" + visible(dragFile) : "")
                          << "\nreplies:\n" << visible(replies) << "\noutput:\n" << run.output;
        }
    }
    // Replies that read as 0 end many sessions with a division by zero; the mix must still
    // reach the ballistic table and the command menu often enough to test what follows them.
    EXPECT_GT(ballisticTables, sessionCount / 5);
    EXPECT_GT(commandMenus, sessionCount / 10);
    EXPECT_GT(fatalReports, sessionCount / 20);
    EXPECT_LT(fatalReports, sessionCount * 9 / 10);
}

}  // namespace
}  // namespace ballistics
