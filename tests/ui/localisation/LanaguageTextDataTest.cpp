// The language lookups as the client asks them: answered by the scripts' globals, neutral
// whenever there is nothing (or nothing open) to ask.
#include <memory>
#include <string>
#include <vector>

#include "framework/lua/LuaBindings.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"
#include "ui/localisation/LanaguageTextData.h"
#include "tests/ui/localisation/LocalisationFixture.h"

namespace {

using lktest::EvalLua;
using lktest::RunLua;
using Strings = std::vector<std::string>;

class LanaguageTextDataTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
        LanaguageTextData::SetLuaEnvProvider([this] { return env.get(); });
    }
    LanaguageTextData* Data() { return LanaguageTextData::instance(); }
    void ExpectNeutral() {
        EXPECT_EQ(Data()->GetLanguageTranslate("Title"), "");
        EXPECT_EQ(Data()->GetLanguageFontPath("Title"), "");
        EXPECT_EQ(Data()->GetLanguageSpareFontPath("Broken"), "");
        EXPECT_EQ(Data()->GetLanguageFontSize("Title"), 0);
        EXPECT_EQ(Data()->GetCurrentLanguageFontPathList(), Strings{});
    }
    std::unique_ptr<lua::LuaEnv> env;
};

TEST_F(LanaguageTextDataTest, FiveLookupsAnswerFromTheScripts) {
    RunLua(*env, lktest::kLanguageTables);
    Data()->OnInit();
    EXPECT_EQ(Data()->luaenv, env.get());
    EXPECT_EQ(Data()->GetLanguageTranslate("Title"), "Hello");
    EXPECT_EQ(Data()->GetLanguageFontPath("Title"), "Loc/Serif.ttf");
    EXPECT_EQ(Data()->GetLanguageSpareFontPath("Broken"), "Loc/Mono.ttf");
    EXPECT_EQ(Data()->GetLanguageFontSize("Title"), -4);
    EXPECT_EQ(Data()->GetCurrentLanguageFontPathList(),
              (Strings{"Loc/Missing.ttf", "", "Loc/Serif.ttf", "Loc/Mono.ttf"}));
    // A key the tables lack: Lua answers nil, which reads as the neutral value.
    EXPECT_EQ(Data()->GetLanguageTranslate("Unknown"), "");
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(LanaguageTextDataTest, LookupsTheScriptsLackAreNeutralWithoutALine) {
    RunLua(*env, "function GetLanguageTranslate(key) return 'only ' .. key end\nGetLanguageFontSize = 3");
    Data()->OnInit();
    EXPECT_EQ(Data()->GetLanguageTranslate("Title"), "only Title");
    EXPECT_EQ(Data()->GetLanguageFontPath("Title"), "");
    EXPECT_EQ(Data()->GetLanguageSpareFontPath("Title"), "");
    EXPECT_EQ(Data()->GetLanguageFontSize("Title"), 0);  // not a function: unbound
    EXPECT_EQ(Data()->GetCurrentLanguageFontPathList(), Strings{});
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(LanaguageTextDataTest, BeforeOnInitAndWithoutAnEnvironmentEveryLookupIsNeutral) {
    RunLua(*env, lktest::kLanguageTables);
    ExpectNeutral();  // defined, but never bound
    LanaguageTextData::SetLuaEnvProvider([] { return nullptr; });
    Data()->OnInit();
    ExpectNeutral();
    LanaguageTextData::SetLuaEnvProvider(nullptr);
    Data()->OnInit();
    ExpectNeutral();
    EXPECT_EQ(Data()->luaenv, nullptr);
}

TEST_F(LanaguageTextDataTest, AClosedEnvironmentGivesNeutralResults) {
    RunLua(*env, lktest::kLanguageTables);
    Data()->OnInit();
    EXPECT_EQ(Data()->GetLanguageTranslate("Title"), "Hello");
    env->Dispose();
    ExpectNeutral();
    env.reset();  // the object itself gone too
    ExpectNeutral();
    EXPECT_TRUE(log().lines.empty());
}

// The hot update disposes and releases the singleton, rebuilds the Lua environment, and binds a
// new instance before the game starts.
TEST_F(LanaguageTextDataTest, ReleaseAcrossARebuiltEnvironmentLeavesNoCallIntoTheOldOne) {
    RunLua(*env, lktest::kLanguageTables);
    Data()->OnInit();
    std::shared_ptr<LanaguageTextData> old = LanaguageTextData::instanceShared();
    Data()->Dispose();
    ExpectNeutral();
    LanaguageTextData::Release();

    // A holder that kept the old object while it was still bound reads neutral once the
    // environment it was bound to is closed.
    auto keptBound = std::make_shared<LanaguageTextData>();
    keptBound->OnInit();
    env.reset();
    EXPECT_EQ(keptBound->GetLanguageTranslate("Title"), "");
    EXPECT_EQ(old->GetLanguageTranslate("Title"), "");

    env = lktest::NewEnv();
    RunLua(*env, "function GetLanguageTranslate(key) return 'new ' .. key end");
    EXPECT_NE(LanaguageTextData::instance(), old.get());
    ExpectNeutral();  // a fresh instance is unbound until OnInit
    Data()->OnInit();
    EXPECT_EQ(Data()->GetLanguageTranslate("Title"), "new Title");
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(LanaguageTextDataTest, BindingIsOnceSoOnInitAgainFollowsChangedScripts) {
    RunLua(*env, "function GetLanguageTranslate(key) return 'first' end");
    Data()->OnInit();
    RunLua(*env, "function GetLanguageTranslate(key) return 'second' end");
    EXPECT_EQ(Data()->GetLanguageTranslate("k"), "first");
    Data()->OnInit();
    EXPECT_EQ(Data()->GetLanguageTranslate("k"), "second");
}

TEST_F(LanaguageTextDataTest, AFailingLookupIsNeutralAndLoggedWithItsName) {
    RunLua(*env, "function GetLanguageFontSize(key) return 'big' end\n"
                 "function GetCurrentLanguageFontPathList() error('no language chosen') end");
    Data()->OnInit();
    EXPECT_EQ(Data()->GetLanguageFontSize("Title"), 0);
    EXPECT_EQ(Data()->GetCurrentLanguageFontPathList(), Strings{});
    ASSERT_EQ(log().Count(engine::LogType::Error), 2);
    EXPECT_EQ(log().lines[0].message.rfind("GetLanguageFontSize err : ", 0), 0u) << log().lines[0].message;
    EXPECT_NE(log().lines[1].message.find("no language chosen"), std::string::npos) << log().lines[1].message;
}

TEST_F(LanaguageTextDataTest, ScriptsSeeOnlyTheSingletonsLife) {
    RunLua(*env, lktest::kLanguageTables);
    RegisterAllBindings(*env);
    Data()->OnInit();
    EXPECT_TRUE(EvalLua<bool>(*env, "local d = Client.LanaguageTextData.instance\n"
                                    "return d == Client.LanaguageTextData.instance and d.GetLanguageTranslate == nil "
                                    "and d.luaGetLanguageTranslate == nil"));
    RunLua(*env, "Client.LanaguageTextData.instance:Dispose()");
    EXPECT_EQ(Data()->GetLanguageTranslate("Title"), "");
    LanaguageTextData* before = Data();
    RunLua(*env, "Client.LanaguageTextData.Release()");
    EXPECT_NE(LanaguageTextData::instance(), before);
    RunLua(*env, "Client.LanaguageTextData.instance:Init()");
}

}  // namespace
