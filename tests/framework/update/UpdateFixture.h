#pragma once
// Fixture of the hot-update tests: the app's packaged content and the content server's content,
// both packed by the packer from real files; the content server on loopback serving the second;
// an empty persistent folder; the UI root and the asset-bundle manager as the start-up leaves
// them. Tests drive frames until something happens, every loop bounded.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetBundleManager.h"
#include "framework/core/URLSetting.h"
#include "framework/launch/ClientComponentTypes.h"
#include "framework/launch/UINoticeTip.h"
#include "framework/lua/LuaScriptManager.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/StringUtil.h"
#include "platform/lua/LuaEnv.h"
#include "platform/net/HttpClient.h"
#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/PackedContent.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/ShippedUi.h"
#include "tools/content_server/ContentServer.h"

namespace lktest {

inline const std::string kShaderVariants =
    R"([{"shader": "Sprites/Default"}, {"shader": "Unlit/outline", "pass": "Normal", "keywords": ["OUTLINE_ON"]}])";

class UpdateTest : public ReportTest {
protected:
    using Updater = AssetbundleUpdater;
    using Manager = AssetBundles::AssetBundleManager;

    void SetUp() override {
        ReportTest::SetUp();
        engine::Application::streamingAssetsPath = (packaged.root().path() / "out").string();
        engine::Application::persistentDataPath = persistent.path().string();
        engine::net::HttpClient::SetPollWait(2);
        RegisterClientComponentTypes();
    }
    void TearDown() override {
        Updater::luaEnvProvider = nullptr;
        Updater::freeSpaceProvider = nullptr;
        engine::Engine::Reset();
        env.reset();
        if (server) server->Stop();
        ReportTest::TearDown();
    }

    // Files both content sets share; `res` is the resource version of its version file.
    static void AddBase(PackedContent& c, const std::string& res, const std::string& extraBundles = {}) {
        std::string bundles = R"("Common/Shaders": [], "Art/A": [], "Art/B": [])";
        if (!extraBundles.empty()) bundles += ", " + extraBundles;
        AddShippedUi(c, bundles);
        c.Add("AssetBundles/version.bytes", "1.2.0\n" + res + "\n5")
            .Add("Lua/Common/Main.lua", "return 1")
            .Add("Lua/GameMain.lua", "GameMain = {}\nfunction GameMain.Start() end\nfunction GameMain.OnFindFef() end\nreturn GameMain")
            .Add("Common/Shaders/ShaderVariantCollection.shadervariants", kShaderVariants)
            .Add("Art/A/a.txt", "a")
            .Add("Art/B/b.txt", "b, first version");
    }
    // Version 1 packaged, version 2 (one changed bundle, one new) on the server.
    void PackTwoVersions() {
        AddBase(packaged, "1.0.0");
        AddBase(serverContent, "1.1.0", R"("Art/C": [])");
        serverContent.Add("Art/B/b.txt", "b, second version").Add("Art/C/c.txt", "c, new");
        packaged.Pack();
        serverContent.Pack();
    }

    void StartServer() {
        server = std::make_unique<contentserver::ContentServer>(serverContent.out().string());
        server->Start();
        URLSetting::SERVER_RESOURCE_URL = server->BaseUrl();
    }
    // What the start-up has done when it calls the check: UI root, manager, Lua host.
    virtual lua::LuaEnv* ScriptEnv() { return nullptr; }
    void BootServices() {
        BuildUIRoot();
        auto routine = engine::Engine::StartRoutine(Manager::Instance()->Initialize(), "Initialize");
        ASSERT_TRUE(StepUntil([&] { return routine->done; }));
        // As the start-up does: the script bundle stays loaded, the common script runs.
        auto* host = LuaScriptManager::Instance();
        Manager::Instance()->SetAssetBundleResident(host->AssetbundleName, true);
        auto scripts = Manager::Instance()->LoadAssetBundleAsync(host->AssetbundleName);
        ASSERT_TRUE(StepUntil([&] { return scripts->IsDone(); }));
        scripts->Dispose();
        host->OnInit();
        // Tests whose scripts live in an environment of their own point the updater at it.
        if (lua::LuaEnv* own = ScriptEnv()) Updater::luaEnvProvider = [own] { return own; };
        // The start-up's own reading of the packaged version file.
        Updater::Instance()->clientAppVersion = "1.2.0";
        Updater::Instance()->clientbuildVersion = "5";
    }
    // A new start of the app on the same device and server: the engine begins again.
    void RestartApp() {
        engine::Engine::Reset();
        CaptureReports();
        engine::net::HttpClient::SetPollWait(2);
        if (server) URLSetting::SERVER_RESOURCE_URL = server->BaseUrl();
        begins.clear();
        progress.clear();
        ends = 0;
    }
    void StartCheck() {
        Updater::Instance()->StartCheckUpdate([this](float size) { begins.push_back(size); },
                                              [this] { ++ends; },
                                              [this](float p, float size) { progress.push_back({p, size}); });
    }
    // Server up, services up, check started.
    void BootAndCheck() {
        StartServer();
        BootServices();
        StartCheck();
    }

    // Steps frames until `done`. Downloads, signature checks and installs run on threads of
    // their own, whose pace on a loaded machine no frame count promises: this wait ends after
    // 3,000 frames only once a minute of real time has passed too.
    template <typename Done>
    bool StepUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (long i = 0; i < 100'000'000 && !done() && (i < 3000 || std::chrono::steady_clock::now() < giveUp); ++i)
            engine::Engine::Step(1.0f / 60.0f);
        return done();
    }
    // Exactly `maxFrames` frames at most: for waits that must end by engine time.
    template <typename Done>
    bool StepUntil(Done done, int maxFrames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine::Engine::Step(dt);
        return done();
    }
    bool GameStarted() const { return LuaScriptManager::Instance()->HasGameStart; }
    // The content key of the notice dialog on screen, or empty text.
    static std::string ShownKey() {
        UINoticeTip* tip = UINoticeTip::ExistingInstance();
        return tip && tip->IsShowing ? tip->noticeText.languageKey : std::string();
    }
    static std::vector<std::string> ShownArgs() { return UINoticeTip::Instance()->noticeText.arg; }
    static void Press(size_t button) { UINoticeTip::Instance()->m_btnList.at(button)->onClick.Invoke(); }
    bool StepUntilShown(const std::string& key) {
        return StepUntil([&] { return ShownKey() == key; });
    }
    bool StepUntilShown(const std::string& key, int maxFrames) {
        return StepUntil([&] { return ShownKey() == key; }, maxFrames);
    }

    // Request paths the server saw, without the leading "/", in arrival order, signatures aside.
    std::vector<std::string> Requested() const {
        std::vector<std::string> out;
        // Signatures go with the file they sign.
        for (const auto& r : server->Requests())
            if (!engine::text::EndsWith(r.path, ".sig")) out.push_back(r.path.substr(1));
        return out;
    }
    int RequestCount(const std::string& path) const {
        auto all = Requested();
        return static_cast<int>(std::count(all.begin(), all.end(), path));
    }
    // Bundle files requested (everything but the version file and the manifests).
    std::vector<std::string> RequestedBundles() const {
        std::vector<std::string> out;
        for (const auto& p : Requested())
            if (p != "version.bytes" && !engine::text::EndsWith(p, ".json")) out.push_back(p);
        std::sort(out.begin(), out.end());
        return out;
    }

    // A file of the server's content written by hand, signed as the packer signs.
    static void WriteServerFile(const fs::path& file, const std::string& bytes) {
        WriteFile(file, bytes);
        SignFile(file);
    }

    fs::path Persistent(const std::string& rel) const { return persistent.path() / "AssetBundles" / rel; }
    std::string ServerFile(const std::string& rel) const { return ReadFile(serverContent.out() / rel); }
    // The installed manifest on disk as JSON (null when absent).
    nlohmann::json SavedManifest() const {
        if (!fs::exists(Persistent("localupdate.json"))) return nullptr;
        return nlohmann::json::parse(ReadFile(Persistent("localupdate.json")));
    }
    nlohmann::json ServerManifest() const { return nlohmann::json::parse(ServerFile("commonupdate.json")); }
    // The server's listed size of these bundles, in KB.
    int64_t ServerSize(const std::vector<std::string>& names) const {
        auto m = ServerManifest();
        int64_t kb = 0;
        for (const auto& n : names) kb += std::stoll(m[n]["m_FileSize"].get<std::string>());
        return kb;
    }

    PackedContent packaged;
    PackedContent serverContent;
    TempFolder persistent;
    std::unique_ptr<contentserver::ContentServer> server;
    std::unique_ptr<lua::LuaEnv> env;
    std::vector<float> begins;
    int ends = 0;
    std::vector<std::pair<float, float>> progress;
};

}  // namespace lktest
