// The start-up binds the language tables and waits in its fourth state until the current
// language's fonts are in the cache.
#include <memory>
#include <string>

#include "framework/launch/GameLaunch.h"
#include "platform/core/Application.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/TestJavaSide.h"
#include "tests/support/TempDir.h"
#include "tests/ui/localisation/LocalisationFixture.h"

namespace {

class StartUpFontPreloadTest : public lktest::LocalisationTest {
protected:
    void SetUp() override {
        LocalisationTest::SetUp();
        engine::Application::streamingAssetsPath = (dir / "packaged").string();
        engine::Application::persistentDataPath = (dir / "persistent").string();
        dir.Write("packaged/AssetBundles/version.bytes", "1.0.0\n1.0.0\n1");
        engine::java::JavaBridge::SetSide(std::make_shared<engine::java::TestJavaSide>());
        LanaguageTextData::instance()->Dispose();  // the start-up binds it itself
    }
    lktest::TempDir dir;
};

TEST_F(StartUpFontPreloadTest, StartUpWaitsUntilEveryFontOfTheLanguageIsLoaded) {
    auto* launch = engine::SceneObject::Create("GameLaunch")->AddComponent<GameLaunch>();
    StepUntil([&] { return launch->startupState() >= 2; });
    // The Lua host now exists and points the lookups at its own environment; this test's
    // language tables live in the fixture's environment instead.
    ASSERT_EQ(launch->startupState(), 2);
    LanaguageTextData::SetLuaEnvProvider([this] { return env.get(); });
    StepUntil([&] { return launch->startupState() >= 3; });
    int framesInPreload = 0;
    while (launch->startupState() == 3 && framesInPreload < 60) {
        StepFrames(1);
        ++framesInPreload;
    }
    EXPECT_GT(launch->startupState(), 3);
    EXPECT_GE(framesInPreload, 6);  // three loads of two frames each, one after another
    EXPECT_EQ(events.back(), "end Loc/Mono.ttf");
    EXPECT_TRUE(TextFontLoadManager::Instance()->HasCacheFont("Loc/Serif.ttf"));
    EXPECT_TRUE(TextFontLoadManager::Instance()->HasCacheFont("Loc/Mono.ttf"));
    EXPECT_EQ(LanaguageTextData::instance()->GetLanguageTranslate("Title"), "Hello");
}

}  // namespace
