// The scripts' view of the channel SDK's HTTP requests: a Lua function is the callback and gets
// (success, text) in a later frame.
#include <string>

#include "services/sdk/MergeSdkBridge.h"
#include "tests/services/sdk/MergeSdkHttpTest.h"
#include "tests/support/BindingsFixture.h"

namespace {

// Runs Lua scripts against a local test server; the scripts leave their results in globals that
// the tests then read back.
class MergeSdkHttpLuaTest : public lktest::WithBindings<lktest::MergeSdkHttpTest> {
protected:
    // Steps until the Lua global `name` is set.
    bool StepUntilLua(const std::string& name) {
        // The answer takes an unknown number of frames, so this polls up to 4000 of them. The
        // three extra frames give a wrongly repeated callback time to show up in the script's
        // counter.
        for (int i = 0; i < 4000 && !Eval<bool>("return " + name + " ~= nil"); ++i) StepFrames(1);
        StepFrames(3);
        return Eval<bool>("return " + name + " ~= nil");
    }
    // Long brackets keep the JSON's quotes and backslashes literal, so nothing needs escaping. The
    // text must not contain "]=]", which would end the string early.
    std::string LuaText(const std::string& s) const { return "[=[" + s + "]=]"; }
};

TEST_F(MergeSdkHttpLuaTest, SurveyListHandsTheWholeAnswerToTheLuaFunction) {
    const std::string answer = R"({"code":0,"msg":"","data":[{"id":5,"title":"Q1"}]})";
    AnswerAt("/surveys", 200, answer);
    // The last line of the script runs straight after the request, so it records whether the
    // callback was already called within it.
    Run("count = 0\n"
        "Client.MergeSdkBridge.ReqSurveyList(" + LuaText(Param("/surveys")) + ", function(ok, text)\n"
        "  count = count + 1; got = { ok = ok, text = text }\n"
        "end)\n"
        "returnedBeforeAnswer = got == nil");
    EXPECT_TRUE(Eval<bool>("return returnedBeforeAnswer"));
    ASSERT_TRUE(StepUntilLua("got"));
    EXPECT_TRUE(Eval<bool>("return got.ok"));
    EXPECT_EQ(Eval<std::string>("return got.text"), answer);
    EXPECT_EQ(Eval<int>("return count"), 1);
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].Header("token"), kToken);
}

TEST_F(MergeSdkHttpLuaTest, RedeemCodeSendsTheScriptsBodyAndReportsTheMessage) {
    AnswerAt("/redeem", 200, R"({"code":4002,"msg":"Code already used"})");
    Run("Client.MergeSdkBridge.ReqRedeemCode(" + LuaText(Param("/redeem", R"(,"gameId":"g-1","channelId":"c-2")")) +
        ", '{\"code\":\"GIFT-1\"}', function(ok, text) got = { ok = ok, text = text } end)");
    ASSERT_TRUE(StepUntilLua("got"));
    // The HTTP status is 200, but the non-zero code 4002 in the answer makes it a failure, and the
    // text is then the answer's msg alone instead of the whole JSON.
    EXPECT_FALSE(Eval<bool>("return got.ok"));
    EXPECT_EQ(Eval<std::string>("return got.text"), "Code already used");
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].method, "POST");
    EXPECT_EQ(seen()[0].body, "{\"code\":\"GIFT-1\"}");
    EXPECT_EQ(seen()[0].Header("gameId"), "g-1");
}

TEST_F(MergeSdkHttpLuaTest, ServerErrorReachesTheLuaFunction) {
    AnswerAt("/notice", 500, "");
    Run("Client.MergeSdkBridge.ReqNotice(" + LuaText(Param("/notice", R"(,"gameId":"g","channelId":"c")")) +
        ", function(ok, text) got = { ok = ok, text = text } end)");
    ASSERT_TRUE(StepUntilLua("got"));
    EXPECT_FALSE(Eval<bool>("return got.ok"));
    // An empty 500 answer offers no message, so the script gets a fixed text naming the request.
    EXPECT_EQ(Eval<std::string>("return got.text"), "RespNoticeCoroutine Error");
}

TEST_F(MergeSdkHttpLuaTest, NilCallbackIsAllowed) {
    AnswerAt("/state", 200, R"({"code":0,"data":true})");
    Run("Client.MergeSdkBridge.ReqRedeemCodeState(" + LuaText(Param("/state")) + ", nil)");
    // There is no callback to wait for, so this waits until the server has seen the request. The
    // ten frames after it let the answer arrive and be handled without one.
    for (int i = 0; i < 4000 && seen().empty(); ++i) StepFrames(1);
    StepFrames(10);
    EXPECT_EQ(seen().size(), 1u);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

}  // namespace
