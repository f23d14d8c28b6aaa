#pragma once
// The fuzz targets: each takes one input, feeds it to a reader of outside input and checks what
// the reader promises, not only that it returns. libFuzzer runs them (fuzz/FuzzMain.cpp, under
// clang) and an ordinary test replays the kept corpus (tests/fuzz/), so a fixed fault stays fixed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lkfuzz {

using TargetFn = void (*)(std::string_view input);

struct Target {
    const char* name;
    TargetFn run;
};

// Every target, by the name of its corpus folder under fuzz/corpus/.
const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

// A broken promise: the fuzzer reports it as a crash; the replay test as a failure.
[[noreturn]] void Fail(const std::string& what);
// What Fail does instead of aborting (the replay test throws).
using FailHandler = void (*)(const std::string& what);
void SetFailHandler(FailHandler handler);

void VersionFile(std::string_view input);
void PathMap(std::string_view input);
void Manifest(std::string_view input);
void Json(std::string_view input);
void Bundle(std::string_view input);
void SdkMask(std::string_view input);
void Socket(std::string_view input);
void StartParams(std::string_view input);
void Utility(std::string_view input);
void MapData(std::string_view input);
void Database(std::string_view input);

}  // namespace lkfuzz

#define LK_FUZZ_CHECK(cond, what)                                                              \
    do {                                                                                       \
        if (!(cond)) ::lkfuzz::Fail(std::string(__FILE__) + ":" + std::to_string(__LINE__) + \
                                    ": " #cond ": " + std::string(what));                      \
    } while (0)
