// The asset-bundle manager on packed content: 1,000 asset loads over 200 bundles of 20 assets
// each (5 asked for per bundle), with 0 to 3 dependencies per bundle. The anchor does the same
// reads by hand in the same process, in alternating rounds: each bundle file read whole past its
// leading bytes, and each asked-for asset unzipped from it with libzip. Further figures: frames
// until every load is delivered, the CPU of one manager step with 1,000 loads pending, and the
// open file descriptors once all is delivered.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/BenchCompare.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "tests/support/PackedContent.h"

namespace {

using AssetBundles::AssetBundleManager;

constexpr int kBundles = 200;
constexpr int kBaseBundles = 50;  // no dependencies of their own
constexpr int kAssetsPerBundle = 20;
constexpr int kLoadsPerBundle = 5;
constexpr int kLoads = kBundles * kLoadsPerBundle;
constexpr size_t kAssetBytes = 4096;

std::string BundleFolder(int i) { return "Bench/B" + std::to_string(i); }
std::string AssetName(int bundle, int asset) { return BundleFolder(bundle) + "/a" + std::to_string(asset) + ".txt"; }
// Load i asks for asset (i % 5) * 4 of bundle i / 5.
std::string AssetPath(int load) { return AssetName(load / kLoadsPerBundle, (load % kLoadsPerBundle) * 4); }

// Text that deflates as game text does, about 3 to 1.
std::string AssetText(int bundle, int asset) {
    std::string text;
    for (int line = 0; text.size() < kAssetBytes; ++line)
        text += "key_" + std::to_string(bundle) + "_" + std::to_string(asset) + "_" + std::to_string(line) + " = value " +
                std::to_string((bundle * 131 + asset * 17 + line * 7) % 1000) + "\n";
    text.resize(kAssetBytes);
    return text;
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
        for (int b = 0; b < kBundles; ++b)
            for (int a = 0; a < kAssetsPerBundle; ++a) c->Add(AssetName(b, a), AssetText(b, a));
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

// Everything the loads need, by hand: the bundle files of the asked-for assets and of their
// dependencies, each read whole past its leading bytes and opened as a zip, and each asked-for
// asset unzipped.
size_t RawReadsAndUnzips(const std::string& folder) {
    size_t bytes = 0;
    auto open = [&](const std::string& name, std::string& data) -> zip_t* {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        data = ss.str();
        const uint32_t offset = BuildUtils::GetPassWordOffest(name);
        zip_error_t err;
        zip_error_init(&err);
        zip_source_t* src = zip_source_buffer_create(data.data() + offset, data.size() - offset, 0, &err);
        zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
        zip_error_fini(&err);
        return z;
    };
    for (int b = 0; b < kBundles; ++b) {
        std::string data;
        zip_t* z = open(AssetBundles::AssetBundleUtility::AssetBundlePathToAssetBundleName(BundleFolder(b)), data);
        for (int l = 0; l < kLoadsPerBundle; ++l) {
            const std::string entry = "Assets/AssetsPackage/" + AssetName(b, l * 4);
            zip_stat_t st;
            zip_stat_init(&st);
            zip_stat(z, entry.c_str(), 0, &st);
            zip_file_t* f = zip_fopen(z, entry.c_str(), 0);
            std::string out(static_cast<size_t>(st.size), '\0');
            bytes += static_cast<size_t>(zip_fread(f, out.data(), out.size()));
            zip_fclose(f);
            benchmark::DoNotOptimize(out.data());
        }
        zip_discard(z);
    }
    return bytes;
}

// The manager's side of a round: `load` runs on a fresh manager and is timed.
template <typename Load>
void CompareWithRawReads(benchmark::State& state, const std::string& hotPath, Load&& load) {
    const std::string folder = (Content().root().path() / "out" / "AssetBundles").string();
    double hot = 0.0, anchor = 0.0;
    bool hotFirst = true;
    size_t bytes = 0;
    auto hotRound = [&] {
        AssetBundleManager* m = BootManager();
        hot += lkbench::Time([&] { load(m); });
        engine::Engine::Reset();
    };
    auto anchorRound = [&] { anchor += lkbench::Time([&] { bytes = RawReadsAndUnzips(folder); }); };
    for (auto _ : state) {
        if (hotFirst) {
            hotRound();
            anchorRound();
        } else {
            anchorRound();
            hotRound();
        }
        hotFirst = !hotFirst;
    }
    lkbench::Report(state, hotPath, "raw file reads + libzip unzip of the same assets", hot, anchor, 0.5);
    state.counters["asset_bytes"] = static_cast<double>(bytes);
}

void BM_ThousandLoadsAgainstRawReads(benchmark::State& state) {
    CompareWithRawReads(state, "assets: 1,000 loads over 200 bundles", [](AssetBundleManager* m) {
        int delivered = 0;
        LoadAll(m, delivered);
        for (int frames = 0; delivered < kLoads && frames < 10000; ++frames) engine::Engine::Step(1.0f / 60.0f);
    });
}
BENCHMARK(BM_ThousandLoadsAgainstRawReads)->Unit(benchmark::kMillisecond);

// Scripts that load whole bundles and then take a few assets of each from the cache: the
// bundle's other assets must cost nothing until they are asked for.
void BM_BundleLoadsThenFiveAssetsEach(benchmark::State& state) {
    CompareWithRawReads(state, "assets: 200 whole-bundle loads, then 1,000 assets from the cache",
                        [](AssetBundleManager* m) {
                            std::vector<std::shared_ptr<AssetBundles::BaseAssetBundleAsyncLoader>> loaders;
                            for (int b = 0; b < kBundles; ++b)
                                loaders.push_back(m->LoadAssetBundleAsync(
                                    AssetBundles::AssetBundleUtility::AssetBundlePathToAssetBundleName(BundleFolder(b))));
                            auto done = [&] {
                                for (auto& l : loaders)
                                    if (!l->IsDone()) return false;
                                return true;
                            };
                            for (int frames = 0; !done() && frames < 10000; ++frames) engine::Engine::Step(1.0f / 60.0f);
                            for (int load = 0; load < kLoads; ++load) benchmark::DoNotOptimize(m->GetAssetCache(AssetPath(load)));
                            for (auto& l : loaders) l->Dispose();
                        });
}
BENCHMARK(BM_BundleLoadsThenFiveAssetsEach)->Unit(benchmark::kMillisecond);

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
