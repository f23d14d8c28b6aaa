// The hot update on packed content served in-process over loopback.
// - A check with nothing to do against a 5,000-bundle manifest (2,500 of them downloads that
//   must be present), set against the same check by hand (GET with the signature check, parse,
//   compare, stat) in alternating rounds; also frames and CPU from the start of the check to
//   the game start.
// - A full update of 200 bundles, 20 MiB in all, next to its anchor: libcurl multi alone, 5
//   at a time, each file written to a temporary file as it arrives, flushed to disk, renamed
//   over its place (and its folder flushed), as the client's install does. The two run in
//   alternating rounds into fresh folders. Figures: throughput of each and their ratio (target
//   at least 0.9), and the main thread's CPU per frame while downloading, unpaced and in a loop
//   paced to 60 frames per second (target at most 0.5 ms).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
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
#include "framework/update/ContentSignature.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/crypto/Ed25519.h"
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

struct CheckFigures {
    long long frames = 0;
    double cpuSeconds = 0.0;      // main thread, from the check's start to the game start
    double frameCpuMean = 0.0;    // main thread per frame while downloading
    double frameCpuMax = 0.0;
    long long downloadFrames = 0;
};

// Boots the manager on the packaged folder and starts the check; steps frames to game start.
// Unpaced frames step without waiting for the network, so their CPU is the client's own work;
// paced frames sleep out the rest of each 1/60 s, as a device's display loop does.
CheckFigures RunCheck(const std::string& packaged, const std::string& persistent, const std::string& url,
                      bool paced = false) {
    auto* updater = BootUpdater(packaged, persistent, url, 0);
    CheckFigures f;
    const double cpuStart = ThreadCpu();
    updater->StartCheckUpdate(nullptr, nullptr, nullptr);
    double stepping = 0.0;
    const auto period = std::chrono::microseconds(16667);
    auto next = Clock::now();
    while (!LuaScriptManager::Instance()->HasGameStart && f.frames < 2000000) {
        const bool downloading = updater->isDownloading;
        const double t = ThreadCpu();
        engine::Engine::Step(1.0f / 60.0f);
        if (downloading) {
            const double used = ThreadCpu() - t;
            stepping += used;
            f.frameCpuMax = std::max(f.frameCpuMax, used);
            ++f.downloadFrames;
        }
        ++f.frames;
        if (paced) {
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    f.cpuSeconds = ThreadCpu() - cpuStart;
    f.frameCpuMean = f.downloadFrames ? stepping / static_cast<double>(f.downloadFrames) : 0.0;
    return f;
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
                                     {"m_Dependencies", nlohmann::json::array()}, {"m_FileSize", "1"},
                                     {"m_Sha256", std::string(64, '0')}};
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
        lktest::SignFile(s->persistent.path() / "server" / "version.bytes");
        lktest::SignFile(s->persistent.path() / "server" / "commonupdate.json");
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

// A signed file of the server: the file and its detached signature, checked with the content key.
std::string GetSigned(CURL* curl, const std::string& url, const engine::crypto::Ed25519PublicKey& key) {
    std::string body = Get(curl, url);
    const std::string signature = Get(curl, url + ContentSignature::SignatureSuffix);
    if (!key.Verify(body, signature)) body.clear();
    return body;
}

// The same check by hand: the local version file, a GET of the server's version and manifest,
// each with its signature checked, both manifests of the check parsed, the packaged one compared
// with the installed one (parsed beforehand, as the manager holds it), and every installed bundle
// the packaged content lacks looked up in the server's manifest and stat'ed.
size_t BareCheck(const BigManifestSet& set, const Records& installed, CURL* curl,
                 const engine::crypto::Ed25519PublicKey& key) {
    const fs::path persistent = set.persistent.path() / "AssetBundles";
    benchmark::DoNotOptimize(lktest::ReadFile(persistent / "version.bytes"));
    benchmark::DoNotOptimize(GetSigned(curl, set.server->BaseUrl() + "version.bytes", key));
    const Records server = ParseRecords(GetSigned(curl, set.server->BaseUrl() + "commonupdate.json", key));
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
    std::string keyError;
    const auto key = engine::crypto::Ed25519PublicKey::FromPem(ContentSignature::publicKeyPem, &keyError);
    if (!key) {
        state.SkipWithError(("the content key does not parse: " + keyError).c_str());
        return;
    }
    long long frames = 0;
    size_t present = 0;
    // Only the check itself is timed on the client's side, not the manager's start before it.
    double hot = 0.0, anchor = 0.0;
    bool hotFirst = true;
    for (auto _ : state) {
        auto bare = [&] { anchor += lkbench::Time([&] { present = BareCheck(set, installed, curl, *key); }); };
        if (!hotFirst) bare();
        hot += CheckSeconds(set, frames);
        if (hotFirst) bare();
        hotFirst = !hotFirst;
    }
    lkbench::Report(state, "update: nothing-to-do check, 5,000-bundle manifest",
                    "bare signed GET + parse + compare + stat of the same files", hot, anchor, 0.8);
    curl_easy_cleanup(curl);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["files_checked"] = static_cast<double>(present);
    // The whole start as the player sees it, game start included.
    CheckFigures start = RunCheck((set.content.root().path() / "out").string(), set.persistent.path().string(),
                                  set.server->BaseUrl());
    engine::Engine::Reset();
    state.counters["frames_to_game_start"] = static_cast<double>(start.frames);
    state.counters["main_thread_cpu_ms_to_game_start"] = start.cpuSeconds * 1e3;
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

// ---- the anchor: libcurl multi, 5 at a time, temporary file, flush, rename ----

struct AnchorFile {
    std::string path, temp;
    int fd = -1;
    bool failed = false;
};

size_t ToTempFile(char* data, size_t size, size_t n, void* userdata) {
    auto* f = static_cast<AnchorFile*>(userdata);
    size_t left = size * n;
    while (left > 0) {
        ssize_t w = ::write(f->fd, data, left);
        if (w <= 0) {
            f->failed = true;
            return 0;
        }
        data += w;
        left -= static_cast<size_t>(w);
    }
    return size * n;
}

void SyncFolderOf(const fs::path& file) {
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Seconds for the anchor to download and install every file into `folder`; false on a failure.
bool AnchorSeconds(const FullUpdateSet& s, const fs::path& folder, double& seconds) {
    CURLM* multi = curl_multi_init();
    size_t next = 0;
    int running = 0;
    bool ok = true;
    auto add = [&] {
        auto* f = new AnchorFile;
        f->path = (folder / s.names[next]).string();
        f->temp = f->path + ".tmp";
        fs::create_directories(fs::path(f->path).parent_path());
        f->fd = ::open(f->temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        CURL* e = curl_easy_init();
        std::string url = s.httpServer->BaseUrl() + s.names[next++];
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &ToTempFile);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, f);
        curl_easy_setopt(e, CURLOPT_PRIVATE, f);
        curl_multi_add_handle(multi, e);
    };
    auto start = Clock::now();
    while (next < s.names.size() && next < 5) add();
    do {
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            AnchorFile* f = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &f);
            ok = ok && m->data.result == CURLE_OK && !f->failed && ::fsync(f->fd) == 0;
            ::close(f->fd);
            ok = ok && ::rename(f->temp.c_str(), f->path.c_str()) == 0;
            SyncFolderOf(f->path);
            delete f;
            curl_multi_remove_handle(multi, m->easy_handle);
            curl_easy_cleanup(m->easy_handle);
            if (next < s.names.size()) add();
        }
        if (running || next < s.names.size()) curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    } while (running || next < s.names.size());
    seconds = Seconds(start);
    curl_multi_cleanup(multi);
    return ok;
}

void BM_FullUpdateOfTwoHundredBundles(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto& set = FullUpdate();
    double clientSeconds = 0.0, anchorSeconds = 0.0, frameMean = 0.0, frameMax = 0.0;
    long long frames = 0, downloadFrames = 0, rounds = 0;
    for (auto _ : state) {
        // One round: the client and the anchor, each into a fresh folder, taking turns at going first.
        state.PauseTiming();
        lktest::TempFolder persistent, anchorFolder;
        auto runAnchor = [&] {
            double anchor = 0.0;
            if (!AnchorSeconds(set, anchorFolder.path(), anchor)) state.SkipWithError("the anchor failed to install a file");
            anchorSeconds += anchor;
        };
        if (rounds % 2 == 1) runAnchor();
        state.ResumeTiming();
        auto start = Clock::now();
        CheckFigures f = RunCheck((set.packaged.root().path() / "out").string(), persistent.path().string(),
                                  set.httpServer->BaseUrl());
        clientSeconds += Seconds(start);
        state.PauseTiming();
        engine::Engine::Reset();
        if (rounds % 2 == 0) runAnchor();
        state.ResumeTiming();
        frames = f.frames;
        downloadFrames = f.downloadFrames;
        frameMean = f.frameCpuMean;
        frameMax = std::max(frameMax, f.frameCpuMax);
        ++rounds;
    }
    const double mib = static_cast<double>(set.bytes) / (1024.0 * 1024.0) * static_cast<double>(rounds);
    state.counters["MiB"] = static_cast<double>(set.bytes) / (1024.0 * 1024.0);
    state.counters["update_MiB_per_s"] = mib / clientSeconds;
    state.counters["anchor_MiB_per_s"] = mib / anchorSeconds;
    lkbench::Report(state, "update: full update of 200 bundles (20 MiB) over loopback",
                    "libcurl multi, 5 at a time, temp file + fsync + rename", clientSeconds, anchorSeconds, 0.9);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["download_frames"] = static_cast<double>(downloadFrames);
    state.counters["cpu_us_per_download_frame"] = frameMean * 1e6;
    state.counters["max_cpu_us_of_a_download_frame"] = frameMax * 1e6;
}
BENCHMARK(BM_FullUpdateOfTwoHundredBundles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same update in a loop paced to 60 frames per second: what one frame of the main thread
// costs while the download runs (target at most 500 us, the worst frame included).
constexpr double kFrameBudgetUs = 500.0;

void BM_FullUpdatePacedAt60Fps(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    auto& set = FullUpdate();
    CheckFigures f;
    double seconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        lktest::TempFolder persistent;
        state.ResumeTiming();
        auto start = Clock::now();
        f = RunCheck((set.packaged.root().path() / "out").string(), persistent.path().string(),
                     set.httpServer->BaseUrl(), true);
        seconds = Seconds(start);
        state.PauseTiming();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["update_MiB_per_s"] = static_cast<double>(set.bytes) / (1024.0 * 1024.0) / seconds;
    state.counters["frames"] = static_cast<double>(f.frames);
    state.counters["download_frames"] = static_cast<double>(f.downloadFrames);
    state.counters["cpu_us_per_download_frame"] = f.frameCpuMean * 1e6;
    state.counters["max_cpu_us_of_a_download_frame"] = f.frameCpuMax * 1e6;
    state.counters["target_us_per_frame"] = kFrameBudgetUs;
    // The table's row: the worst frame against the budget (a ratio of 1 spends all of it).
    const double worstUs = f.frameCpuMax * 1e6;
    state.counters["ratio"] = worstUs > 0.0 ? kFrameBudgetUs / worstUs : 0.0;
    state.counters["target"] = 1.0;
    state.counters["hot_us"] = worstUs;
    state.counters["limit_us"] = kFrameBudgetUs;
    state.SetLabel("update: main thread's worst frame while downloading, paced at 60 fps | the 500 us a frame may spend");
}
BENCHMARK(BM_FullUpdatePacedAt60Fps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
