// Every kept fuzz input, replayed through its target in the ordinary build: each one broke a
// reader once (or seeds the fuzzer), and each must now pass the target's checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "fuzz/FuzzTargets.h"

namespace lkfuzz {
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
}  // namespace lkfuzz

namespace {

namespace fs = std::filesystem;

struct CheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CorpusReplay : public ::testing::TestWithParam<lkfuzz::Target> {
protected:
    void SetUp() override {
        lkfuzz::SetFailHandler([](const std::string& what) { throw CheckFailed(what); });
    }
    void TearDown() override { lkfuzz::SetFailHandler(nullptr); }
};

TEST_P(CorpusReplay, EveryKeptInputPassesItsTarget) {
    const fs::path folder = fs::path(LK_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string input = ReadAll(entry.path());
        try {
            GetParam().run(input);
        } catch (const CheckFailed& e) {
            ADD_FAILURE() << entry.path().filename() << ": " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << entry.path().filename() << " threw: " << e.what();
        }
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no kept inputs in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(lkfuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
