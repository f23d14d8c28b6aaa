// Parsing the asset-path map: a 50,000-line map, 20 assets per bundle.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/assets/AssetsPathMapping.h"
#include "platform/core/Debug.h"

namespace {

std::string MakeMap(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "ui/prefabs/group" + std::to_string(i / 20) + ".ab,UI/Prefabs/Group" + std::to_string(i / 20) + "/View" +
                std::to_string(i) + ".prefab\r\n";
    return text;
}

void BM_ParsePathMap(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const int lines = static_cast<int>(state.range(0));
    const std::string text = MakeMap(lines);
    for (auto _ : state) {
        auto map = std::make_unique<AssetBundles::AssetsPathMapping>();
        map->Initialize(text);
        benchmark::DoNotOptimize(map->Count());
        // Start-up never frees its map; freeing it here is not part of the figure.
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParsePathMap)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_MapLookup(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    AssetBundles::AssetsPathMapping map;
    map.Initialize(MakeMap(50000));
    std::string bundle, asset;
    int i = 0;
    for (auto _ : state) {
        std::string path = "UI/Prefabs/Group" + std::to_string((i % 50000) / 20) + "/View" + std::to_string(i % 50000) + ".prefab";
        benchmark::DoNotOptimize(map.MapAssetPath(path, bundle, asset));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapLookup);

}  // namespace

BENCHMARK_MAIN();
