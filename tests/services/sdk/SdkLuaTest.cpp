// The SDK layers as scripts see them: the result codes, the start parameters, the bridge's
// requests with Lua functions as their one-shot callbacks, the back-key component and the
// platform SDK's device facts.
#include <string>
#include <vector>

#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkCode.h"
#include "services/sdk/MergeSdkConfig.h"
#include "services/sdk/SdkSceneObject.h"
#include "tests/services/sdk/SdkTest.h"
#include "tests/support/BindingsFixture.h"

namespace {

class SdkLuaTest : public lktest::WithBindings<lktest::SdkTest> {};

TEST_F(SdkLuaTest, EveryResultCodeIsVisibleAndReadOnly) {
    for (const MergeSdkCode::Entry& e : MergeSdkCode::All) {
        const std::string name(e.name);
        EXPECT_EQ(Eval<int>("return Client.MergeSdkCode." + name), e.value) << name;
    }
    EXPECT_NE(ErrorOf("Client.MergeSdkCode.CODE_LOGIN_SUCCESS = 1").find("read-only"), std::string::npos);
}

TEST_F(SdkLuaTest, StartParametersAreReadByTheScripts) {
    MergeSdkConfig::CDN_URL = "https://cdn.example/";
    MergeSdkConfig::SERVER_LIST_JSON_STR = "{\"cdnUrl\":\"https://cdn.example\"}";
    EXPECT_EQ(Eval<std::string>("return Client.MergeSdkConfig.CDN_URL"), "https://cdn.example/");
    EXPECT_EQ(Eval<std::string>("return Client.MergeSdkConfig.SERVER_LIST_JSON_STR"), MergeSdkConfig::SERVER_LIST_JSON_STR);
    EXPECT_NE(ErrorOf("Client.MergeSdkConfig.CDN_URL = 'x'").find("read-only"), std::string::npos);
}

TEST_F(SdkLuaTest, LuaFunctionIsTheLoginCallbackUntilTheAnswerClearsIt) {
    Run("calls = {}\n"
        "local B = Client.MergeSdkBridge\n"
        "B.Login(function(code, msg) calls[#calls + 1] = code .. ':' .. msg end)\n"
        "B.OnMergeSkdCallback(Client.MergeSdkCode.CODE_LOGIN_FAIL .. '_denied')\n"
        "B.OnMergeSkdCallback('11_uid_1')\n"
        "B.OnMergeSkdCallback('11_again')\n"
        "B.IsDebug = false\n"
        "tag, merge = B.LOG_TAG, B.IsMergeSdk");
    EXPECT_EQ(JavaMethods(), std::vector<std::string>{"loginSdk"});
    EXPECT_EQ(Eval<std::string>("return table.concat(calls, ',')"), "404103:denied,11:uid_1");
    EXPECT_FALSE(MergeSdkBridge::IsDebug);
    EXPECT_EQ(Eval<std::string>("return tag"), "CORVO_SDK_TAG");
    EXPECT_TRUE(Eval<bool>("return merge"));
}

TEST_F(SdkLuaTest, BoolCallbackOfPayGetsTheFlagAndTheContent) {
    Run("Client.MergeSdkBridge.Pay(function(ok, msg) paid, text = ok, msg end, '{\"order\":\"o-1\"}')");
    MergeSdkBridge::OnMergeSkdCallback("4041041_cancelled");
    EXPECT_TRUE(Eval<bool>("return paid == false and text == 'cancelled'"));
    EXPECT_FALSE(MergeSdkBridge::_payCallback);
}

TEST_F(SdkLuaTest, BackKeyComponentAndDeviceFactsAreReachable) {
    Run("Client.Sdk.CorvoQv.SdkSceneObject.Instance:Startup()");
    EXPECT_NE(Sdk::CorvoQv::SdkSceneObject::ExistingInstance(), nullptr);
    EXPECT_EQ(Eval<std::string>("return Client.Sdk.CorvoQv.CorvoQvSdk.Area()"), "default");
    EXPECT_EQ(Eval<std::string>("return Client.Sdk.CorvoQv.CorvoQvSdk.GetSystemLanguage()"), "zh_Hans");
    EXPECT_TRUE(Eval<bool>("return Client.Sdk.CorvoQv.CorvoQvSdk.FreeSpace() > 1e18"));
}

}  // namespace
