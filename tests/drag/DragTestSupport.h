#pragma once

#include "ScratchFolder.h"
#include "StageHarness.h"
#include "base/Fatal.h"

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
    void SetUp() override { folder_.emplace("ballistics-drag"); }
    void TearDown() override { folder_.reset(); }

    static void writeFile(const std::string& name, std::string_view bytes) {
        std::ofstream file(name, std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good()) << name;
    }

private:
    std::optional<ScratchFolder> folder_;
};

using testing::fatalErrorOf;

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
