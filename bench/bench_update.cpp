// The hot update on packed content served in-process over loopback.
// - A check with nothing to do against a 5,000-bundle manifest (2,500 of them downloads that
//   must be present), set against the same check by hand (GET, parse, compare, stat) in
//   alternating rounds; also frames and CPU from the start of the check to the game start.
// - A full update of 200 bundles, 20 MiB in all: throughput next to a plain libcurl download of
//   the same files (5 at a time, no frame loop), and the CPU of one frame while downloading.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include "bench/BenchCompare.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/core/URLSetting.h"
#include "framework/launch/ClientComponentTypes.h"
#include "framework/lua/LuaScriptManager.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/PackedContent.h"
#include "tests/support/ShippedUi.h"
#include "tools/content_server/ContentServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// CPU seconds of the calling (main) thread: the server's threads are not the client's cost.
double ThreadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void AddVersion(lktest::PackedContent& c, const std::string& res, const std::string& bundles) {
    lktest::AddShippedUi(c, bundles);
    c.Add("AssetBundles/version.bytes", "1.2.0\n" + res + "\n5").Add("Lua/Common/Main.lua", "return 1");
}

// A fresh engine with the manager started on the packaged folder; the updater is ready to check.
AssetbundleUpdater* BootUpdater(const std::string& packaged, const std::string& persistent, const std::string& url,
                                int pollWaitMs) {
    engine::Engine::Reset();
    engine::Application::streamingAssetsPath = packaged;
    engine::Application::persistentDataPath = persistent;
    engine::net::HttpClient::SetPollWait(pollWaitMs);
    RegisterClientComponentTypes();
    lktest::BuildUIRoot();
    auto* manager = AssetBundles::AssetBundleManager::Instance();
    auto init = engine::Engine::StartRoutine(manager->Initialize(), "Initialize");
    for (int i = 0; i < 1000 && !init->done; ++i) engine::Engine::Step(1.0f / 60.0f);
    URLSetting::SERVER_RESOURCE_URL = url;
    auto* updater = AssetbundleUpdater::Instance();
    updater->clientAppVersion = "1.2.0";
    updater->clientbuildVersion = "5";
    return updater;
}

// Boots the manager on the packaged folder and starts the check; returns frames to game start.
// Frames step without waiting for the network, so their CPU is the client's own work.
long long RunCheck(const std::string& packaged, const std::string& persistent, const std::string& url,
                   double* cpuSeconds = nullptr, double* stepSeconds = nullptr, long long* downloadFrames = nullptr) {
    auto* updater = BootUpdater(packaged, persistent, url, 0);
    const double cpuStart = ThreadCpu();
    updater->StartCheckUpdate(nullptr, nullptr, nullptr);
    long long frames = 0;
    double stepping = 0.0;
    long long stepped = 0;
    while (!LuaScriptManager::Instance()->HasGameStart && frames < 2000000) {
        const bool downloading = updater->isDownloading;
        const double t = ThreadCpu();
        engine::Engine::Step(1.0f / 60.0f);
        if (downloading) {
            stepping += ThreadCpu() - t;
            ++stepped;
        }
        ++frames;
    }
    if (cpuSeconds) *cpuSeconds = ThreadCpu() - cpuStart;
    if (stepSeconds) *stepSeconds = stepped ? stepping / static_cast<double>(stepped) : 0.0;
    if (downloadFrames) *downloadFrames = stepped;
    return frames;
}

// ---- nothing to do, 5,000 bundles ----

struct BigManifestSet {
    lktest::PackedContent content;
    lktest::TempFolder persistent;
    std::unique_ptr<contentserver::ContentServer> server;
};

BigManifestSet& BigManifest() {
    static std::unique_ptr<BigManifestSet> set = [] {
        auto s = std::make_unique<BigManifestSet>();
        AddVersion(s->content, "1.0.0", {});
        s->content.Pack();
        auto packagedManifest = nlohmann::json::parse(lktest::ReadFile(s->content.out() / "localupdate.json"));
        nlohmann::json installed = packagedManifest;
        for (int i = 0; i < 5000; ++i) {
            std::string name = "big/b" + std::to_string(i) + ".ab";
            nlohmann::json record = {{"m_FileName", name}, {"m_Crc", 1000 + i}, {"m_Hash", "0123456789abcdef0123456789abcdef"},
                                     {"m_Dependencies", nlohmann::json::array()}, {"m_FileSize", "1"}};
            installed[name] = record;
            if (i < 2500) packagedManifest[name] = record;
            else lktest::WriteFile(s->persistent.path() / "AssetBundles" / name, "x");
        }
        lktest::WriteFile(s->content.out() / "localupdate.json", packagedManifest.dump());
        lktest::WriteFile(s->persistent.path() / "AssetBundles" / "localupdate.json", installed.dump());
        lktest::WriteFile(s->persistent.path() / "AssetBundles" / "version.bytes", "1.2.0\n1.0.0\n5");
        // The server: the same version and the installed manifest.
        lktest::WriteFile(s->persistent.path() / "server" / "version.bytes", "1.2.0\n1.0.0\n5");
        lktest::WriteFile(s->persistent.path() / "server" / "commonupdate.json", installed.dump());
        s->server = std::make_unique<contentserver::ContentServer>((s->persistent.path() / "server").string());
        s->server->Start();
        return s;
    }();
    return *set;
}

size_t KeepBody(char* data, size_t size, size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

std::string Get(CURL* curl, const std::string& url) {
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(curl);
    return body;
}

struct Record {
    std::string hash;
    uint32_t crc = 0;
};
using Records = std::unordered_map<std::string, Record>;

// RapidJSON, as the client's own manifest reader uses.
Records ParseRecords(std::string text) {
    Records out;
    rapidjson::Document doc;
    doc.ParseInsitu(text.data());
    if (!doc.IsObject()) return out;
    out.reserve(doc.MemberCount());
    for (auto& m : doc.GetObject()) {
        Record r;
        if (auto h = m.value.FindMember("m_Hash"); h != m.value.MemberEnd() && h->value.IsString())
            r.hash.assign(h->value.GetString(), h->value.GetStringLength());
        if (auto c = m.value.FindMember("m_Crc"); c != m.value.MemberEnd() && c->value.IsUint()) r.crc = c->value.GetUint();
        out.emplace(std::string(m.name.GetString(), m.name.GetStringLength()), std::move(r));
    }
    return out;
}

// The same check by hand: the local version file, a GET of the server's version and manifest,
// both manifests of the check parsed, the packaged one compared with the installed one (parsed
// beforehand, as the manager holds it), and every installed bundle the packaged content lacks
// looked up in the server's manifest and stat'ed.
size_t BareCheck(const BigManifestSet& set, const Records& installed, CURL* curl) {
    const fs::path persistent = set.persistent.path() / "AssetBundles";
    benchmark::DoNotOptimize(lktest::ReadFile(persistent / "version.bytes"));
    benchmark::DoNotOptimize(Get(curl, set.server->BaseUrl() + "version.bytes"));
    const Records server = ParseRecords(Get(curl, set.server->BaseUrl() + "commonupdate.json"));
    const Records packaged = ParseRecords(lktest::ReadFile(set.content.out() / "localupdate.json"));
    size_t present = 0;
    for (const auto& [name, record] : installed) {
        auto p = packaged.find(name);
        if (p != packaged.end() && p->second.hash == record.hash) continue;
        if (!server.count(name)) continue;
        std::error_code ec;
        if (fs::exists(persistent / name, ec)) ++present;
    }
    return present;
}

// From the start of the check to its end (the completeness check done, nothing to download);
// the game start that follows is not part of it.
double CheckSeconds(const BigManifestSet& set, long long& frames) {
    // Frames wait on the sockets while a request runs, as the anchor blocks on its GET.
    auto* updater = BootUpdater((set.content.root().path() / "out").string(), set.persistent.path().string(),
                                set.server->BaseUrl(), 1);
    const auto start = Clock::now();
    updater->StartCheckUpdate(nullptr, nullptr, nullptr);
    bool began = false;
    for (frames = 0; frames < 2000000; ++frames) {
        began = began || updater->isUpdateProcess;
        if (began && !updater->isUpdateProcess) break;
        engine::Engine::Step(1.0f / 60.0f);
    }
    const double seconds = Seconds(start);
    engine::Engine::Reset();
    return seconds;
}

void BM_NothingToDoWithFiveThousandBundles(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto& set = BigManifest();
    const Records installed = ParseRecords(lktest::ReadFile(set.persistent.path() / "AssetBundles" / "localupdate.json"));
    CURL* curl = curl_easy_init();
    long long frames = 0;
    size_t present = 0;
    // Only the check itself is timed on the client's side, not the manager's start before it.
    double hot = 0.0, anchor = 0.0;
    bool hotFirst = true;
    for (auto _ : state) {
        auto bare = [&] { anchor += lkbench::Time([&] { present = BareCheck(set, installed, curl); }); };
        if (!hotFirst) bare();
        hot += CheckSeconds(set, frames);
        if (hotFirst) bare();
        hotFirst = !hotFirst;
    }
    lkbench::Report(state, "update: nothing-to-do check, 5,000-bundle manifest",
                    "bare GET + parse + compare + stat of the same files", hot, anchor, 0.8);
    curl_easy_cleanup(curl);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["files_checked"] = static_cast<double>(present);
    // The whole start as the player sees it, game start included.
    double cpu = 0.0;
    frames = RunCheck((set.content.root().path() / "out").string(), set.persistent.path().string(),
                      set.server->BaseUrl(), &cpu);
    engine::Engine::Reset();
    state.counters["frames_to_game_start"] = static_cast<double>(frames);
    state.counters["main_thread_cpu_ms_to_game_start"] = cpu * 1e3;
}
BENCHMARK(BM_NothingToDoWithFiveThousandBundles)->Unit(benchmark::kMillisecond)->Iterations(30);

// ---- a full update of 200 bundles, 20 MiB ----

constexpr int kBundles = 200;
constexpr size_t kBundleBytes = 100 * 1024;

std::string Noise(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
    return s;
}

struct FullUpdateSet {
    lktest::PackedContent packaged;
    lktest::PackedContent server;
    std::unique_ptr<contentserver::ContentServer> httpServer;
    std::vector<std::string> names;
    size_t bytes = 0;
};

FullUpdateSet& FullUpdate() {
    static std::unique_ptr<FullUpdateSet> set = [] {
        auto s = std::make_unique<FullUpdateSet>();
        std::string decl;
        for (int i = 0; i < kBundles; ++i) decl += std::string(i ? ", " : "") + "\"Pack/P" + std::to_string(i) + "\": []";
        AddVersion(s->packaged, "1.0.0", decl);
        AddVersion(s->server, "1.1.0", decl);
        for (int i = 0; i < kBundles; ++i) {
            std::string path = "Pack/P" + std::to_string(i) + "/data.bytes";
            s->packaged.Add(path, "first");
            s->server.Add(path, Noise(kBundleBytes, static_cast<uint32_t>(i) + 1));
        }
        s->packaged.Pack();
        s->server.Pack();
        for (int i = 0; i < kBundles; ++i) {
            std::string name = "pack/p" + std::to_string(i) + ".ab";
            s->names.push_back(name);
            s->bytes += fs::file_size(s->server.out() / name);
        }
        s->httpServer = std::make_unique<contentserver::ContentServer>(s->server.out().string());
        s->httpServer->Start();
        return s;
    }();
    return *set;
}

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// The same files with libcurl alone, five at a time, as fast as the loop can go.
double PlainCurlSeconds(const FullUpdateSet& s) {
    CURLM* multi = curl_multi_init();
    size_t next = 0;
    int running = 0;
    auto add = [&] {
        CURL* e = curl_easy_init();
        std::string url = s.httpServer->BaseUrl() + s.names[next++];
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Discard);
        curl_multi_add_handle(multi, e);
    };
    auto start = Clock::now();
    while (next < s.names.size() && next < 5) add();
    do {
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            curl_multi_remove_handle(multi, m->easy_handle);
            curl_easy_cleanup(m->easy_handle);
            if (next < s.names.size()) add();
        }
        if (running || next < s.names.size()) curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    } while (running || next < s.names.size());
    double seconds = Seconds(start);
    curl_multi_cleanup(multi);
    return seconds;
}

void BM_FullUpdateOfTwoHundredBundles(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto& set = FullUpdate();
    double updateSeconds = 0.0, frameSeconds = 0.0, cpu = 0.0;
    long long frames = 0, downloadFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lktest::TempFolder persistent;
        state.ResumeTiming();
        auto start = Clock::now();
        frames = RunCheck((set.packaged.root().path() / "out").string(), persistent.path().string(),
                          set.httpServer->BaseUrl(), &cpu, &frameSeconds, &downloadFrames);
        updateSeconds = Seconds(start);
        state.PauseTiming();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    const double mib = static_cast<double>(set.bytes) / (1024.0 * 1024.0);
    const double curlSeconds = PlainCurlSeconds(set);
    state.counters["MiB"] = mib;
    state.counters["update_MiB_per_s"] = mib / updateSeconds;
    state.counters["plain_curl_MiB_per_s"] = mib / curlSeconds;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["download_frames"] = static_cast<double>(downloadFrames);
    state.counters["cpu_us_per_download_frame"] = frameSeconds * 1e6;
    state.counters["main_thread_cpu_ms"] = cpu * 1e3;
}
BENCHMARK(BM_FullUpdateOfTwoHundredBundles)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
