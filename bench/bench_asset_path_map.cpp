// Parsing the asset-path map: a 50,000-line map, 20 assets per bundle; also set against a bare
// split of the same lines into the same two tables (path to bundle, bundle to its paths), in
// alternating rounds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/BenchCompare.h"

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
        // A new map each round, so that Initialize never meets entries from the round before.
        auto map = std::make_unique<AssetBundles::AssetsPathMapping>();
        map->Initialize(text);
        benchmark::DoNotOptimize(map->Count());
        // Start-up never frees its map; freeing it here is not part of the figure.
        state.PauseTiming();
        // The explicit reset matters: left to the end of the scope, the destructor would run after
        // ResumeTiming and be timed.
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
        // Walks the paths in map order and wraps round, so each lookup asks for a path the map
        // text holds: i = 50021 gives Group1/View21. Building the string is part of the timed
        // loop.
        std::string path = "UI/Prefabs/Group" + std::to_string((i % 50000) / 20) + "/View" + std::to_string(i % 50000) + ".prefab";
        benchmark::DoNotOptimize(map.MapAssetPath(path, bundle, asset));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapLookup);

void BM_ParsePathMapAgainstBareSplit(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string text = MakeMap(50000);
    lkbench::Compare(
        state, "path map: parse 50,000 lines", "bare split into the same two hash maps", 0.0,
        [&] {
            // Destroyed at the end of the lambda, as the two tables of the other side are, so both
            // sides include the freeing.
            AssetBundles::AssetsPathMapping map;
            map.Initialize(text);
            benchmark::DoNotOptimize(map.Count());
        },
        [&] {
            std::unordered_map<std::string, std::string> pathToBundle;
            std::unordered_map<std::string, std::vector<std::string>> bundleToPaths;
            pathToBundle.reserve(50001);
            bundleToPaths.reserve(50001);
            std::string_view rest(text);
            while (!rest.empty()) {
                size_t end = rest.find('\n');
                std::string_view line = rest.substr(0, end);
                // Without the npos test, end + 1 would wrap to 0 and a last line with no newline
                // would be read forever.
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                size_t comma = line.find(',');
                // Also skips empty lines. Only the first comma splits; later ones stay in the
                // path.
                if (comma == std::string_view::npos) continue;
                std::string bundle(line.substr(0, comma)), path(line.substr(comma + 1));
                // Must come before the next line, which moves both strings away. A repeated path
                // would be listed again here, while emplace keeps its first bundle.
                bundleToPaths[bundle].push_back(path);
                pathToBundle.emplace(std::move(path), std::move(bundle));
            }
            benchmark::DoNotOptimize(pathToBundle.size());
        });
}
BENCHMARK(BM_ParsePathMapAgainstBareSplit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
