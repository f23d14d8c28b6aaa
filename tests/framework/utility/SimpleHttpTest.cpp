/*
 * Runs HTTP requests against a server inside the test process while the test steps engine frames
 * by hand. A request lives as a scene object and reports through one callback, with a result on an
 * answer and null on a time-out. Handlers on the server side record what arrived, and one of them
 * waits at a gate so that a test decides when the late answer is sent. Answers and time-outs are
 * both delivered while frames are stepped, so without stepping no callback comes.
 */
#include "framework/utility/SimpleHttp.h"

#include <atomic>
#include <optional>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/net/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackServer.h"

using engine::net::HttpResult;

namespace {

class SimpleHttpTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::net::HttpClient::SetPollWait(5);
        srv.server().Get("/get", [this](const httplib::Request& req, httplib::Response& res) {
            method = req.method;
            header = req.get_header_value("gameId");
            res.set_content("got it", "text/plain");
        });
        srv.server().Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            method = req.method;
            header = req.get_header_value("gameId");
            body = req.body;
            res.set_content("posted", "text/plain");
        });
        // Holds the answer back until the test opens the gate, which makes time-outs and resets
        // repeatable.
        srv.server().Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            srv.gate().Wait();
            res.set_content("late", "text/plain");
        });
        srv.Start();
    }

    template <typename Done>
    bool StepUntil(Done done) {
        // The limit turns a request that never finishes into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 4000 && !done(); ++i) StepFrames(1);
        return done();
    }
    // The object's presence stands for a running request; the tests expect it to be gone once the
    // callback has been made.
    static bool ObjectAlive() { return engine::SceneObject::Find("SimpleHttp") != nullptr; }

    lktest::LoopbackServer srv;
    // Filled by the handlers on a server thread before the answer goes out, and read by the tests
    // after the callback.
    std::string method, header, body;
};

TEST_F(SimpleHttpTest, HttpGetPerformsTheGetAndCallsBackOnce) {
    int calls = 0;
    std::optional<HttpResult> got;
    SimpleHttp::HttpGet(srv.Url("/get"), {{"gameId", "42"}}, [&](const HttpResult* r) {
        ++calls;
        // Copies the result, since the pointer is used only during the callback; null would leave
        // got empty.
        if (r) got = *r;
    });
    EXPECT_TRUE(ObjectAlive());
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    // A few more frames give a wrong second callback the chance to show up, and the object time to
    // go.
    StepFrames(3);

    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "got it");
    EXPECT_EQ(method, "GET");
    EXPECT_EQ(header, "42");
    EXPECT_FALSE(ObjectAlive());
}

TEST_F(SimpleHttpTest, HttpPostSendsTheBodyWithFormDataAsHeadersAndCallsBackOnce) {
    int calls = 0;
    std::optional<HttpResult> got;
    // The map travels as request headers, while the payload alone forms the body.
    SimpleHttp::HttpPost(srv.Url("/post"), {{"gameId", "7"}}, "payload", [&](const HttpResult* r) {
        ++calls;
        if (r) got = *r;
    });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    StepFrames(3);

    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->body, "posted");
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(header, "7");
    EXPECT_EQ(body, "payload");
    EXPECT_FALSE(ObjectAlive());
}

TEST_F(SimpleHttpTest, TimeOutCallsBackOnceWithNullAndTheLateAnswerCallsNothing) {
    int calls = 0, nulls = 0;
    SimpleHttp::HttpGet(srv.Url("/hang"), {}, [&](const HttpResult* r) {
        ++calls;
        nulls += r == nullptr;
    }, 0.5f);
    // Steps of 0.125 are exact in binary, so four of them add up to exactly 0.5 and the time-out
    // falls on a known frame.
    StepFrames(3, 0.125f);  // 0.375 s of frame time
    EXPECT_EQ(calls, 0);
    StepFrames(1, 0.125f);  // 0.5 s: the time-out
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nulls, 1);

    // The answer is released only after the time-out was reported; it must end the transfer
    // without a second callback.
    srv.gate().Open();
    StepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ObjectAlive());
    EXPECT_EQ(engine::net::HttpClient::InFlight(), 0u);
}

TEST_F(SimpleHttpTest, ThrowingCallbacksAreLoggedAndTheObjectStillGoes) {
    SimpleHttp::HttpGet(srv.Url("/get"), {}, [](const HttpResult*) { throw std::runtime_error("bad answer"); });
    // Waits for the object rather than for the callback, because the point is that the exception
    // does not keep it alive.
    ASSERT_TRUE(StepUntil([&] { return !ObjectAlive(); }));
    EXPECT_TRUE(log().Contains("http complete callback got exception bad answer\n"));

    SimpleHttp::HttpGet(srv.Url("/hang"), {}, [](const HttpResult*) { throw std::runtime_error("too slow"); }, 0.25f);
    StepFrames(2, 0.125f);
    EXPECT_FALSE(ObjectAlive());
    EXPECT_TRUE(log().Contains("http timeout callback got exception too slow\n"));
}

TEST_F(SimpleHttpTest, EngineResetDropsTheRequestWithoutACallback) {
    int calls = 0;
    SimpleHttp::HttpGet(srv.Url("/hang"), {}, [&](const HttpResult*) { ++calls; });
    StepFrames(2);
    // Resets while the server still holds the answer back, so the later opening finds nobody to
    // call.
    engine::Engine::Reset();
    srv.gate().Open();
    StepFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::net::HttpClient::InFlight(), 0u);
}

}  // namespace
