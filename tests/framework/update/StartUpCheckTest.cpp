// The start-up check end to end against the content server: versions equal, a full update, the
// installed version, the server's version file and its faults.
#include "tests/framework/update/UpdateFixture.h"

#include "framework/launch/GameLaunch.h"
#include "framework/launch/UILaunch.h"
#include "platform/core/Time.h"
#include "services/sdk/MergeSdkBridge.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StartUpCheckTest : public lktest::UpdateTest {};

TEST_F(StartUpCheckTest, EqualVersionsRequestOnlyTheVersionAndTheManifestAndStartTheGame) {
    AddBase(packaged, "1.0.0");
    AddBase(serverContent, "1.0.0");
    packaged.Pack();
    serverContent.Pack();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));

    EXPECT_EQ(Requested(), (std::vector<std::string>{"version.bytes", "commonupdate.json"}));
    auto* updater = Updater::Instance();
    EXPECT_FALSE(updater->needUpdateGame);
    EXPECT_FALSE(updater->isUpdateProcess);
    EXPECT_EQ(updater->clientResVersion, "1.0.0");
    EXPECT_EQ(updater->serverResVersion, "1.0.0");
    // Nothing was downloaded: no restart, nothing written, no progress shown.
    EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), 1);
    EXPECT_FALSE(fs::exists(Persistent("version.bytes")));
    EXPECT_FALSE(fs::exists(Persistent("localupdate.json")));
    EXPECT_TRUE(begins.empty());
    // The shaders were warmed up and the notice dialog is gone.
    EXPECT_EQ(updater->warmedShaderVariants,
              (std::vector<std::string>{"Sprites/Default|Normal|", "Unlit/outline|Normal|OUTLINE_ON"}));
    EXPECT_EQ(UINoticeTip::ExistingInstance(), nullptr);
    EXPECT_EQ(reportMessages(), std::vector<std::string>{});
}

TEST_F(StartUpCheckTest, ANewerServerVersionDownloadsExactlyWhatChangedAndRestartsOnIt) {
    PackTwoVersions();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));

    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"art/b.ab", "art/c.ab", "assetsresmap_bytes.ab"}));
    EXPECT_LE(server->MaxInFlight(), Updater::MAX_DOWNLOAD_NUM);
    for (const char* name : {"art/b.ab", "art/c.ab", "assetsresmap_bytes.ab"})
        EXPECT_EQ(lktest::ReadFile(Persistent(name)), ServerFile(name)) << name;
    // Every record of the server's manifest is installed, and the version written last, with
    // the app's own version and build around the server's resource version, no final line end.
    EXPECT_EQ(SavedManifest(), ServerManifest());
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
    EXPECT_FALSE(fs::exists(Persistent("1.1.0commonprogress.txt")));

    auto* updater = Updater::Instance();
    EXPECT_TRUE(updater->needUpdateGame);
    EXPECT_EQ(updater->clientResVersion, "1.1.0");
    EXPECT_EQ(updater->downloadedFileCount, 3);
    // The launch screen heard the size once, then each file.
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0], static_cast<float>(ServerSize({"art/b.ab", "art/c.ab", "assetsresmap_bytes.ab"})));
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_FLOAT_EQ(progress.back().first, 1.0f);
    EXPECT_EQ(ends, 1);
    // Restarted once on the new content, whose new asset the manager now serves.
    EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), 2);
    EXPECT_TRUE(Manager::Instance()->IsAssetBundleResident("lua.ab"));
    std::string bundle, asset;
    EXPECT_TRUE(Manager::Instance()->MapAssetPath("Art/C/c.txt", bundle, asset));
    EXPECT_EQ(bundle, "art/c.ab");
    EXPECT_EQ(reportMessages(), std::vector<std::string>{});
}

TEST_F(StartUpCheckTest, ABundleWhoseHashTextIsNotAHashIsDownloadedAndCheckedByItsCrc) {
    PackTwoVersions();
    // The same bad text on both sides must not read as "unchanged".
    for (const fs::path& file : {serverContent.out() / "commonupdate.json", packaged.out() / "localupdate.json"}) {
        auto m = nlohmann::json::parse(lktest::ReadFile(file));
        m["art/a.ab"]["m_Hash"] = "not a hash";
        WriteServerFile(file, m.dump());
    }
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"art/a.ab", "art/b.ab", "art/c.ab", "assetsresmap_bytes.ab"}));
    EXPECT_EQ(lktest::ReadFile(Persistent("art/a.ab")), ServerFile("art/a.ab"));
    EXPECT_TRUE(log().Contains("manifest record \"art/a.ab\": m_Hash \"not a hash\" is not 32 hexadecimal digits"));
}

TEST_F(StartUpCheckTest, ASecondStartAfterAnUpdateDownloadsNothing) {
    PackTwoVersions();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));

    RestartApp();
    server->log().Clear();
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(Requested(), (std::vector<std::string>{"version.bytes", "commonupdate.json"}));
    EXPECT_EQ(Updater::Instance()->clientResVersion, "1.1.0");
    EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), 1);
}

TEST_F(StartUpCheckTest, BundlesBeyondThePackagedOnesThatAreMissingAreDownloadedAgain) {
    PackTwoVersions();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    // The new bundle goes missing from the device; the installed version stays 1.1.0.
    fs::remove(Persistent("art/c.ab"));
    fs::remove(Persistent("art/b.ab"));

    RestartApp();
    server->log().Clear();
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    // Only the bundle that the app package lacks is checked: art/b.ab is packaged (older, but
    // present), art/c.ab is not.
    EXPECT_EQ(RequestedBundles(), std::vector<std::string>{"art/c.ab"});
    EXPECT_EQ(lktest::ReadFile(Persistent("art/c.ab")), ServerFile("art/c.ab"));
    EXPECT_EQ(Updater::Instance()->needCheckList, (std::vector<std::string>{"art/c.ab"}));
    // Its resume file was named like the update's and is gone once the records are saved.
    for (const auto& entry : fs::directory_iterator(Persistent("")))
        EXPECT_FALSE(engine::text::EndsWith(entry.path().filename().string(), "progress.txt")) << entry.path();
    EXPECT_EQ(begins.size(), 1u);
    EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), 1);
}

struct LocalVersionCase {
    const char* persistent;  // null: no persistent version file
    const char* clientVersion;
    bool wiped;
};

TEST_F(StartUpCheckTest, TheInstalledVersionComesFromThePackagedAndPersistentVersionFiles) {
    AddBase(packaged, "1.2.0");
    packaged.Pack();
    const LocalVersionCase cases[] = {
        {"1.2.0\n1.1.9\n5", "1.2.0", true},   // older downloads: the app was upgraded past them
        {"1.2.0\n1.3.0\n5", "1.3.0", false},  // newer downloads are the installed content
        {nullptr, "1.2.0", false},
        {"1.2.0\n1.2.0\n5", "1.2.0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persistent ? c.persistent : "none");
        RestartApp();
        fs::remove_all(persistent.path());
        if (c.persistent) {
            lktest::WriteFile(Persistent("version.bytes"), c.persistent);
            lktest::WriteFile(Persistent("art/old.ab"), "downloaded earlier");
        }
        // The server agrees with whatever the device ends up with: nothing more to do.
        fs::remove_all(serverContent.root().path() / "out");
        AddBase(serverContent, c.clientVersion);
        serverContent.Pack();
        if (server) server->Stop();
        BootAndCheck();
        ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
        EXPECT_EQ(Updater::Instance()->clientResVersion, c.clientVersion);
        if (c.persistent) {
            EXPECT_EQ(!fs::exists(Persistent("art/old.ab")), c.wiped);
        }
        // Content wiped under a running manager is not left cached: both start again.
        EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), c.wiped ? 2 : 1);
    }
}

TEST_F(StartUpCheckTest, AFailedVersionFileShowsTheRetryDialogAndTheNextAttemptFollowsThePress) {
    PackTwoVersions();
    StartServer();
    server->SetStatus("version.bytes", 404);
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_EQ(UINoticeTip::Instance()->m_btnTextList[0].languageKey, Updater::btnTipKey);
    EXPECT_EQ(UINoticeTip::Instance()->titleText.languageKey, Updater::titleTipKey);
    // Nothing is asked again while the dialog waits.
    StepFrames(300);
    EXPECT_EQ(RequestCount("version.bytes"), 1);

    // Another failure (500): the press is logged, and after a pause the next attempt asks again.
    server->SetStatus("version.bytes", 500);
    Press(0);
    const std::string url = server->BaseUrl() + "version.bytes";
    ASSERT_TRUE(StepUntil([&] { return RequestCount("version.bytes") == 2; }));
    EXPECT_EQ(reportMessages().back(), "Download :  version.bytes\n from url : " + url + "\n err : NetworkError");
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));

    // The pause before an attempt grows with the failures: 1 s, then 2 s.
    server->ClearFaults();
    Press(0);
    const double pressed = Time::realtimeSinceStartup;
    ASSERT_TRUE(StepUntil([&] { return RequestCount("version.bytes") == 3; }));
    EXPECT_GE(Time::realtimeSinceStartup - pressed, 2.0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(Updater::Instance()->serverResVersion, "1.1.0");
}

TEST_F(StartUpCheckTest, AFailedManifestShowsTheRetryDialogToo) {
    PackTwoVersions();
    StartServer();
    server->SetStatus("commonupdate.json", 500);
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    server->ClearFaults();
    Press(0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestCount("commonupdate.json"), 2);
    EXPECT_EQ(reportMessages().front().rfind("Download host manifest :  commonupdate.json\n from url : ", 0), 0u);
}

TEST_F(StartUpCheckTest, WithoutAContentServerAddressTheCheckAsksInsteadOfFailing) {
    PackTwoVersions();
    BootServices();
    URLSetting::SERVER_RESOURCE_URL.clear();
    StartCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_FALSE(GameStarted());
}

TEST_F(StartUpCheckTest, AServerVersionThatIsNotThreeNumbersKeepsTheInstalledContent) {
    for (const char* bad : {"1.1", "1.1.0-beta", "../1.1.0", "1.1.0.0", "1.1.0/x", "1234567890.0.0"}) {
        SCOPED_TRACE(bad);
        RestartApp();
        clearReports();
        fs::remove_all(packaged.root().path() / "out");
        fs::remove_all(serverContent.root().path() / "out");
        PackTwoVersions();
        WriteServerFile(serverContent.out() / "version.bytes", std::string("9.9\n") + bad + "\n5");
        if (server) server->Stop();
        BootAndCheck();
        ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
        EXPECT_FALSE(Updater::Instance()->needUpdateGame);
        EXPECT_EQ(Updater::Instance()->serverResVersion, "1.0.0");
        EXPECT_EQ(Updater::Instance()->serverAppVersion, "1.2.0");
        EXPECT_TRUE(RequestedBundles().empty());
        ASSERT_FALSE(reportMessages().empty());
        EXPECT_NE(reportMessages()[0].find("holds no usable resource version"), std::string::npos);
    }
}

TEST_F(StartUpCheckTest, TheServerVersionFileIsReadTrimmedAndWithoutCarriageReturns) {
    PackTwoVersions();
    WriteServerFile(serverContent.out() / "version.bytes", "  2.0.0\r\n1.1.0\r\n9\r\n\n");
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    auto* updater = Updater::Instance();
    EXPECT_EQ(updater->serverAppVersion, "2.0.0");
    EXPECT_EQ(updater->serverResVersion, "1.1.0");
    EXPECT_EQ(updater->serverbuildVersion, "9");
    // A newer build on the server is reported, not acted on.
    EXPECT_EQ(log().CountExact("检测buildVersion是否需要更新 clientResVersion:5 serverbuildVersion:9"), 1);
    auto messages = reportMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "检测buildVersion是否需要更新 clientResVersion:5 serverbuildVersion:9"),
              messages.end());
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
}

// ---- the whole start-up: GameLaunch, the channel SDK's start parameters, the update ----

class LaunchToGameTest : public lktest::UpdateTest {};

TEST_F(LaunchToGameTest, TheStartParametersLeadTheStartUpThroughTheUpdateIntoTheGame) {
    PackTwoVersions();
    StartServer();
    URLSetting::SERVER_RESOURCE_URL.clear();
    URLSetting::allowLoopbackHttp = true;  // the content server is plain http on loopback
    lktest::BuildUIRoot();
    MergeSdkBridge::_initGetParamCallback = nullptr;
    auto* launch = SceneObject::Create("GameLaunch")->AddComponent<GameLaunch>();
    ASSERT_TRUE(StepUntil([&] { return launch->startupState() == 6; }));
    ASSERT_TRUE(MergeSdkBridge::_initGetParamCallback);
    const std::string cdn = server->BaseUrl().substr(0, server->BaseUrl().size() - 1);  // without the "/"
    MergeSdkBridge::_initGetParamCallback(true, "{\"server\":\"{\\\"cdnUrl\\\":\\\"" + cdn + "\\\"}\"}");
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));

    EXPECT_EQ(Requested().front(), "version.bytes");
    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"art/b.ab", "art/c.ab", "assetsresmap_bytes.ab"}));
    // The start-up's own version reading went into the new version file.
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
    // The launch screen's bar followed the download to its end.
    ASSERT_NE(UILaunch::Instance()->slider.get(), nullptr);
    EXPECT_FLOAT_EQ(UILaunch::Instance()->slider->value(), 1.0f);
    // One environment from the start-up, one from the restart on the new content.
    EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), 2);
}

}  // namespace
