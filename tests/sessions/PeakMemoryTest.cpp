// The built program through a pipe: a whole scripted first pass stays within a small footprint.

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 8 * 1024 = 8192, in KiB because that is the unit Linux uses for ru_maxrss; the check is strict,
// so a peak of exactly 8192 fails.
constexpr long peakLimitKiB = 8 * 1024;

TEST(PeakMemory, ScriptedFirstPassStaysUnder8MB) {
#ifdef BALLISTICS_SANITIZED_BUILD
    // Returns from the test here, so in a sanitized build the code below is compiled but never
    // run.
    GTEST_SKIP() << "the sanitizers' shadow memory is not the program's footprint";
#endif
    const std::string replies = std::string(SESSIONS_DIR) + "/MenuReplies.in";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, replies.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // argv takes pointers to non-const char, so the path is copied into a writable array.
    char program[] = PROGRAM_PATH;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    rusage usage{};
    // wait4 reaps this one child and returns its own usage, whereas getrusage with RUSAGE_CHILDREN
    // would give the largest peak among all children waited for.
    ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(usage.ru_maxrss, peakLimitKiB) << "peak resident set in KiB";
}

}  // namespace
