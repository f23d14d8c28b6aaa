// The asset-bundle manager on packed content: 1,000 asset loads over 200 bundles with 0 to 3
// dependencies each. Figures: frames until every load is delivered, the CPU of one manager step
// with 1,000 loads pending, and the open file descriptors once all is delivered.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/assets/AssetBundleManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "tests/support/PackedContent.h"

namespace {

using AssetBundles::AssetBundleManager;

constexpr int kBundles = 200;
constexpr int kBaseBundles = 50;  // no dependencies of their own
constexpr int kAssetsPerBundle = 5;
constexpr int kLoads = kBundles * kAssetsPerBundle;

std::string BundleFolder(int i) { return "Bench/B" + std::to_string(i); }
std::string AssetPath(int load) {
    return BundleFolder(load / kAssetsPerBundle) + "/a" + std::to_string(load % kAssetsPerBundle) + ".txt";
}

// Bundles past the base ones need (i % 4) of the base bundles, so no chain grows long.
std::string Declaration() {
    std::string decl = R"({"bundles": {)";
    for (int i = 0; i < kBundles; ++i) {
        decl += (i ? ",\"" : "\"") + BundleFolder(i) + "\": [";
        int deps = i < kBaseBundles ? 0 : i % 4;
        for (int d = 0; d < deps; ++d)
            decl += (d ? ",\"" : "\"") + BundleFolder((i * 7 + d * 13) % kBaseBundles) + "\"";
        decl += "]";
    }
    return decl + "}}";
}

lktest::PackedContent& Content() {
    static std::unique_ptr<lktest::PackedContent> content = [] {
        auto c = std::make_unique<lktest::PackedContent>();
        c->Declare(Declaration());
        for (int load = 0; load < kLoads; ++load) c->Add(AssetPath(load), std::string(512, static_cast<char>('a' + load % 26)));
        c->Pack();
        return c;
    }();
    return *content;
}

AssetBundleManager* BootManager() {
    engine::Debug::SetConsoleOutput(false);
    engine::Engine::Reset();
    engine::Application::streamingAssetsPath = (Content().root().path() / "out").string();
    engine::Application::persistentDataPath = (Content().root().path() / "persistent").string();
    AssetBundleManager* m = AssetBundleManager::Instance();
    auto init = engine::Engine::StartRoutine(m->Initialize(), "Initialize");
    for (int i = 0; i < 100 && !init->done; ++i) engine::Engine::Step(1.0f / 60.0f);
    return m;
}

void LoadAll(AssetBundleManager* m, int& delivered) {
    for (int load = 0; load < kLoads; ++load)
        m->LoadAssetAsync(AssetPath(load), engine::AssetType::Any, [&delivered](engine::AssetPtr) { ++delivered; });
}

void BM_ThousandLoadsUntilDelivered(benchmark::State& state) {
    long long frames = 0;
    int fds = 0, fdsBefore = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AssetBundleManager* m = BootManager();
        fdsBefore = lktest::OpenFdCount();
        state.ResumeTiming();
        int delivered = 0;
        LoadAll(m, delivered);
        frames = 0;
        while (delivered < kLoads && frames < 10000) {
            engine::Engine::Step(1.0f / 60.0f);
            ++frames;
        }
        state.PauseTiming();
        fds = lktest::OpenFdCount();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["frames_until_delivered"] = static_cast<double>(frames);
    state.counters["open_fds_before"] = fdsBefore;
    state.counters["open_fds_at_end"] = fds;
    state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(BM_ThousandLoadsUntilDelivered)->Unit(benchmark::kMillisecond);

// The manager's own step alone (no engine frame, so no request advances): every one of the
// 1,000 asset loaders and bundle loaders is walked and found still waiting.
void BM_ManagerStepWithThousandPending(benchmark::State& state) {
    AssetBundleManager* m = BootManager();
    int delivered = 0;
    LoadAll(m, delivered);
    m->Update();  // admits the first requests
    for (auto _ : state) m->Update();
    state.counters["pending"] = kLoads - delivered;
    state.counters["running_requests"] = static_cast<double>(m->RunningRequesterCount());
    engine::Engine::Reset();
}
BENCHMARK(BM_ManagerStepWithThousandPending)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
