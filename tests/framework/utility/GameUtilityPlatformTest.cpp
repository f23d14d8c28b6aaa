/*
 * Runs GameUtility and its neighbouring helpers against the engine's platform layer. Some tests
 * set a platform or device fact and read what the helpers make of it; others build a few scene
 * objects, call a helper and look at the result. Platform, screen and device facts are shared
 * state, so PlatformFactsTest puts back the settings its tests change directly. Destruction and
 * routines are checked only after frames have been stepped.
 */
#include "framework/utility/BiEvent.h"
#include "framework/utility/CoroutineTool.h"
#include "framework/utility/GameUtility.h"
#include "framework/utility/NexaUtil.h"
#include "platform/core/Application.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/core/UrlLauncher.h"
#include "tests/support/EngineTest.h"

using engine::SceneObject;

namespace {

class PlatformFactsTest : public lktest::EngineTest {
protected:
    // gtest calls this after a failed check too, so a test that ends on IPhonePlayer does not hand
    // that platform to the next one.
    void TearDown() override {
        engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
        engine::Screen::sleepTimeout = engine::Screen::SystemSetting;
        EngineTest::TearDown();
    }
};

TEST_F(PlatformFactsTest, PlatformNames) {
    // On LinuxPlayer, the platform that TearDown sets, the reported name is Editor.
    EXPECT_EQ(GameUtility::GetPlatform(), "Editor");
    EXPECT_FALSE(GameUtility::IsMobile());
    engine::Application::platform = engine::RuntimePlatform::Android;
    EXPECT_EQ(GameUtility::GetPlatform(), "Android");
    EXPECT_TRUE(GameUtility::IsMobile());
    engine::Application::platform = engine::RuntimePlatform::IPhonePlayer;
    EXPECT_EQ(GameUtility::GetPlatform(), "IOS");
    EXPECT_TRUE(GameUtility::IsMobile());
}

TEST_F(PlatformFactsTest, ReachabilityGivesNetworkFacts) {
    using R = engine::NetworkReachability;
    struct Row {
        R reach;
        int internet;
        bool available, wifi;
    };
    // Carrier data counts as available but not as Wi-Fi; only the local network gives both.
    // GetInternet tells the three states apart as 0, 1 and 2.
    for (Row r : {Row{R::NotReachable, 0, false, false}, Row{R::ReachableViaCarrierDataNetwork, 1, true, false},
                  Row{R::ReachableViaLocalAreaNetwork, 2, true, true}}) {
        engine::Device::Facts().internetReachability = r.reach;
        EXPECT_EQ(GameUtility::GetInternet(), r.internet);
        EXPECT_EQ(GameUtility::NetAvailable(), r.available);
        EXPECT_EQ(GameUtility::IsWifi(), r.wifi);
    }
}

TEST_F(PlatformFactsTest, LanguageComesFromTheSdkDefaultOnPhones) {
    engine::Device::Facts().systemLanguage = "French";
    EXPECT_EQ(GameUtility::GetSystemLanguage(), "French");
    engine::Application::platform = engine::RuntimePlatform::Android;
    // The device still says French, but on Android the fixed default wins. The free space reported
    // there is the largest int64, so a comparison with a needed size finds enough room.
    EXPECT_EQ(GameUtility::GetSystemLanguage(), "zh_Hans");
    EXPECT_EQ(GameUtility::FreeSpace(), INT64_MAX);
}

TEST_F(PlatformFactsTest, ResetRestoresDeviceFacts) {
    engine::Device::Facts().internetReachability = engine::NetworkReachability::NotReachable;
    engine::Device::Facts().freeSpaceKb = 5;
    engine::Engine::Reset();
    // 2 is the local-network value from the table above. The free space goes back to no value
    // rather than 0, which would read as a full disk.
    EXPECT_EQ(GameUtility::GetInternet(), 2);
    EXPECT_FALSE(engine::Device::Facts().freeSpaceKb.has_value());
}

TEST_F(PlatformFactsTest, NeverSleepAndSwitches) {
    GameUtility::NeverSleep();
    EXPECT_EQ(engine::Screen::sleepTimeout, -1);
    EXPECT_TRUE(GameUtility::QvAnimationMode);
    EXPECT_TRUE(GameUtility::UseTileMeshMap);
}

TEST_F(PlatformFactsTest, ClipboardAndUrls) {
    GameUtility::Clipboard("invite code 42");
    EXPECT_EQ(engine::Clipboard::GetText(), "invite code 42");
    GameUtility::OpenUrl("");
    GameUtility::OpenUrl("https://example.org/page?a=1");
    GameUtility::OpenUrl("file:///etc/passwd");
    // The list holds the https address alone, so neither the empty text nor the file address was
    // passed on.
    EXPECT_EQ(engine::UrlLauncher::Opened(), (std::vector<std::string>{"https://example.org/page?a=1"}));
    EXPECT_TRUE(log().Contains("OpenURL refused"));
}

class SceneHelpersTest : public lktest::EngineTest {};

TEST_F(SceneHelpersTest, FindChildRecursionTestsEachChildBeforeItsChildren) {
    auto* root = SceneObject::Create("Root");
    auto* a = SceneObject::Create("A", root);
    auto* deep = SceneObject::Create("Target", a);
    auto* b = SceneObject::Create("Target", root);
    SceneObject::Create("Target", deep);
    // The search goes depth first and stops at the first match: A, then deep below it. The sibling
    // b and the Target under deep are not reached.
    EXPECT_EQ(GameUtility::FindChildRecursion(root, "Target"), deep);  // A's subtree comes before B
    // The variable b holds an object named Target, so nothing in the tree is called B.
    EXPECT_EQ(GameUtility::FindChildRecursion(root, "B"), nullptr);
    EXPECT_EQ(GameUtility::FindChildRecursion(nullptr, "Target"), nullptr);
    (void)b;
}

TEST_F(SceneHelpersTest, DestroyAllChildrenKeepsTheParent) {
    auto* root = SceneObject::Create("Root");
    SceneObject::Create("A", root);
    SceneObject::Create("B", root);
    GameUtility::DestroyAllChildren(root);
    GameUtility::DestroyAllChildren(nullptr);
    StepFrames(1);
    // The count is read after a frame has run, so the children need not be gone by the time the
    // call returns.
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(SceneObject::Find("Root"), root);
}

TEST_F(SceneHelpersTest, ScrollViewToTopKeepsXAndZ) {
    auto* content = SceneObject::Create("Content");
    content->transform().SetLocalPosition({3.0f, 250.0f, 7.0f});
    GameUtility::ScrollViewToTop(&content->transform());
    EXPECT_EQ(content->transform().localPosition(), glm::vec3(3.0f, 0.0f, 7.0f));
    GameUtility::ScrollViewToTop(nullptr);
}

TEST_F(SceneHelpersTest, NexaUtilIgnoresNullAndDestroyedTargets) {
    auto* parent = SceneObject::Create("Parent");
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    auto* child = SceneObject::Create("Child", parent);
    // Despite its name, this sets the position relative to the parent: x stays 1 although the
    // parent sits at 10.
    GameEx::NexaUtil::SetLocalWorldPos(child, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // This one takes a world position: with the parent at x = 10, world x 1 becomes local 1 - 10 =
    // -9. The parent's y and z are 0, so those stay as given.
    GameEx::NexaUtil::SetWorldPos(child, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(-9.0f, 2.0f, 3.0f));

    // Taken before the parent is destroyed, because the child goes with it. After that the child
    // is passed on only through this Ref, not through the raw pointer.
    engine::Ref<SceneObject> gone(child);
    SceneObject::Destroy(parent);
    StepFrames(1);
    GameEx::NexaUtil::SetLocalWorldPos(gone, 5.0f, 5.0f, 5.0f);
    GameEx::NexaUtil::SetWorldPos(nullptr, 5.0f, 5.0f, 5.0f);
    GameEx::BiEvent::SendBIEvent("UPDATE_FIRST_CHECK");
}

TEST_F(SceneHelpersTest, CurrentMillisCountsLocalTime) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local time here means UTC seconds plus the zone offset, in milliseconds: at UTC+2 tm_gmtoff
    // is 7200, so the value runs 7,200,000 ahead of UTC. The clock was read in whole seconds
    // before the call, which makes expected a lower bound; the 5,000 ms allow for a slow run.
    int64_t expected = (static_cast<int64_t>(now) + local.tm_gmtoff) * 1000;
    int64_t got = GameEx::NexaUtil::GetCurrentMillis();
    EXPECT_GE(got, expected);
    EXPECT_LT(got, expected + 5000);
}

// Waits before it counts, so the number rises once on each of three later frames. The routine
// keeps only the pointer, so the caller's counter must outlive it.
engine::Routine CountFrames(int* frames) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitForNextFrame{};
        ++*frames;
    }
}

TEST_F(SceneHelpersTest, CoroutineToolRunsRoutinesForStaticCode) {
    int frames = 0;
    CoroutineTool::Instance()->StartRoutine(CountFrames(&frames));
    EXPECT_EQ(CoroutineTool::Instance()->sceneObject()->parent()->name(), "Boot");
    // Five frames are more than the routine needs. A count of exactly 3 shows that it ended and
    // did not start over.
    StepFrames(5);
    EXPECT_EQ(frames, 3);
}

}  // namespace
