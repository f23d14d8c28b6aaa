// The start-up's channel-SDK path end to end: the start-up routine, the bridge, the Java side,
// the receiver and the dispatcher, with no shortcut between them.
#include "framework/core/URLSetting.h"
#include "framework/launch/GameLaunch.h"
#include "framework/launch/UIGameTips.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/java/DesktopJavaSide.h"
#include "services/sdk/MergeSdkConfig.h"
#include "tests/framework/launch/LaunchUiFixture.h"
#include "tests/services/sdk/SdkTest.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

const std::string kInner = R"({"cdnUrl":"http://127.0.0.1:8123"})";
const std::string kStartParams = R"(17_{"server":"{\"cdnUrl\":\"http://127.0.0.1:8123\"}"})";

// The update check has begun: it raises the dialogs' drawing order as its first step.
bool CheckStarted() { return AssetbundleUpdater::Instance()->sortingOrder == AssetbundleUpdater::sortingOrderValue; }

class ChannelSdkStartUpTest : public lktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        dir.Write("packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
        Application::streamingAssetsPath = (dir / "packaged").string();
        Application::persistentDataPath = (dir / "persistent").string();
        URLSetting::allowLoopbackHttp = true;  // the addresses here are plain http on loopback
    }
    GameLaunch* BootToEnd() {
        auto* g = SceneObject::Create("GameLaunch")->AddComponent<GameLaunch>();
        for (int i = 0; i < 100 && g->startupState() != 6; ++i) StepFrames(1);
        EXPECT_EQ(g->startupState(), 6);
        return g;
    }
    int InitCalls() const {
        int n = 0;
        for (auto& m : JavaMethods()) n += m == "initSdk";
        return n;
    }
    lktest::TempDir dir;
};

TEST_F(ChannelSdkStartUpTest, NoNetworkThenRetryThenStartParametersFillTheContentServer) {
    AnswerWith("initSdk", {"4041011_offline"}, true);
    // The tip as the start-up places it from its template.
    auto* tips = UIGameTips::Instance();
    tips->SetUISceneObject(lktest::BuildGameTips());
    SceneObject* dialog = tips->UISceneObject();
    BootToEnd();
    EXPECT_EQ(InitCalls(), 1);
    StepFrames(1);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(tips->_contentText->text(), "请检查网络连接状态");
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG 初始化失败,未联网:offline"), 1);

    // Retry while still offline: the dialog again.
    tips->_confirmBtn->onClick.Invoke();
    EXPECT_EQ(InitCalls(), 2);
    EXPECT_FALSE(dialog->activeSelf());
    StepFrames(1);
    EXPECT_TRUE(dialog->activeSelf());

    AnswerWith("initSdk", {"10_ready", kStartParams}, true);
    tips->_confirmBtn->onClick.Invoke();
    EXPECT_EQ(InitCalls(), 3);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(URLSetting::SERVER_RESOURCE_URL.empty());  // answers arrive in a later frame
    StepFrames(1);
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG 初始化成功:ready"), 1);
    EXPECT_EQ(MergeSdkConfig::CDN_URL, "http://127.0.0.1:8123/");
    EXPECT_EQ(MergeSdkConfig::SERVER_LIST_JSON_STR, kInner);
    EXPECT_EQ(URLSetting::SERVER_RESOURCE_URL, "http://127.0.0.1:8123/");
    EXPECT_TRUE(CheckStarted());
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(ChannelSdkStartUpTest, WithoutAJavaSideTheStartUpLogsAndWaitsOnTheLaunchScreen) {
    java::JavaBridge::SetSide(nullptr);
    BootToEnd();
    StepFrames(5);
    EXPECT_TRUE(log().Contains("initSdk failed: no Java side attached"));
    EXPECT_FALSE(CheckStarted());
    EXPECT_TRUE(URLSetting::SERVER_RESOURCE_URL.empty());
}

TEST_F(ChannelSdkStartUpTest, TheShippedDesktopScriptAnswersInitAndStartParameters) {
    java::JavaBridge::SetSide(java::DesktopJavaSide::FromFile(std::string(LK_SOURCE_DIR) + "/app/desktop-sdk.json"));
    BootToEnd();
    for (int i = 0; i < 20 && !CheckStarted(); ++i) StepFrames(1);
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG 初始化成功:"));
    EXPECT_EQ(URLSetting::SERVER_RESOURCE_URL, "http://127.0.0.1:0/");
    EXPECT_EQ(MergeSdkConfig::CDN_URL, "http://127.0.0.1:0/");
    EXPECT_TRUE(CheckStarted());
    EXPECT_FALSE(log().Contains("Java call"));  // every call the start-up makes is scripted
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

}  // namespace
