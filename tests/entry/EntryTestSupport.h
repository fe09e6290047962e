#pragma once

#include "StageHarness.h"
#include "base/Fatal.h"

#include <gtest/gtest.h>

#include <optional>

namespace ballistics {

using testing::fatalErrorOf;
using testing::runStage;
using testing::StageRun;

// Entry faults must name a place of the entry dialogues.
inline void expectEntryFatal(const std::optional<FatalError>& error, int code) {
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, code);
    EXPECT_GE(error->place, 300);
    EXPECT_LE(error->place, 399);
}

}  // namespace ballistics
