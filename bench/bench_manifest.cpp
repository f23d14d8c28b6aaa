// Manifests of 20,000 records: parsing one, and comparing an installed one with a server one
// in which every tenth bundle changed and 500 are new.
#include <benchmark/benchmark.h>

#include "framework/assets/Manifest.h"
#include "framework/assets/ManifestJson.h"
#include "platform/core/Debug.h"

namespace {

const int kRecords = 20000;

std::string Hex(uint64_t a, uint64_t b) {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
    return buf;
}

std::string MakeManifest(int records, int changedEvery, int added) {
    CustomAssetBundleManifest::Results r;
    for (int i = 0; i < records + added; ++i) {
        std::string name = "map/area" + std::to_string(i / 50) + "/bundle" + std::to_string(i) + ".ab";
        CustomBundleDetails d;
        d.m_FileName = name;
        d.m_Crc = static_cast<uint32_t>(i * 2654435761u);
        bool changed = changedEvery && i % changedEvery == 0;
        d.m_Hash = Hex(static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ull, changed ? 1 : 0);
        if (i % 3 == 0) d.m_Dependencies = {"common/shaders.ab", "ui/atlas" + std::to_string(i % 17) + ".ab"};
        d.m_FileSize = std::to_string(1 + i % 900);
        r.Set(name, d);
    }
    return AssetBundles::ManifestJson::Write(r);
}

void BM_ParseManifest(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string text = MakeManifest(kRecords, 0, 0);
    for (auto _ : state) {
        AssetBundles::Manifest m("localupdate");
        m.LoadFromAssetbundle(text);
        benchmark::DoNotOptimize(m.Length());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseManifest)->Unit(benchmark::kMillisecond);

void BM_ParseAndCompareTwoManifests(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string installedText = MakeManifest(kRecords, 0, 0);
    const std::string serverText = MakeManifest(kRecords, 10, 500);
    size_t changed = 0, missing = 0;
    for (auto _ : state) {
        AssetBundles::Manifest installed("localupdate"), server("commonupdate");
        installed.LoadFromAssetbundle(installedText);
        server.LoadFromAssetbundle(serverText);
        changed = installed.CompareTo(server).size();
        missing = installed.CheckCompareTo(server).size();
        benchmark::DoNotOptimize(changed + missing);
    }
    state.counters["changed"] = static_cast<double>(changed);
    state.counters["missing"] = static_cast<double>(missing);
}
BENCHMARK(BM_ParseAndCompareTwoManifests)->Unit(benchmark::kMillisecond);

void BM_CompareParsedManifests(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    AssetBundles::Manifest installed("localupdate"), server("commonupdate");
    installed.LoadFromAssetbundle(MakeManifest(kRecords, 0, 0));
    server.LoadFromAssetbundle(MakeManifest(kRecords, 10, 500));
    for (auto _ : state) benchmark::DoNotOptimize(installed.CompareTo(server).size());
    state.SetItemsProcessed(state.iterations() * (kRecords + 500));
}
BENCHMARK(BM_CompareParsedManifests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
