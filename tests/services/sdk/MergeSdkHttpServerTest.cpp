// The channel SDK's HTTP requests against a real loopback server: what each sends, how each
// reads its answer, and how failures reach the scripts' callback.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkHttpServer.h"
#include "tests/services/sdk/MergeSdkHttpTest.h"

namespace {

using lktest::MergeSdkHttpTest;
using Start = std::function<void(const std::string& param, OnMergeSdkDelegate3 cb)>;
using Headers = std::vector<std::pair<std::string, std::string>>;

const char* const kIds = ",\"gameId\":\"g-12\",\"channelId\":\"ch-3\"";
const char* const kLanguage = ",\"language\":\"en\"";

struct Request {
    const char* name;
    Start start;
    const char* method;
    const char* paramMembers;  // further members of the param text
    Headers furtherHeaders;
    const char* body;  // POST body; null for GET
    const char* errorText;
    const char* errorLog;
    engine::LogType errorLogType;
};

std::vector<Request> Requests() {
    using B = MergeSdkBridge;
    using engine::LogType;
    return {
        {"notice", B::ReqNotice, "GET", kIds, {{"gameId", "g-12"}, {"channelId", "ch-3"}}, nullptr,
         "RespNoticeCoroutine Error", "CORVO_SDK_TAG:RespNoticeCoroutine ERROR ", LogType::Log},
        {"redeem-code state", B::ReqRedeemCodeState, "GET", "", {}, nullptr, "RespRedeemCodeStateCoroutine Error",
         "CORVO_SDK_TAG:RespRedeemCodeStateCoroutine ERROR ", LogType::Error},
        {"redeem code", [](const std::string& p, OnMergeSdkDelegate3 cb) { B::ReqRedeemCode(p, "{\"code\":\"ABCD\"}", cb); },
         "POST", kIds, {{"gameId", "g-12"}, {"channelId", "ch-3"}}, "{\"code\":\"ABCD\"}",
         "ReqRedeemCodeCoroutine Error", "CORVO_SDK_TAG:RespRedeemCodeCoroutine ERROR ", LogType::Error},
        {"customer service",
         [](const std::string& p, OnMergeSdkDelegate3 cb) { B::ReqCustomService(p, "{\"q\":\"h\xc3\xa9lp\"}", cb); },
         "POST", kLanguage, {{"language", "en"}}, "{\"q\":\"h\xc3\xa9lp\"}", "ReqCustomServiceCoroutine Error",
         "CORVO_SDK_TAG:ReqCustomServiceCoroutine ERROR ", LogType::Error},
        {"survey state", B::ReqSurveyState, "GET", "", {}, nullptr, "ReqSurveyStateCoroutine Error",
         "CORVO_SDK_TAG:ReqSurveyStateCoroutine ERROR ", LogType::Error},
        {"survey information", B::ReqSurveyInfo, "GET", "", {}, nullptr, "ReqSurveyInfoCoroutine Error",
         "CORVO_SDK_TAG:ReqSurveyInfoCoroutine ERROR ", LogType::Error},
        {"survey list", B::ReqSurveyList, "GET", "", {}, nullptr, "ReqSurveyListCoroutine Error",
         "CORVO_SDK_TAG:ReqSurveyListCoroutine ERROR ", LogType::Error},
        {"survey submission",
         [](const std::string& p, OnMergeSdkDelegate3 cb) { B::ReqSubmitSurvey(p, "[{\"id\":1,\"a\":\"yes\"}]", cb); },
         "POST", "", {}, "[{\"id\":1,\"a\":\"yes\"}]", "ReqSubmitSurveyCoroutine Error",
         "CORVO_SDK_TAG:ReqSubmitSurveyCoroutine ERROR ", LogType::Error},
    };
}

const char* const kOnlyOurs[] = {"gameId", "channelId", "language"};

TEST_F(MergeSdkHttpTest, EachRequestSendsItsVerbAddressHeadersAndBody) {
    for (const Request& r : Requests()) {
        calls.clear();
        AnswerAt("/svc", 200, "{\"code\":0,\"msg\":\"ok\",\"data\":{}}");
        const size_t before = seen().size();
        r.start(Param("/svc?x=1", r.paramMembers), Recorder());
        ASSERT_TRUE(StepUntilCalls()) << r.name;
        ASSERT_EQ(seen().size(), before + 1) << r.name;
        const lktest::SeenRequest s = seen().back();
        EXPECT_EQ(s.method, r.method) << r.name;
        EXPECT_EQ(s.path, "/svc") << r.name;
        EXPECT_EQ(s.Header("Content-Type"), "application/json") << r.name;
        EXPECT_EQ(s.Header("token"), kToken) << r.name;
        for (const auto& [name, value] : r.furtherHeaders) EXPECT_EQ(s.Header(name), value) << r.name;
        for (const char* name : kOnlyOurs) {
            bool expected = false;
            for (const auto& h : r.furtherHeaders) expected = expected || h.first == name;
            EXPECT_EQ(s.HasHeader(name), expected) << r.name << " " << name;
        }
        EXPECT_EQ(s.body, r.body ? r.body : "") << r.name;
    }
}

TEST_F(MergeSdkHttpTest, RequestLogLineLeavesTheTokenOut) {
    AnswerAt("/redeem", 200, "{\"code\":0,\"msg\":\"done\"}");
    const std::string param = Param("/redeem", kIds);
    const std::string body = "{\"code\":\"ABCD\"}";
    MergeSdkBridge::ReqRedeemCode(param, body, Recorder());
    ASSERT_TRUE(StepUntilCalls());
    // What the player typed stays out of the log; its length is enough to follow a request.
    const std::string expected = "CORVO_SDK_TAG: Http Req Param:{\"url\":\"" + server.Url("/redeem") +
                                 "\",\"gameId\":\"g-12\",\"channelId\":\"ch-3\"}  Body:(" +
                                 std::to_string(body.size()) + " bytes)";
    EXPECT_EQ(log().CountExact(expected), 1);
    for (const auto& l : log().lines) EXPECT_EQ(l.message.find(kToken), std::string::npos) << l.message;
    for (const auto& m : reportMessages()) EXPECT_EQ(m.find(kToken), std::string::npos) << m;
}

TEST_F(MergeSdkHttpTest, GetRequestLogLineHasNoBodyPart) {
    AnswerAt("/list", 200, "{\"code\":0,\"data\":[]}");
    MergeSdkBridge::ReqSurveyList(Param("/list"), Recorder());
    ASSERT_TRUE(StepUntilCalls());
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG: Http Req Param:{\"url\":\"" + server.Url("/list") + "\"}"), 1);
    EXPECT_FALSE(log().Contains(kToken));
}

struct AnswerCase {
    const char* name;
    Start start;
    const char* paramMembers;
    const char* answer;
    bool success;
    const char* text;  // null: the whole answer text
};

std::vector<AnswerCase> Answers() {
    using B = MergeSdkBridge;
    auto redeem = [](const std::string& p, OnMergeSdkDelegate3 cb) { B::ReqRedeemCode(p, "{}", cb); };
    auto custom = [](const std::string& p, OnMergeSdkDelegate3 cb) { B::ReqCustomService(p, "{}", cb); };
    auto submit = [](const std::string& p, OnMergeSdkDelegate3 cb) { B::ReqSubmitSurvey(p, "{}", cb); };
    const char* notice = R"({"code":0,"msg":"","data":{"placardContent":"Maintenance at 9","title":"News"}})";
    return {
        {"notice", B::ReqNotice, kIds, notice, true, R"({"placardContent":"Maintenance at 9","title":"News"})"},
        {"notice empty content", B::ReqNotice, kIds, R"({"code":0,"data":{"placardContent":""}})", false, "error"},
        {"notice code", B::ReqNotice, kIds, R"({"code":3,"msg":"no","data":{"placardContent":"x"}})", false, "error"},
        {"state true", B::ReqRedeemCodeState, "", R"({"code":0,"msg":"","data":true})", true, "state"},
        {"state false", B::ReqRedeemCodeState, "", R"({"code":0,"msg":"","data":false})", false, "state"},
        {"state code", B::ReqRedeemCodeState, "", R"({"code":1,"msg":"x","data":true})", false, "error"},
        {"redeem", redeem, kIds, R"({"code":0,"msg":"Reward sent"})", true, "Reward sent"},
        {"redeem code", redeem, kIds, R"({"code":4002,"msg":"Code already used"})", false, "Code already used"},
        {"custom", custom, kLanguage, R"({"code":0,"msg":"https://help.example/t/1"})", true, "https://help.example/t/1"},
        {"custom code", custom, kLanguage, R"({"code":-1,"msg":"busy"})", false, "busy"},
        {"survey on", B::ReqSurveyState, "", R"({"code":0,"data":{"survey":true}})", true, "state"},
        {"survey off", B::ReqSurveyState, "", R"({"code":0,"data":{"survey":false}})", false, "state"},
        {"survey code", B::ReqSurveyState, "", R"({"code":9,"data":{"survey":true}})", false, "error"},
        {"info", B::ReqSurveyInfo, "", R"({"code":0,"msg":"","data":{"id":5,"questions":[1,2]}})", true, nullptr},
        {"info code", B::ReqSurveyInfo, "", R"({"code":2,"msg":"none"})", false, "error"},
        {"list", B::ReqSurveyList, "", R"({"code":0,"msg":"","data":[{"id":5}]})", true, nullptr},
        {"list code", B::ReqSurveyList, "", R"({"code":2,"data":[]})", false, "error"},
        {"submit", submit, "", R"({"code":0,"msg":"thanks"})", true, "thanks"},
        {"submit code", submit, "", R"({"code":5,"msg":"closed"})", false, "closed"},
    };
}

TEST_F(MergeSdkHttpTest, AnswersReachTheCallbackByEachRequestsRule) {
    for (const AnswerCase& a : Answers()) {
        calls.clear();
        AnswerAt("/a", 200, a.answer);
        a.start(Param("/a", a.paramMembers), Recorder());
        ASSERT_TRUE(StepUntilCalls()) << a.name;
        EXPECT_EQ(calls[0].success, a.success) << a.name;
        EXPECT_EQ(calls[0].text, a.text ? a.text : a.answer) << a.name;
    }
}

TEST_F(MergeSdkHttpTest, AnswerIsLoggedWithTheRequestsTagExceptTheNotices) {
    const std::string answer = R"({"code":0,"msg":"Reward sent"})";
    AnswerAt("/a", 200, answer);
    MergeSdkBridge::ReqRedeemCode(Param("/a", kIds), "{}", Recorder());
    MergeSdkBridge::ReqSurveyState(Param("/a"), Recorder());
    ASSERT_TRUE(StepUntilCalls(2));
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG:RespRedeemCodeCoroutine:" + answer), 1);
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG:ReqSurveyStateCoroutine " + answer), 1);

    const std::string notice = R"({"code":0,"data":{"placardContent":"hello"}})";
    AnswerAt("/n", 200, notice);
    MergeSdkBridge::ReqNotice(Param("/n", kIds), Recorder());
    ASSERT_TRUE(StepUntilCalls(3));
    EXPECT_FALSE(log().Contains(notice));
}

TEST_F(MergeSdkHttpTest, ServerErrorGivesEachRequestsErrorTextAndLogLine) {
    AnswerAt("/down", 500, R"({"code":0,"msg":"ok","data":true})");
    for (const Request& r : Requests()) {
        calls.clear();
        log().lines.clear();
        r.start(Param("/down", r.paramMembers), Recorder());
        ASSERT_TRUE(StepUntilCalls()) << r.name;
        EXPECT_FALSE(calls[0].success) << r.name;
        EXPECT_EQ(calls[0].text, r.errorText) << r.name;
        int lines = 0;
        for (const auto& l : log().lines) {
            if (l.message.rfind(r.errorLog, 0) != 0) continue;
            ++lines;
            EXPECT_EQ(l.type, r.errorLogType) << r.name;
            EXPECT_NE(l.message.find("500"), std::string::npos) << l.message;
        }
        EXPECT_EQ(lines, 1) << r.name;
    }
}

TEST_F(MergeSdkHttpTest, NetworkFailureOnSurveyStateReportsOnce) {
    lktest::LoopbackServer gone;
    gone.Start();
    const std::string url = gone.Url("/state");
    gone.Stop();
    MergeSdkBridge::ReqSurveyState("{\"url\":\"" + url + "\",\"token\":\"" + kToken + "\"}", Recorder());
    ASSERT_TRUE(StepUntilCalls());
    StepFrames(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].success);
    EXPECT_EQ(calls[0].text, "ReqSurveyStateCoroutine Error");
    int lines = 0;
    for (const auto& l : log().lines) {
        const std::string tag = "CORVO_SDK_TAG:ReqSurveyStateCoroutine ERROR ";
        if (l.message.rfind(tag, 0) != 0) continue;
        ++lines;
        EXPECT_EQ(l.type, engine::LogType::Error);
        EXPECT_GT(l.message.size(), tag.size()) << "the error text follows the tag";
    }
    EXPECT_EQ(lines, 1);
}

struct Malformed {
    const char* name;
    Start start;
    const char* routine;
    const char* answer;
};

TEST_F(MergeSdkHttpTest, UnreadableAnswersGiveTheRoutineNameAndTheReason) {
    using B = MergeSdkBridge;
    const std::vector<Malformed> cases = {
        {"not JSON", B::ReqSurveyInfo, "ReqSurveyInfoCoroutine", "<html>oops</html>"},
        {"cut short", B::ReqSurveyList, "ReqSurveyListCoroutine", "{\"code\":0,\"data\":["},
        {"no code", [](const std::string& p, OnMergeSdkDelegate3 cb) { B::ReqSubmitSurvey(p, "{}", cb); },
         "ReqSubmitSurveyCoroutine", "{\"msg\":\"ok\"}"},
        {"code as text", B::ReqSurveyList, "ReqSurveyListCoroutine", "{\"code\":\"0\",\"data\":[]}"},
        {"data not a bool", B::ReqRedeemCodeState, "ReqRedeemCodeStateCoroutine", "{\"code\":0,\"data\":\"yes\"}"},
        {"survey missing", B::ReqSurveyState, "ReqSurveyStateCoroutine", "{\"code\":0,\"data\":{}}"},
        {"notice data", B::ReqNotice, "ReqNoticeCoroutine", "{\"code\":0,\"data\":5}"},
    };
    for (const Malformed& m : cases) {
        calls.clear();
        AnswerAt("/bad", 200, m.answer);
        m.start(Param("/bad", kIds), Recorder());
        ASSERT_TRUE(StepUntilCalls()) << m.name;
        EXPECT_FALSE(calls[0].success) << m.name;
        const std::string prefix = std::string(m.routine) + " Exception ";
        EXPECT_EQ(calls[0].text.rfind(prefix, 0), 0u) << m.name << ": " << calls[0].text;
        EXPECT_GT(calls[0].text.size(), prefix.size()) << m.name;
    }
}

TEST_F(MergeSdkHttpTest, UnreadableParamIsAnsweredWithoutSendingAnything) {
    MergeSdkBridge::ReqNotice("{\"url\":\"" + server.Url("/n") + "\",\"token\":\"" + kToken + "\"}", Recorder());
    MergeSdkBridge::ReqSurveyList("not json " + std::string(kToken), Recorder());
    ASSERT_TRUE(StepUntilCalls(2));
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(calls[0].text.rfind("ReqNoticeCoroutine Exception ", 0), 0u) << calls[0].text;
    EXPECT_NE(calls[0].text.find("gameId"), std::string::npos) << calls[0].text;
    EXPECT_EQ(calls[1].text.rfind("ReqSurveyListCoroutine Exception ", 0), 0u) << calls[1].text;
    EXPECT_FALSE(log().Contains(kToken));
}

TEST_F(MergeSdkHttpTest, MissingCallbackIsSkipped) {
    AnswerAt("/a", 200, R"({"code":0,"data":true})");
    MergeSdkBridge::ReqRedeemCodeState(Param("/a"), nullptr);
    for (int i = 0; i < 4000 && seen().empty(); ++i) StepFrames(1);
    StepFrames(20);
    EXPECT_EQ(seen().size(), 1u);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(MergeSdkHttpTest, SeveralRequestsRunAtOnceEachAnsweredOnce) {
    AnswerAt("/on", 200, R"({"code":0,"data":{"survey":true}})");
    AnswerAt("/off", 200, R"({"code":0,"data":{"survey":false}})");
    std::vector<std::string> order;
    MergeSdkBridge::ReqSurveyState(Param("/on"), [&](bool ok, const std::string&) { order.push_back(ok ? "on" : "x"); });
    MergeSdkBridge::ReqSurveyState(Param("/off"), [&](bool ok, const std::string&) { order.push_back(ok ? "x" : "off"); });
    EXPECT_TRUE(order.empty()) << "the bridge returns before any answer";
    for (int i = 0; i < 4000 && order.size() < 2; ++i) StepFrames(1);
    StepFrames(5);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(std::find(order.begin(), order.end(), "on"), order.end());
    EXPECT_NE(std::find(order.begin(), order.end(), "off"), order.end());
}

TEST_F(MergeSdkHttpTest, ResetWhileInFlightDropsTheRequestWithoutAnAnswer) {
    AnswerAt("/slow", 200, R"({"code":0,"data":[]})");
    HoldAnswers();
    MergeSdkBridge::ReqSurveyList(Param("/slow"), Recorder());
    for (int i = 0; i < 4000 && seen().empty(); ++i) StepFrames(1);
    ASSERT_NE(MergeSdkHttpServer::ExistingInstance(), nullptr);
    engine::Engine::Reset();
    server.gate().Open();
    StepFrames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine::net::HttpClient::InFlight(), 0u);
}

}  // namespace
