// The URL table and the start-up's first-login mark as scripts see them.
#include "framework/core/URLSetting.h"
#include "framework/launch/GameLaunch.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"

namespace {

// The bindings are those of the whole client, so scripts and native code here work on the same
// statics.
class URLSettingLuaTest : public lktest::WithBindings<lktest::EngineTest> {
protected:
    void TearDown() override {
        // The mark is a static that one test sets to true; it is put back here so that no later
        // test starts with it.
        GameLaunch::IsHadFirstLogin = false;
        WithBindings::TearDown();
    }
};

TEST_F(URLSettingLuaTest, ScriptsWriteTheContentServerAddressThatNativeCodeReads) {
    Run("Client.URLSetting.SERVER_RESOURCE_URL = 'https://cdn.example/res/'");
    EXPECT_EQ(URLSetting::SERVER_RESOURCE_URL, "https://cdn.example/res/");

    // The other direction: a value written natively is seen by the next read in a script, so the
    // table keeps no copy of its own.
    URLSetting::NOTICE_URL = "https://notice.example/";
    EXPECT_EQ(Eval<std::string>("return Client.URLSetting.NOTICE_URL"), "https://notice.example/");
}

TEST_F(URLSettingLuaTest, StartUpAddressIsReadOnly) {
    EXPECT_EQ(Eval<std::string>("return Client.URLSetting.START_UP_URL"), URLSetting::START_UP_URL());
    // The write must fail aloud with the property's name, not be dropped in silence.
    EXPECT_NE(ErrorOf("Client.URLSetting.START_UP_URL = 'x'").find("static property 'START_UP_URL' of URLSetting is read-only"),
              std::string::npos);
}

TEST_F(URLSettingLuaTest, FirstLoginMarkIsTheScriptsToReadAndWrite) {
    EXPECT_FALSE(Eval<bool>("return Client.GameLaunch.IsHadFirstLogin"));
    // Written in Lua and then read from the native static, so both sides share one mark.
    Run("Client.GameLaunch.IsHadFirstLogin = true");
    EXPECT_TRUE(GameLaunch::IsHadFirstLogin);
}

}  // namespace
