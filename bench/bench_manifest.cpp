// Manifests of 20,000 records: parsing one, and comparing an installed one with a server one
// in which every tenth bundle changed and 500 are new. Parsing and comparing are also set against
// bare RapidJSON reads into a hash map of the same records, and a bare comparison over the
// server's sorted names, in alternating rounds.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <unordered_map>

#include "bench/BenchCompare.h"
#include "framework/assets/Manifest.h"
#include "framework/assets/ManifestJson.h"
#include "platform/core/Debug.h"

namespace {

// Builds synthetic manifest text in memory and times how it is parsed and compared, so no files
// are read. MakeManifest fills a Results and has ManifestJson write it out; that text then goes to
// Manifest, and in the last two benchmarks also to BareParse, which gives a plain hash map to
// measure against. Generation depends only on the record index and the arguments, so an installed
// and a server manifest agree except where the arguments make them differ. Text is generated
// before the timed part, so its cost stays out of the figures.
const int kRecords = 20000;

// Two 64-bit halves of 16 zero-padded digits give a fixed 32 characters; the 33rd byte of the
// buffer is for the terminator. The casts match the type %llx requires, whatever uint64_t is on
// the platform.
std::string Hex(uint64_t a, uint64_t b) {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
    return buf;
}

// Indexes from records upwards are the added ones, with names a manifest made with added = 0 does
// not contain.
std::string MakeManifest(int records, int changedEvery, int added) {
    CustomAssetBundleManifest::Results r;
    for (int i = 0; i < records + added; ++i) {
        std::string name = "map/area" + std::to_string(i / 50) + "/bundle" + std::to_string(i) + ".ab";
        CustomBundleDetails d;
        d.m_FileName = name;
        // The product is unsigned and wraps modulo 2^32: i = 2 gives 1013904226. It does not
        // depend on changedEvery, so a changed record keeps its checksum.
        d.m_Crc = static_cast<uint32_t>(i * 2654435761u);
        // Zero means no changes, and testing it first also avoids a modulo by zero.
        bool changed = changedEvery && i % changedEvery == 0;
        // Only the low half marks a change. With changedEvery = 10, record 10 ends in 1 on the
        // server and in 0 in the installed manifest, while its size, checksum and dependencies
        // stay equal.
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
        // A new Manifest for each iteration, so every load starts from an empty object and its
        // construction and destruction are timed too.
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
    // The counters hold the sizes from the last iteration; the inputs never change between
    // iterations.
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
    // 20,500 is the number of server records, not of differences found.
    state.SetItemsProcessed(state.iterations() * (kRecords + 500));
}
BENCHMARK(BM_CompareParsedManifests)->Unit(benchmark::kMillisecond);

// BareParse initialises this by position, so the field order must match its braced list.
struct BareRecord {
    std::string fileName, hash, size;
    uint32_t crc = 0;
    std::vector<std::string> dependencies;
};
using BareManifest = std::unordered_map<std::string, BareRecord>;

// A missing key or a non-string value gives an empty string. Passing the length keeps any embedded
// NUL characters.
std::string Str(const rapidjson::Value& v, const char* key) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                        : std::string();
}

// Takes the text by value because ParseInsitu writes into its buffer and leaves the document's
// strings pointing there. The copy is part of the timed work, and everything returned is copied
// out before the buffer goes. The root must be an object.
BareManifest BareParse(std::string text) {
    rapidjson::Document doc;
    doc.ParseInsitu(text.data());
    BareManifest out;
    out.reserve(doc.MemberCount());
    for (auto& m : doc.GetObject()) {
        BareRecord r{Str(m.value, "m_FileName"), Str(m.value, "m_Hash"), Str(m.value, "m_FileSize"), 0, {}};
        if (auto c = m.value.FindMember("m_Crc"); c != m.value.MemberEnd() && c->value.IsUint()) r.crc = c->value.GetUint();
        if (auto d = m.value.FindMember("m_Dependencies"); d != m.value.MemberEnd() && d->value.IsArray())
            for (auto& e : d->value.GetArray()) r.dependencies.emplace_back(e.GetString(), e.GetStringLength());
        // emplace keeps the first record if a name occurs twice.
        out.emplace(std::string(m.name.GetString(), m.name.GetStringLength()), std::move(r));
    }
    return out;
}

void BM_ParseManifestAgainstBareRapidJson(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string text = MakeManifest(kRecords, 0, 0);
    lkbench::Compare(
        state, "manifest: parse 20,000 records", "bare RapidJSON into a hash map of the same records", 0.0,
        [&] {
            AssetBundles::Manifest m("localupdate");
            m.LoadFromAssetbundle(text);
            benchmark::DoNotOptimize(m.Length());
        },
        [&] { benchmark::DoNotOptimize(BareParse(text).size()); });
}
BENCHMARK(BM_ParseManifestAgainstBareRapidJson)->Unit(benchmark::kMillisecond);

void BM_CompareManifestsAgainstBareLoop(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string installedText = MakeManifest(kRecords, 0, 0), serverText = MakeManifest(kRecords, 10, 500);
    AssetBundles::Manifest installed("localupdate"), server("commonupdate");
    installed.LoadFromAssetbundle(installedText);
    server.LoadFromAssetbundle(serverText);
    // Both maps are parsed before the timing, so the bare side pays only for collecting, sorting
    // and looking up names.
    const BareManifest bareInstalled = BareParse(installedText), bareServer = BareParse(serverText);
    lkbench::Compare(
        state, "manifest: compare 20,500 records", "bare loop over the sorted names, hash map look-ups", 0.0,
        [&] { benchmark::DoNotOptimize(installed.CompareTo(server).size()); },
        [&] {
            std::vector<std::string> names;
            names.reserve(bareServer.size());
            for (auto& [name, r] : bareServer) names.push_back(name);
            // An unordered_map has no defined order, so sorting is what makes the output order
            // repeatable.
            std::sort(names.begin(), names.end());
            std::vector<std::string> out;
            for (auto& name : names) {
                auto it = bareInstalled.find(name);
                // The end check must come first, as it guards the dereference. With these inputs
                // 2,000 changed hashes and 500 new names give 2,500 results; names found only in
                // the installed map are not visited.
                if (it == bareInstalled.end() || it->second.hash != bareServer.at(name).hash) out.push_back(name);
            }
            benchmark::DoNotOptimize(out.size());
        });
}
BENCHMARK(BM_CompareManifestsAgainstBareLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
