/*
 * Runs the start-up component frame by frame through its numbered states up to 6 and then plays
 * the SDK's part by calling the callbacks it left in MergeSdkBridge. A recording Java side stands
 * in for the device, and temporary folders stand in for the packaged and the downloaded content.
 * Good start parameters lead to a content server address and the update check; everything else
 * must lead to a retry, through the tip dialog or, without it, after a pause. Most tests boot
 * first and place the launch screens afterwards, because their content holds no templates.
 */
#include "framework/launch/GameLaunch.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetBundleManager.h"
#include "framework/core/URLSetting.h"
#include "framework/launch/UIGameTips.h"
#include "framework/launch/UILaunch.h"
#include "framework/log/LoggerHelper.h"
#include "framework/lua/LuaScriptManager.h"
#include "framework/screen/AdaptaterManager.h"
#include "framework/update/AssetbundleUpdater.h"
#include "framework/update/AttachDialogToUIRoot.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/display/Display.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/TestJavaSide.h"
#include "platform/lua/LuaEnv.h"
#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkCode.h"
#include "services/sdk/MergeSdkConfig.h"
#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/support/PackedContent.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/ShippedUi.h"
#include "tests/support/TempDir.h"
#include "ui/localisation/LanaguageTextData.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The update check has begun: it raises the dialogs' drawing order as its first step.
bool CheckStarted() { return AssetbundleUpdater::Instance()->sortingOrder == AssetbundleUpdater::sortingOrderValue; }

// Much of what the start-up touches is static: paths, platform, SDK callbacks and SDK
// configuration. SetUp therefore gives each of them a known value before a test boots.
class GameLaunchTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        Application::streamingAssetsPath = (dir / "packaged").string();
        Application::persistentDataPath = (dir / "persistent").string();
        fs::create_directories(dir / "packaged" / "AssetBundles");
        // Emptied so that a filled slot later proves that this test's start-up asked the SDK, and
        // is not left from an earlier test.
        MergeSdkBridge::_initialCallback = nullptr;
        MergeSdkBridge::_initGetParamCallback = nullptr;
        // Records the calls made to Java. The platform is set to Android so that the SDK is
        // reached through this bridge.
        side = std::make_shared<java::TestJavaSide>();
        java::JavaBridge::SetSide(side);
        Application::platform = RuntimePlatform::Android;
        MergeSdkConfig::CDN_URL.clear();
        MergeSdkConfig::SERVER_LIST_JSON_STR.clear();
    }

    void TearDown() override {
        // The platform is a static as well and goes back to the one the other tests run under.
        Application::platform = RuntimePlatform::LinuxPlayer;
        ReportTest::TearDown();
    }
    // Counts how often the SDK was asked to initialise. The boot makes the first call and each
    // retry adds one.
    int InitCalls() const {
        int n = 0;
        for (auto& c : side->calls()) n += c.method == "initSdk";
        return n;
    }

    void WritePackagedVersion(const std::string& text) {
        lktest::TempDir::WriteFile(dir / "packaged" / "AssetBundles" / "version.bytes", text);
    }
    fs::path DownloadedDir() const { return dir / "persistent" / "AssetBundles"; }
    // Writes a bundle next to the version file, so the folder holds content that a wipe has to
    // remove too.
    void WriteDownloadedVersion(const std::string& text) {
        lktest::TempDir::WriteFile(DownloadedDir() / "version.bytes", text);
        lktest::TempDir::WriteFile(DownloadedDir() / "common.ab", "bundle");
    }

    // The launch screen and the tip as the start-up would have placed them from their templates.
    void ShowLaunchScreens() {
        // The root must stand before the two dialogs can be attached to it. A failing ASSERT in
        // here leaves only this helper, and the calling test goes on.
        lktest::BuildUIRoot();
        SceneObject* launch = lktest::BuildLaunchScreen();
        ASSERT_TRUE(AttachDialogToUIRoot(launch, false));
        UILaunch::Instance()->SetUISceneObject(launch);
        SceneObject* tips = lktest::BuildGameTips();
        ASSERT_TRUE(AttachDialogToUIRoot(tips, false));
        UIGameTips::Instance()->SetUISceneObject(tips);
    }

    // Only creates the component; nothing runs until the caller steps a frame.
    GameLaunch* Boot() { return SceneObject::Create("GameLaunch")->AddComponent<GameLaunch>(); }
    // The SDK's start parameters naming this content server.
    static std::string StartParameters(const std::string& cdnUrl) {
        // The value of "server" is itself JSON in a string, so the inner object is dumped first
        // and then escaped by the outer dump: {"server":"{\"cdnUrl\":\"...\"}"}.
        nlohmann::json server = {{"cdnUrl", cdnUrl}};
        return nlohmann::json{{"server", server.dump()}}.dump();
    }

    // Steps until the start-up routine has ended (bounded).
    GameLaunch* BootToEnd() {
        GameLaunch* g = Boot();
        // State 6 is the end. The limit keeps a start-up that gets stuck from hanging the test;
        // the check after it then fails.
        for (int i = 0; i < 100 && g->startupState() != 6; ++i) StepFrames(1);
        EXPECT_EQ(g->startupState(), 6);
        return g;
    }

    lktest::TempDir dir;
    std::shared_ptr<java::TestJavaSide> side;
};

TEST_F(GameLaunchTest, StatesRunInOrderEachInALaterFrame) {
    WritePackagedVersion("1.2.0\n1.0.3\n7");
    GameLaunch* g = Boot();
    EXPECT_EQ(g->startupState(), -1);  // starts with the first frame
    std::vector<std::pair<long long, int>> seen;
    for (int i = 0; i < 50 && g->startupState() != 6; ++i) {
        StepFrames(1);
        // Keeps a state only when it differs from the last one, together with the frame in which
        // it was first seen.
        if (seen.empty() || seen.back().second != g->startupState())
            seen.emplace_back(Time::frameCount, g->startupState());
    }
    std::vector<int> states;
    for (size_t i = 0; i < seen.size(); ++i) {
        states.push_back(seen[i].second);
        if (i > 0) {
            EXPECT_GT(seen[i].first, seen[i - 1].first);
        }
    }
    // The state is read once a frame, so two states run in one frame would show as a gap in this
    // list. Only 5 is allowed to be such a gap.
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 4, 6}));  // 5 ends within its own frame

    EXPECT_EQ(Screen::sleepTimeout, Screen::NeverSleep);
    EXPECT_FALSE(GameLaunch::IsHadFirstLogin);
    // The first three services, created in that order under one Boot.
    SceneObject* boot = LoggerHelper::Instance()->sceneObject()->parent();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->name(), "Boot");
    ASSERT_GE(boot->childCount(), 3u);
    // Children stand in the order of their creation, so the index proves which service came first.
    EXPECT_EQ(boot->GetChild(0)->name(), "LoggerHelper");
    EXPECT_EQ(boot->GetChild(1)->name(), "AssetbundleUpdater");
    EXPECT_EQ(boot->GetChild(2)->name(), "AdaptaterManager");
    // Marked as resident even though the bundle is missing from this content: the mark does not
    // depend on a successful load.
    EXPECT_TRUE(AssetBundles::AssetBundleManager::Instance()->IsAssetBundleResident("lua.ab"));
    EXPECT_NE(LuaScriptManager::Instance()->GetLuaEnv(), nullptr);
    EXPECT_EQ(InitCalls(), 1);
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientAppVersion, "1.2.0");
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientbuildVersion, "7");
    // This content holds only the version file: the manifest, the path map, the script bundle
    // and both templates are missing. Each is logged and the start-up goes on.
    auto messages = reportMessages();
    // Ten reports: four for the missing content files, two for the entry script, and two for each
    // of the two templates. The count is fatal because the lines below index into the list.
    ASSERT_EQ(messages.size(), 10u);
    EXPECT_NE(messages[0].find("localupdate.json"), std::string::npos) << messages[0];
    // rfind with position 0 can only match at the very start, so this asks whether the message
    // begins with the text.
    EXPECT_EQ(messages[1].rfind("Manifest LoadFromAssetbundle assetbundle null!", 0), 0u) << messages[1];
    EXPECT_NE(messages[2].find("assetsresmap_bytes.ab"), std::string::npos) << messages[2];
    EXPECT_NE(messages[3].find("lua.ab"), std::string::npos) << messages[3];
    // Without the script bundle the common entry script cannot be required.
    EXPECT_EQ(messages[4], "MapAssetPath failed : Lua/LuaScriptsJit_x64/Common/Main.lua.bytes");
    EXPECT_EQ(messages[5].rfind("LuaJIT exception : ", 0), 0u) << messages[5];
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 6, messages.end()),
              (std::vector<std::string>{
                  "No assetbundle at asset path :UI/Prefabs/View/UILaunch.prefab",
                  "LoadAssetAsync launchPrefab err : UI/Prefabs/View/UILaunch.prefab",
                  "No assetbundle at asset path :UI/Prefabs/View/UIGameSystemTip3.prefab",
                  "InitGameTipsPrefab launchPrefab err : UI/Prefabs/View/UIGameSystemTip3.prefab"}));
}

TEST_F(GameLaunchTest, StartUpServesThePackagedContentThroughTheAssetBundleManager) {
    lktest::PackedContent content;
    lktest::AddShippedUi(content);
    content.Add("AssetBundles/version.bytes", "1.2.0\n1.0.3\n7").Add("Lua/Common/Main.lua", "CommonMainRan = true\nreturn 1");
    content.Pack();
    // Points the start-up at the packed output instead of the fixture's nearly empty folder.
    Application::streamingAssetsPath = (content.root().path() / "out").string();
    // Here the root has to exist before the boot, because the start-up itself attaches both
    // templates to it.
    lktest::BuildUIRoot();
    BootToEnd();
    // Both templates were placed under the UI root's top layer and taken by their dialogs.
    ASSERT_NE(UILaunch::Instance()->UISceneObject(), nullptr);
    EXPECT_EQ(UILaunch::Instance()->UISceneObject()->parent(), SceneObject::Find("UIRoot/TopTopLayer"));
    EXPECT_NE(UIGameTips::Instance()->UISceneObject(), nullptr);
    auto* manager = AssetBundles::AssetBundleManager::Instance();
    EXPECT_TRUE(manager->IsAssetBundleLoaded("lua.ab"));
    EXPECT_TRUE(manager->IsAssetBundleResident("lua.ab"));
    EXPECT_TRUE(manager->IsAssetLoaded("Lua/LuaScriptsJit_x64/Common/Main.lua.bytes"));
    EXPECT_TRUE(manager->IsAssetLoaded("UI/Prefabs/View/UILaunch.prefab"));
    EXPECT_TRUE(manager->IsAssetLoaded("UI/Prefabs/View/UIGameSystemTip3.prefab"));
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientbuildVersion, "7");
    // The common entry script ran from the script bundle.
    auto ran = LuaScriptManager::Instance()->GetLuaEnv()->Eval<bool>("return CommonMainRan");
    // The value is read only if the evaluation succeeded.
    EXPECT_TRUE(ran.ok() && ran.value);
    // With complete content nothing is reported, against the ten messages of the test above.
    EXPECT_EQ(reportMessages(), std::vector<std::string>{});
}

// The text is the downloaded version file. Its third line is the build number that is compared
// with the packaged one.
struct WipeCase {
    const char* downloaded;
    bool wiped;
};

TEST_F(GameLaunchTest, StaleDownloadedContentIsWipedOnlyAfterAnUpgrade) {
    const WipeCase cases[] = {
        {"1.0\n1.0.0\n11", true},   // older build: stale
        {"1.0\n1.0.0\n12", false},  // same build
        {"1.0\n1.0.0\n13", false},  // newer build
        {"1.0\n1.0.0\n0", false},   // zero keeps
        {"1.0\n1.0.0", false},      // fewer than 3 lines
        {"1.0\n1.0.0\n 11\r", true},  // blanks and CR tolerated
        {"1.0\n1.0.0\nabc", false},   // not a number: read as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.downloaded);
        // The services keep what they read at start-up, so each row needs a fresh engine before
        // its version files are written.
        Engine::Reset();
        // The packaged build is 12. A downloaded 11 is older and is wiped, while 12 and 13 stay. A
        // 0, whether written, unreadable or standing for a missing line, also stays, although it
        // is smaller than 12.
        WritePackagedVersion("2.0\n1.0.0\n12");
        WriteDownloadedVersion(c.downloaded);
        BootToEnd();
        EXPECT_EQ(!fs::exists(DownloadedDir()), c.wiped);
        // The build in use is the packaged one whether or not the folder was wiped.
        EXPECT_EQ(AssetbundleUpdater::Instance()->clientbuildVersion, "12");
        // Clears what the kept rows leave behind, so that the next row sees only its own files.
        fs::remove_all(DownloadedDir());
    }
}

TEST_F(GameLaunchTest, BuildNumberThatIsNotANumberIsLoggedAndReadAsZero) {
    WritePackagedVersion("2.0\n1.0.0\nnot-a-number");
    BootToEnd();
    // The start-up goes on with 0 instead of stopping, and the log names the text it could not
    // read.
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientbuildVersion, "0");
    EXPECT_TRUE(log().Contains("not-a-number"));
}

TEST_F(GameLaunchTest, PackagedVersionWithTwoLinesGivesBuildZeroAndNoWipe) {
    WritePackagedVersion("2.0\n1.0.0");
    // The packaged build counts as 0 here, which is not newer than 5, so the downloaded content
    // must survive.
    WriteDownloadedVersion("1.0\n1.0.0\n5");
    BootToEnd();
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientbuildVersion, "0");
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientAppVersion, "2.0");
    EXPECT_TRUE(fs::exists(DownloadedDir()));
}

TEST_F(GameLaunchTest, MissingPackagedVersionLeavesVersionsUnsetAndGoesOn) {
    WriteDownloadedVersion("1.0\n1.0.0\n1");
    BootToEnd();
    // A missing file leaves both versions empty, unlike an empty file, which gives build "0" as
    // the next test shows.
    EXPECT_TRUE(AssetbundleUpdater::Instance()->clientAppVersion.empty());
    EXPECT_TRUE(AssetbundleUpdater::Instance()->clientbuildVersion.empty());
    // Without a packaged build there is nothing to compare with, so even a downloaded build of 1
    // is kept.
    EXPECT_TRUE(fs::exists(DownloadedDir()));
    // The SDK is still initialised: the missing file does not stop the later states.
    EXPECT_EQ(InitCalls(), 1);
}

TEST_F(GameLaunchTest, EmptyPackagedVersionGivesEmptyAppVersionAndBuildZero) {
    WritePackagedVersion("");
    BootToEnd();
    // An empty file was read, so the build becomes "0", while the app version is an empty first
    // line.
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientAppVersion, "");
    EXPECT_EQ(AssetbundleUpdater::Instance()->clientbuildVersion, "0");
}

TEST_F(GameLaunchTest, StartParametersFillTheContentServerAndStartTheCheck) {
    WritePackagedVersion("1\n1\n1");
    BootToEnd();
    ShowLaunchScreens();
    SceneObject* contentRoot = UILaunch::Instance()->ConentRoot.get();
    ASSERT_NE(contentRoot, nullptr);
    // The content of the launch screen stays hidden until the check begins; the same object is
    // asked again after the callback.
    EXPECT_FALSE(contentRoot->activeSelf());
    // The fixture emptied this slot, so only the start-up can have filled it.
    ASSERT_TRUE(MergeSdkBridge::_initGetParamCallback);
    const std::string inner = "{\"cdnUrl\":\"https://127.0.0.1:1/AB\"}";
    MergeSdkBridge::_initGetParamCallback(true, StartParameters("https://127.0.0.1:1/AB"));
    // A slash is added at the end, as file names are later joined to the address directly.
    EXPECT_EQ(MergeSdkConfig::CDN_URL, "https://127.0.0.1:1/AB/");
    EXPECT_EQ(URLSetting::SERVER_RESOURCE_URL, "https://127.0.0.1:1/AB/");
    // The server list keeps the inner text just as it came, so the slash added to the address does
    // not appear in it.
    EXPECT_EQ(MergeSdkConfig::SERVER_LIST_JSON_STR, inner);
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG: OnInitialSuccess \n cdn:https://127.0.0.1:1/AB/  \n ServerList" + inner), 1);
    EXPECT_TRUE(CheckStarted());
    EXPECT_TRUE(contentRoot->activeSelf());

    // An address that already ends with "/" is kept as it is.
    MergeSdkBridge::_initGetParamCallback(true, StartParameters("https://127.0.0.1:1/AB/"));
    EXPECT_EQ(URLSetting::SERVER_RESOURCE_URL, "https://127.0.0.1:1/AB/");
}

struct AddressCase {
    const char* cdnUrl;
    bool loopbackHttpAllowed;
    const char* refusal;  // part of the error line; null: accepted
};

// Which addresses pass is the URL table's rule (its own test holds the whole table); here the
// start-up's answer to each kind. Accepted addresses are on loopback, so nothing leaves the machine.
TEST_F(GameLaunchTest, OnlyHttpsOrAllowedLoopbackHttpIsTakenAsTheContentServer) {
    // The accepted rows have no slash at the end, so they also show that one is added. The last
    // four are refused for four different reasons.
    const AddressCase cases[] = {
        {"https://127.0.0.1:1/AssetBundles", false, nullptr},
        {"http://127.0.0.1:1", true, nullptr},
        {"http://127.0.0.1:1", false, "is not switched on"},
        {"http://cdn.example.com", true, "only to a loopback host"},
        {"file:///data/AssetBundles", true, "the scheme \"file\" is not https"},
        {"AssetBundles", true, "not an absolute URL"},
    };
    // One boot serves all rows, so the loop itself has to clear whatever the row before left
    // behind.
    WritePackagedVersion("1\n1\n1");
    BootToEnd();
    ShowLaunchScreens();
    auto* tips = UIGameTips::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cdnUrl) + (c.loopbackHttpAllowed ? " (loopback http allowed)" : ""));
        log().lines.clear();
        // The dialog is hidden first; otherwise one still open from a refused row would look like
        // a new refusal, or spoil an accepted row.
        tips->Hide();
        URLSetting::SERVER_RESOURCE_URL.clear();
        MergeSdkConfig::CDN_URL.clear();
        URLSetting::allowLoopbackHttp = c.loopbackHttpAllowed;
        // Taken anew for each row, because every refused row before it has already added a call
        // through its retry.
        const int initCalls = InitCalls();
        MergeSdkBridge::_initGetParamCallback(true, StartParameters(c.cdnUrl));
        if (!c.refusal) {
            EXPECT_EQ(URLSetting::SERVER_RESOURCE_URL, std::string(c.cdnUrl) + "/");
            EXPECT_FALSE(tips->UISceneObject()->activeSelf());
        } else {
            EXPECT_TRUE(URLSetting::SERVER_RESOURCE_URL.empty());
            // A refused address must reach neither place: the SDK configuration stays as empty as
            // the URL table.
            EXPECT_TRUE(MergeSdkConfig::CDN_URL.empty());
            // Fatal, as the next line takes the last log line to be this one error.
            ASSERT_EQ(log().Count(LogType::Error), 1);
            const std::string line = log().lines.back().message;
            EXPECT_EQ(line.rfind("CORVO_SDK_TAG OnInitialSuccess: refused content server address \"", 0), 0u) << line;
            EXPECT_NE(line.find(c.refusal), std::string::npos) << line;
            // The way on: the retry dialog, whose retry asks the SDK again.
            EXPECT_TRUE(tips->UISceneObject()->activeSelf());
            tips->_confirmBtn->onClick.Invoke();
            EXPECT_EQ(InitCalls(), initCalls + 1);
        }
    }
}

// The reason is the rest of the log line after its fixed prefix and is compared exactly.
struct MalformedCase {
    const char* parameters;
    const char* reason;
};

TEST_F(GameLaunchTest, MalformedStartParametersAreLoggedAndOfferTheRetryDialog) {
    // The rows go from the outside in: the whole text, then the "server" entry, then the JSON
    // inside it, then its "cdnUrl". A wrong type gives the same reason as a missing entry, for
    // example 5 for "server" or 7 for "cdnUrl".
    const MalformedCase cases[] = {
        {"not json", "the start parameters are not a JSON object"},
        {"[1]", "the start parameters are not a JSON object"},
        {"{}", "the start parameters have no \"server\" text"},
        {"{\"server\": 5}", "the start parameters have no \"server\" text"},
        {"{\"server\":\"not json\"}", "\"server\" is not a JSON object text"},
        {"{\"server\":\"{}\"}", "\"server\" has no \"cdnUrl\" text"},
        {"{\"server\":\"{\\\"cdnUrl\\\":7}\"}", "\"server\" has no \"cdnUrl\" text"},
    };
    WritePackagedVersion("1\n1\n1");
    BootToEnd();
    ShowLaunchScreens();
    auto* tips = UIGameTips::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        log().lines.clear();
        tips->Hide();
        // Through the SDK's own dispatcher, as the answer arrives on a device.
        MergeSdkBridge::OnMergeSkdCallback(std::to_string(MergeSdkCode::CODE_INIT_GET_PARAM_SUCCESS) + "_" + c.parameters);
        // A parse error must be handled inside the callback and not surface as an exception.
        EXPECT_EQ(log().Count(LogType::Exception), 0);
        EXPECT_EQ(log().CountExact(std::string("CORVO_SDK_TAG OnInitialSuccess: ") + c.reason), 1);
        EXPECT_TRUE(tips->UISceneObject()->activeSelf());
        EXPECT_EQ(tips->_contentText->text(), "请检查网络连接状态");
        // The address stays empty and the check does not begin, so nothing is fetched on the
        // strength of bad parameters.
        EXPECT_FALSE(CheckStarted());
        EXPECT_TRUE(URLSetting::SERVER_RESOURCE_URL.empty());
        // Retry asks the SDK again and so fills its slot for the next answer.
        tips->_confirmBtn->onClick.Invoke();
        // Fatal, because the next row's answer would find no receiver if the retry had not filled
        // the slot again.
        ASSERT_TRUE(MergeSdkBridge::_initGetParamCallback);
    }
}

TEST_F(GameLaunchTest, ParameterFailureIsLoggedAndOffersTheRetryDialog) {
    WritePackagedVersion("1\n1\n1");
    BootToEnd();
    ShowLaunchScreens();
    MergeSdkBridge::_initGetParamCallback(false, "timeout");
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG 初始化后 获取参数失败:timeout"), 1);
    EXPECT_EQ(log().CountExact("初始化获取参数失败"), 1);
    EXPECT_FALSE(CheckStarted());
    auto* tips = UIGameTips::Instance();
    EXPECT_TRUE(tips->UISceneObject()->activeSelf());
    EXPECT_EQ(tips->_confirmBtnText->text(), "重试");
    tips->_confirmBtn->onClick.Invoke();
    // One call from the boot and one from the retry button.
    EXPECT_EQ(InitCalls(), 2);
    // A good answer after a failure takes the normal way, so the earlier failure leaves nothing
    // that blocks the check.
    MergeSdkBridge::_initGetParamCallback(true, StartParameters("https://127.0.0.1:1"));
    EXPECT_TRUE(CheckStarted());
}

TEST_F(GameLaunchTest, WithoutTheTipDialogEachFailureRetriesAfterALongerPause) {
    WritePackagedVersion("1\n1\n1");
    BootToEnd();  // this content has no tip template
    // The precondition of the whole test: with a dialog at hand the start-up would wait for the
    // player instead of for time.
    ASSERT_FALSE(UIGameTips::Instance()->CanShow());
    ASSERT_EQ(InitCalls(), 1);
    // Frames of a quarter second (exact in binary) until the next initialisation, bounded.
    auto secondsUntilNextInit = [&] {
        const int before = InitCalls();
        float waited = 0.0f;
        for (int i = 0; i < 400 && InitCalls() == before; ++i) {
            StepFrames(1, 0.25f);
            waited += 0.25f;
        }
        EXPECT_EQ(InitCalls(), before + 1);
        return waited;
    };
    // The three failures differ on purpose: no network, a parameter failure and unusable
    // parameters. They must share one growing pause, or the comparisons below would not hold.
    MergeSdkBridge::_initialCallback(MergeSdkCode::CODE_NET_WORK_ERROR, "offline");
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG no tip dialog to offer a retry with; initialising the SDK again in 1 s"));
    const float first = secondsUntilNextInit();
    MergeSdkBridge::_initGetParamCallback(false, "timeout");
    const float second = secondsUntilNextInit();
    MergeSdkBridge::_initGetParamCallback(true, "{}");
    const float third = secondsUntilNextInit();
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
    // Parameters that are good end the retries.
    MergeSdkBridge::_initGetParamCallback(true, StartParameters("https://127.0.0.1:1"));
    EXPECT_TRUE(CheckStarted());
}

TEST_F(GameLaunchTest, NoNetworkShowsTheRetryDialogAndRetryInitialisesAgain) {
    WritePackagedVersion("1\n1\n1");
    BootToEnd();
    ShowLaunchScreens();
    auto* tips = UIGameTips::Instance();
    SceneObject* dialog = tips->UISceneObject();
    // Placed but hidden: the dialog must not appear before a failure.
    EXPECT_FALSE(dialog->activeSelf());
    MergeSdkBridge::_initialCallback(MergeSdkCode::CODE_NET_WORK_ERROR, "offline");
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG 初始化失败,未联网:offline"), 1);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(tips->_titleText->text(), "提示");
    EXPECT_EQ(tips->_contentText->text(), "请检查网络连接状态");
    EXPECT_EQ(tips->_confirmBtnText->text(), "重试");
    EXPECT_EQ(tips->_cancelBtnText->text(), "退出");

    tips->_confirmBtn->onClick.Invoke();
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG  重新初始化"), 1);
    // Retry closes the dialog by itself, so that the next failure can show it anew.
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(InitCalls(), 2);

    MergeSdkBridge::_initialCallback(MergeSdkCode::CODE_NET_WORK_ERROR, "offline");
    EXPECT_TRUE(dialog->activeSelf());
    // Hidden by hand, so that a dialog opened by the unknown code or by the success would be
    // noticed.
    tips->Hide();
    MergeSdkBridge::_initialCallback(12345, "other");  // ignored
    EXPECT_FALSE(dialog->activeSelf());
    MergeSdkBridge::_initialCallback(MergeSdkCode::CODE_INITIAL_SUCCESS, "ok");
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG 初始化成功:ok"), 1);
    EXPECT_FALSE(dialog->activeSelf());

    MergeSdkBridge::_initialCallback(MergeSdkCode::CODE_NET_WORK_ERROR, "offline");
    // The failure alone does not quit; only the button on the next line does.
    EXPECT_FALSE(Engine::QuitRequested());
    tips->_cancelBtn->onClick.Invoke();
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(GameLaunchTest, LaunchScreenFollowsTheUpdateCallbacks) {
    WritePackagedVersion("1\n1\n1");
    GameLaunch* g = BootToEnd();
    ShowLaunchScreens();
    // An environment of the test's own, with just the translation function and two texts. Any
    // other key gives an empty string.
    auto env = lua::LuaEnv::Create();
    ASSERT_TRUE(env);
    auto defined = env->DoString(R"(
        local texts = {Dic_UI_UILaunch_01 = "Downloading {0}% of {1}", Dic_UI_UILoading_01 = "Loading"}
        function GetLanguageTranslate(key) return texts[key] or "" end)");
    ASSERT_TRUE(defined.ok()) << defined.error.message;
    // The provider refers to the local `env`, so it is valid only while this test runs. It is set
    // before OnInit, which follows on the next line.
    LanaguageTextData::SetLuaEnvProvider([&env] { return env.get(); });
    LanaguageTextData::instance()->OnInit();
    // Called before the updater's methods below, since their progress has to arrive on the launch
    // screen. No frame is stepped after it, so only the test's own calls drive the texts.
    g->StartCheckUpdate();
    auto* updater = AssetbundleUpdater::Instance();
    ui::Text* status = UILaunch::Instance()->statusText.get();
    ui::Slider* bar = UILaunch::Instance()->slider.get();
    ASSERT_TRUE(status && bar);
    updater->BeginUpdate(512.0f);
    EXPECT_EQ(status->text(), "Downloading 0% of 512K");
    EXPECT_EQ(bar->value(), 0.0f);
    updater->DownProcess(0.999f, 1536.0f);
    // The percentage is cut, not rounded: 0.999 gives 99, so 100 appears only when the download is
    // complete. The bar takes the full value. The size comes in kilobytes, and 1536 / 1024 is
    // shown as 1.5M.
    EXPECT_EQ(status->text(), "Downloading 99% of 1.5M");
    EXPECT_FLOAT_EQ(bar->value(), 0.999f);
    updater->DownProcess(1.0f, 1536.0f);
    EXPECT_EQ(status->text(), "Downloading 100% of 1.5M");
    updater->UpdateEnd();
    // The end of the update switches to another text without placeholders.
    EXPECT_EQ(status->text(), "Loading");
}

TEST_F(GameLaunchTest, TheScreenIsMeasuredAgainWhenTheServicesAreBound) {
    WritePackagedVersion("1\n1\n1");
    GameLaunch* g = Boot();
    // Stops in the middle of the start-up, after the adapter has first measured the screen and
    // before it does so again.
    for (int i = 0; i < 50 && g->startupState() < 2; ++i) StepFrames(1);
    ASSERT_EQ(g->startupState(), 2);
    // The width of the device before the change, kept here so that the later 2048 proves a second
    // measurement.
    EXPECT_EQ(AdaptaterManager::Instance()->screenWidth, 1280);
    // The device turns out to differ once the first frames have run.
    Display::SetDevice(2048, 1536);
    for (int i = 0; i < 50 && g->startupState() != 6; ++i) StepFrames(1);
    EXPECT_EQ(AdaptaterManager::Instance()->screenWidth, 2048);
    // The match follows the new size too: a 4:3 screen of 2048 by 1536 is matched by width.
    EXPECT_EQ(AdaptaterManager::Instance()->matchWidthOrHeight, 0.0f);
}

// The function is static and needs no engine, so no fixture is used.
TEST(KBSizeToStringTest, KilobytesAndMegabytes) {
    EXPECT_EQ(AssetbundleUpdater::KBSizeToString(512), "512K");
    EXPECT_EQ(AssetbundleUpdater::KBSizeToString(1023), "1023K");
    // The unit changes at exactly 1024. Megabytes keep one decimal even when it is zero, while
    // whole kilobytes show none and 0.5 keeps its fraction.
    EXPECT_EQ(AssetbundleUpdater::KBSizeToString(1024), "1.0M");
    EXPECT_EQ(AssetbundleUpdater::KBSizeToString(1536), "1.5M");
    EXPECT_EQ(AssetbundleUpdater::KBSizeToString(0.5f), "0.5K");
}

}  // namespace
