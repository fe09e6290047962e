#pragma once

#include "ScratchFolder.h"
#include "dragfit/DragCsv.h"
#include "dragfit/DragFit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace ballistics::dragfit {

// The models with a shipped drag table file, and every drag function in the data.
inline const std::vector<std::string> shippedTableModels{"G1", "G5", "G6", "G7", "GS", "RA4"};
inline const std::vector<std::string> allDragFunctions{"G1", "G2", "G5", "G6", "G7",
                                                       "G8", "GI", "GS", "RA4"};

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << path;
}

inline std::filesystem::path dragFunctionPath(const std::string& model) {
    return std::filesystem::path(DRAG_FUNCTION_DIR) / (model + ".csv");
}

inline std::filesystem::path shippedTablePath(const std::string& model) {
    return std::filesystem::path(DRAG_TABLE_DIR) / (model + ".DAT");
}

inline std::vector<DragPoint> dragFunctionPoints(const std::string& model) {
    return readDragCsv(fileBytes(dragFunctionPath(model)), model + ".csv", "Mach");
}

// A fresh empty directory that is the current directory while the test runs: the program reads
// its drag table files from the current directory.
class InScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override { folder_.emplace("ballistics-tools"); }
    void TearDown() override { folder_.reset(); }

    const std::filesystem::path& directory() const { return folder_->path(); }

private:
    std::optional<ScratchFolder> folder_;
};

}  // namespace ballistics::dragfit
