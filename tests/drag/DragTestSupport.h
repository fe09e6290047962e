#pragma once

#include "console/Fatal.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace ballistics {

// A fresh empty directory that is the current directory while the test runs; drag files are
// always read from the current directory.
class InTemporaryDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ballistics-drag-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
    }

    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    static void writeFile(const std::string& name, std::string_view bytes) {
        std::ofstream file(name, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good()) << name;
    }

private:
    std::filesystem::path directory_;
    std::filesystem::path previous_;
};

// The fatal error an action ends with, or nothing when it returns.
template <class Action>
std::optional<FatalError> fatalErrorOf(Action&& action) {
    try {
        action();
    } catch (const FatalError& error) {
        return error;
    }
    return std::nullopt;
}

// The error number of the fatal error an action ends with, 0 when it returns. Every failure
// of the drag models names a place of its own.
template <class Action>
int fatalCodeOf(Action&& action) {
    const std::optional<FatalError> error = fatalErrorOf(action);
    if (!error) return 0;
    EXPECT_GE(error->place, 200);
    EXPECT_LE(error->place, 299);
    return error->code;
}

}  // namespace ballistics
