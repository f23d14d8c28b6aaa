// The channel SDK's HTTP requests where the network or the answer works against the player:
// a server that never answers, answers that hold credentials or are too long, and addresses
// that would send the token in the clear.
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkHttpServer.h"
#include "services/sdk/SdkLogRedactor.h"
#include "tests/services/sdk/MergeSdkHttpTest.h"

namespace {

using lktest::MergeSdkHttpTest;

class MergeSdkHttpSafetyTest : public MergeSdkHttpTest {
protected:
    // The limits are static and outlast a test, so the defaults are put back for the tests that
    // follow.
    void TearDown() override {
        MergeSdkHttpServer::requestTimeoutSeconds = 30.0;
        MergeSdkHttpServer::maxAnswerBytes = 1024 * 1024;
        MergeSdkHttpTest::TearDown();
    }
    // Counts log lines, not occurrences: a line that holds the text twice counts once.
    int LinesHolding(const std::string& text) {
        int n = 0;
        for (const auto& l : log().lines) n += l.message.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(MergeSdkHttpSafetyTest, TheLimitsAreSettingsWithTheirDefaults) {
    EXPECT_EQ(MergeSdkHttpServer::requestTimeoutSeconds, 30.0);
    EXPECT_EQ(MergeSdkHttpServer::maxAnswerBytes, 1024u * 1024u);
}

// The server takes the request and holds its answer; only the engine's real clock moves on.
TEST_F(MergeSdkHttpSafetyTest, AServerThatNeverAnswersEndsInOneCallbackAfterTheTimeOut) {
    MergeSdkHttpServer::requestTimeoutSeconds = 2.0;
    HoldAnswers();
    MergeSdkBridge::ReqSurveyList(Param("/never"), Recorder());
    // Steps of a millisecond keep the wait for the request's arrival from using up much of the two
    // seconds.
    for (int i = 0; i < 4000 && seen().empty(); ++i) StepFrames(1, 0.001f);
    ASSERT_EQ(seen().size(), 1u);
    // Four steps of 0.25 s make one second, half of the limit. The eight steps after the check add
    // two more, which takes the total past it.
    StepFrames(4, 0.25f);
    EXPECT_TRUE(calls.empty()) << "one second of two";
    StepFrames(8, 0.25f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].success);
    EXPECT_EQ(calls[0].text, "ReqSurveyListCoroutine Error");
    EXPECT_EQ(LinesHolding("CORVO_SDK_TAG:ReqSurveyListCoroutine ERROR no answer within 2 s"), 1);
    // Lets the late answer through after the failure was reported. It must not cause a second
    // callback, and the request must no longer count as in flight.
    server.gate().Open();
    StepFrames(20);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(engine::net::HttpClient::InFlight(), 0u);
}

TEST_F(MergeSdkHttpSafetyTest, AnAnswerPastTheLimitFailsCleanly) {
    MergeSdkHttpServer::maxAnswerBytes = 1000;
    // The body is over 5000 bytes against a limit of 1000. It is well-formed JSON with code 0, so
    // its length is the one reason for it to fail.
    AnswerAt("/big", 200, "{\"code\":0,\"data\":\"" + std::string(5000, 'x') + "\"}");
    MergeSdkBridge::ReqSurveyInfo(Param("/big"), Recorder());
    ASSERT_TRUE(StepUntilCalls());
    EXPECT_FALSE(calls[0].success);
    EXPECT_EQ(calls[0].text, "ReqSurveyInfoCoroutine Error");
    EXPECT_EQ(LinesHolding("CORVO_SDK_TAG:ReqSurveyInfoCoroutine ERROR the answer is longer than 1000 bytes"), 1);
}

TEST_F(MergeSdkHttpSafetyTest, AnswerLinesMaskCredentialsInEveryForm) {
    // The forms differ in spelling, nesting and syntax: snake and camel case, JSON inside a
    // string, JSON that breaks off, form data and plain markup. Masking that relied on parsing the
    // whole answer as JSON would miss several of them.
    const std::vector<std::string> answers = {
        R"({"code":0,"data":{"access_token":"SECRET-1","accessToken":"SECRET-2","Session_Id":"SECRET-3"}})",
        R"({"code":0,"data":[{"signature":"SECRET-4","userPassword":{"v":"SECRET-5"},"n":"{\"refreshToken\":\"SECRET-6\"}"}]})",
        R"({"code":0,"data":{"user":"p-17","access_token":"SECRET-7)",  // cut off inside the secret
        R"({"code":0,"data":{"sign":"SECRET-8","token":)",              // cut off after the name
        "code=0&access_token=SECRET-9&sessionKey=SECRET-10",
        "<html>Token: SECRET-11</html>",
        R"({"code":0,"msg":"ok","data":"accessToken=SECRET-12;x=1"})",
    };
    for (const std::string& a : answers) {
        calls.clear();
        // Emptied for each answer so that the counts below belong to this one alone.
        log().lines.clear();
        AnswerAt("/s", 200, a);
        MergeSdkBridge::ReqSurveyList(Param("/s"), Recorder());
        ASSERT_TRUE(StepUntilCalls()) << a;
        // Without this check and the one for ***, an answer that was not logged at all would pass
        // as masked.
        EXPECT_GE(LinesHolding("CORVO_SDK_TAG:ReqSurveyListCoroutine "), 1) << a;
        EXPECT_EQ(LinesHolding("SECRET"), 0) << a;
        EXPECT_GE(LinesHolding("***"), 1) << a;
    }
    for (const auto& m : reportMessages()) EXPECT_EQ(m.find("SECRET"), std::string::npos) << m;
}

TEST_F(MergeSdkHttpSafetyTest, TheMaskKeepsWhatIsNotACredential) {
    EXPECT_EQ(SdkLogRedactor::Redact(R"({"user":"p-17","accessToken":"x"})"), R"({"user":"p-17","accessToken":"***"})");
    EXPECT_EQ(SdkLogRedactor::Redact("uid=5&token=abc&level=3"), "uid=5&token=***&level=3");
    EXPECT_EQ(SdkLogRedactor::Redact(R"({"code":0,"msg":"fine"})"), R"({"code":0,"msg":"fine"})");
    // The JSON never closes, so the mask runs to the end of the text and no closing quote is
    // added.
    EXPECT_EQ(SdkLogRedactor::Redact(R"(oops {"Password": "abc)"), R"(oops {"Password": "***)");
}

TEST_F(MergeSdkHttpSafetyTest, BodiesAreLoggedByTheirLengthOnly) {
    AnswerAt("/submit", 200, R"({"code":0,"msg":"thanks"})");
    const std::string body = R"({"answers":["SECRET-ANSWER"]})";
    MergeSdkBridge::ReqSubmitSurvey(Param("/submit"), body, Recorder());
    ASSERT_TRUE(StepUntilCalls());
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].body, body);
    // The length is logged in place of the text, while the server still receives the body
    // unchanged.
    EXPECT_EQ(LinesHolding("  Body:(" + std::to_string(body.size()) + " bytes)"), 1);
    EXPECT_EQ(LinesHolding("SECRET"), 0);
}

TEST_F(MergeSdkHttpSafetyTest, TheTokenTravelsOverHttpsOnly) {
    struct Case {
        const char* what;
        std::string url;
        bool allowLoopback;
    };
    // The first address is the running test server with plain HTTP switched off. The others have
    // it switched on, to show that the setting covers neither other hosts nor other schemes. The
    // third host merely begins with the loopback address, so a comparison of prefixes would
    // wrongly accept it.
    const std::vector<Case> cases = {
        {"plain http to loopback without the test setting", server.Url("/s"), false},
        {"plain http to another host", "http://example.invalid/s", true},
        {"plain http to a host named like loopback", "http://127.0.0.1.example.invalid/s", true},
        {"a local file", "file:///etc/hostname", true},
    };
    for (const Case& c : cases) {
        calls.clear();
        MergeSdkHttpServer::allowPlainHttpToLoopback = c.allowLoopback;
        MergeSdkBridge::ReqSurveyList("{\"url\":\"" + c.url + "\",\"token\":\"" + kToken + "\"}", Recorder());
        // A refused address still ends in a callback, so the caller is not left waiting.
        ASSERT_TRUE(StepUntilCalls()) << c.what;
        EXPECT_FALSE(calls[0].success) << c.what;
        EXPECT_EQ(calls[0].text, "ReqSurveyListCoroutine Exception the request carries the token and goes over https only")
            << c.what;
    }
    // The first address would have reached this server, so an empty list shows that the request
    // was refused before it was sent.
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(LinesHolding(kToken), 0);
}

}  // namespace
