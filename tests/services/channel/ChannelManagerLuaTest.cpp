// The channel layer as the scripts drive it: Lua functions as the one-shot callbacks, the
// manager's texts, and the helper that stays native.
#include <gtest/gtest.h>

#include "framework/log/Logger.h"
#include "services/channel/ChannelManager.h"
#include "tests/services/sdk/SdkTest.h"
#include "tests/support/BindingsFixture.h"

namespace {

// Adds the script bindings to the SDK fixture, so Lua code drives the same manager that answers
// the simulated Java messages.
class ChannelManagerLuaTest : public lktest::WithBindings<lktest::SdkTest> {
protected:
    // Only queues the message; the callbacks run in a later StepFrames.
    void JavaSends(const std::string& method, const std::string& text) {
        side->PostFromOtherThread({"AndroidSDKListener", method, text, true});
    }
};

// Lua source text pasted into the snippets, so each snippet looks the manager up again.
const std::string kManager = "Client.GameChannel.ChannelManager.instance";

TEST_F(ChannelManagerLuaTest, ScriptsInitTheChannelAndGetItsCallbacks) {
    // The `before` texts are read ahead of Init and show the defaults. StartDownloadGame takes its
    // callbacks in the order success, failure, progress.
    Run("got = {}\n"
        "local M = " + kManager + "\n"
        "before = M:GetProductName() .. ',' .. tostring(M:IsInternalVersion()) .. ',' .. tostring(M:IsGooglePlay())\n"
        "M:Init('Test')\n"
        "M.noticeVersion = 'n1'\n"
        "M.resVersion = '1.2.3'\n"
        "M:InitSDK(function() got[#got + 1] = 'init' end)\n"
        "M:StartDownloadGame('https://apps.example/l.apk', function() got[#got + 1] = 'done' end,\n"
        "  function() got[#got + 1] = 'failed' end, function(p) got[#got + 1] = 'p' .. p end, 'l.apk')");
    JavaSends("InitCallback", "");
    JavaSends("DownloadGameProgressValueChangeCallback", "40");
    // Any code but 0 is a failure, so 3 must run the second function and leave 'done' out.
    JavaSends("DownloadGameCallback", "3");
    StepFrames(1);
    EXPECT_EQ(Eval<std::string>("return before"), "Larkmoor,true,false");
    EXPECT_EQ(Eval<std::string>("return table.concat(got, ',')"), "init,p40,failed");
    EXPECT_EQ(Eval<std::string>("local M = " + kManager +
                                "\nreturn M.channelName .. ',' .. M.noticeVersion .. ',' .. M.resVersion .. ',' .. "
                                "M.channel:GetCompanyName() .. ',' .. M.channel:GetBundleID()"),
              "Test,n1,1.2.3,Brevandt,com.larkmoor.game");
    // Set by the InitCallback message, not by Init alone.
    EXPECT_EQ(Eval<std::string>("return Client.Logger.platChannel"), "Test");
    EXPECT_NE(ErrorOf(kManager + ".channelName = 'x'").find("read-only"), std::string::npos);
}

TEST_F(ChannelManagerLuaTest, AnUnknownChannelOrAMissingInitIsAnErrorTheScriptsSee) {
    // A bad name raises a Lua error, while an operation without a channel returns false and logs.
    EXPECT_NE(ErrorOf(kManager + ":Init('Store')").find("\"Store\" is not a channel type"), std::string::npos);
    EXPECT_FALSE(Eval<bool>("return " + kManager + ":InstallGame(function() end, function() end)"));
    EXPECT_TRUE(log().Contains("ChannelManager.InstallGame: no channel, Init has not run"));
}

TEST_F(ChannelManagerLuaTest, TheActivityHelperIsNotBound) {
    // An unbound name reads as nil; tostring turns that into text that can be compared.
    EXPECT_EQ(Eval<std::string>("return tostring(Client.GameChannel.AndroidSDKHelper)"), "nil");
}

}  // namespace
