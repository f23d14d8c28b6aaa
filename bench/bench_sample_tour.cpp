// The sample game's tour of the client's services in the headless loop, unpaced: the frames per
// second of its busiest second (the 60 frames in a row that took the most time, with every
// service of the tour at work), and each service's share of the CPU per frame in that second.
//
// Figures: `fps_busiest_second`, `us_per_frame`, and for each service `share_<type>` (its part of
// the frame's time) and `us_<type>` (its microseconds per frame). Its row in the table sets the
// busiest second's frames against the 60 a paced second needs (target 1: it holds 60 fps).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/MainJob.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfiler.h"
#include "tests/app/SampleTourRun.h"
#include "tests/support/TempDir.h"
#include "tools/content_server/ContentServer.h"
#include "tools/larkmoor-pack/ContentPacker.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kSecond = 60;  // frames of a paced second

// The time of one frame, by what took it.
struct Frame {
    double total = 0.0;
    std::map<std::string, double> parts;
};

// Component hooks count for the component's type; the engine's own lists for their name.
std::string ServiceOf(const char* what, const std::string& owner) { return owner.empty() ? std::string(what) : owner; }

void BM_SampleTourBusiestSecond(benchmark::State& state) {
    lktest::TempDir dir;
    LarkmoorPack::ContentPacker::Pack({fs::path(LK_SOURCE_DIR) / "content", dir / "packaged/AssetBundles", "LuaScriptsJit_x64",
                                       fs::path(LK_SOURCE_DIR) / "keys/development-content-signing.key.pem"});
    contentserver::ContentServer server((dir / "packaged/AssetBundles").string());
    server.Start();
    lktest::SampleTourRun tour(dir.path());
    engine::Debug::SetConsoleOutput(false);

    std::vector<Frame> frames;
    int status = 0;
    for (auto _ : state) {
        frames.clear();
        Frame current;
        engine::FrameProfiler::SetSink([&](const char* what, const std::string& owner, double seconds) {
            if (std::string(what) == "frame") {
                current.total = seconds;
                frames.push_back(std::move(current));
                current = Frame{};
                return;
            }
            current.parts[ServiceOf(what, owner)] += seconds;
        });
        app::Options o = tour.Options(dir / "packaged", dir / ("persistent-" + std::to_string(frames.size())), server.BaseUrl());
        status = app::RunMainJob(o);
        engine::FrameProfiler::SetSink({});
        fs::remove_all(o.persistent);
    }
    engine::Debug::SetConsoleOutput(true);
    server.Stop();
    if (frames.size() < kSecond) {
        state.SkipWithError("the tour ran fewer frames than a second");
        return;
    }
    // The busiest window of a second's frames.
    double window = 0.0, best = -1.0;
    size_t bestEnd = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        window += frames[i].total;
        if (i >= kSecond) window -= frames[i - kSecond].total;
        if (i + 1 >= kSecond && window > best) {
            best = window;
            bestEnd = i + 1;
        }
    }
    std::map<std::string, double> perService;
    for (size_t i = bestEnd - kSecond; i < bestEnd; ++i)
        for (const auto& [service, seconds] : frames[i].parts) perService[service] += seconds;
    const double fps = static_cast<double>(kSecond) / best;
    state.counters["fps_busiest_second"] = fps;
    state.counters["us_per_frame"] = best / kSecond * 1e6;
    state.counters["tour_frames"] = static_cast<double>(frames.size());
    state.counters["exit_status"] = status;
    std::vector<std::pair<double, std::string>> ranked;
    for (const auto& [service, seconds] : perService) ranked.push_back({seconds, service});
    std::sort(ranked.rbegin(), ranked.rend());
    std::cout << "busiest second of the sample tour: " << fps << " frames a second; per frame:\n";
    for (const auto& [seconds, service] : ranked) {
        // Nested hooks (an engine hook list that steps components) would count twice; the lists
        // and the components here do not nest.
        state.counters["share_" + service] = seconds / best;
        state.counters["us_" + service] = seconds / kSecond * 1e6;
        std::printf("  %-28s %8.1f us  %5.1f%%\n", service.c_str(), seconds / kSecond * 1e6, 100.0 * seconds / best);
    }
    state.counters["ratio"] = fps / static_cast<double>(kSecond);
    state.counters["target"] = 1.0;
    state.counters["hot_us"] = best / kSecond * 1e6;
    state.SetLabel("sample tour, busiest second | 60 paced frames a second");
}
BENCHMARK(BM_SampleTourBusiestSecond)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
