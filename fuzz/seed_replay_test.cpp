// Replays every seed of one fuzz target (fuzz/NAME/seeds) through its
// harness, one named case per seed file, in the normal and the sanitizer
// builds. A fuzz finding is kept as a seed named after what it found
// ("lone_lead_byte_before_quote.json") and so stays a case of its own here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_root.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> seedFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VUSK_FUZZ_SEEDS))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string caseName(const testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class SeedReplay : public testing::TestWithParam<std::filesystem::path> {};

// The harness aborts on a broken invariant; the sanitizers stop on a bad access.
TEST_P(SeedReplay, RunsThroughTheHarness) {
    const std::string bytes = vusk::test::readFile(GetParam());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedReplay, testing::ValuesIn(seedFiles()), caseName);

}  // namespace
