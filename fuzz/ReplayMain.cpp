// Runs a fuzz target once over each file it is given (files, or folders of files), so the seed
// corpus and the kept regression inputs are replayed by the ordinary test suite with any
// compiler. A target signals a broken property by aborting, which fails the test.
//
// Usage: replay_<target> PATH... ; folders that do not exist are skipped, but at least one
// input must be found.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsUnder(const fs::path& path) {
    std::vector<fs::path> inputs;
    if (fs::is_regular_file(path)) inputs.push_back(path);
    if (fs::is_directory(path))
        for (const auto& entry : fs::directory_iterator(path))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    // All found first, as absolute paths: a target may change the current directory.
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
        for (const fs::path& input : inputsUnder(fs::absolute(argv[i]))) inputs.push_back(input);
    for (const fs::path& input : inputs) {
        const std::string bytes = bytesOf(input);
        std::fprintf(stderr, "replaying %s\n", input.string().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
