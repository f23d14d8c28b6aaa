/*
 * Runs the HTTP client against a real server on the loopback interface and checks what a caller
 * sees in the result, the handle and the in-flight count. A test registers handlers, starts the
 * server, sends a request and steps engine frames until the callback has run, because answers are
 * delivered by the frame loop and not inside the send call. Handlers run on the server's threads
 * while the test thread steps frames, so the hit counters are atomic. Where a request has to stay
 * open, its handler blocks on the server's gate.
 */
#include <atomic>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/HttpClientTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::net;

namespace {

class HttpClientTest : public lktest::HttpTest {};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndHeadersOnTheMainThreadInThePoll) {
    lktest::LoopbackServer srv;
    srv.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Served-By", "loopback");
        res.set_content("hello world", "text/plain");
    });
    srv.Start();

    // The callback writes into these locals by reference, so they have to outlive the stepping
    // below. The optional doubles as the "has it run yet" flag.
    std::optional<HttpResult> result;
    bool onMain = false;
    FramePhase phase = FramePhase::Idle;
    HttpHandle h = HttpClient::Get(srv.Url("/hello"), [&](const HttpResult& r) {
        result = r;
        onMain = Engine::IsMainThread();
        phase = Engine::Phase();
    });
    EXPECT_FALSE(result.has_value()) << "a callback never runs inside Send";
    // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
    // when no answer came.
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));

    EXPECT_TRUE(onMain);
    EXPECT_EQ(phase, FramePhase::Poll);
    EXPECT_TRUE(result->Succeeded());
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello world");
    // The server sent "X-Served-By", so this lower-case lookup also pins that header names are
    // matched without regard to case.
    EXPECT_EQ(result->Header("x-served-by"), "loopback");
    EXPECT_EQ(result->url, srv.Url("/hello"));
    EXPECT_TRUE(h.IsDone());
    // "hello world" is 11 bytes. With the body complete, progress has to be exactly full.
    EXPECT_EQ(h.BytesReceived(), 11u);
    EXPECT_FLOAT_EQ(h.Progress(), 1.0f);
    EXPECT_EQ(HttpClient::InFlight(), 0u);
}

TEST_F(HttpClientTest, PostSendsItsHeadersAndRawBody) {
    lktest::LoopbackServer srv;
    std::string gotBody, gotToken, gotType, gotMethod;
    srv.server().Post("/submit", [&](const httplib::Request& req, httplib::Response& res) {
        gotMethod = req.method;
        gotBody = req.body;
        gotToken = req.get_header_value("token");
        gotType = req.get_header_value("Content-Type");
        res.set_content("{\"code\":0}", "application/json");
    });
    srv.Start();

    // The length is passed because the body holds a NUL, at which the plain C-string constructor
    // would stop after 7 characters. It counts 7 for the JSON, 1 for the NUL, 1 for 0xff and 5 for
    // " tail", 14 in all.
    const std::string body("{\"a\":1}\0\xff tail", 14);
    HttpRequest req;
    req.url = srv.Url("/submit");
    req.method = HttpMethod::Post;
    req.headers = {{"Content-Type", "application/json"}, {"token", "t-123"}};
    req.body = body;
    // The handler fills the captured strings before its answer goes out, so they are set once
    // Fetch returns with the response.
    HttpResult r = Fetch(req);

    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"code\":0}");
    EXPECT_EQ(gotMethod, "POST");
    EXPECT_EQ(gotBody, body);
    EXPECT_EQ(gotToken, "t-123");
    EXPECT_EQ(gotType, "application/json");
}

// An HTTP error status still counts as an answer: IsHttpError is set, while IsNetworkError and the
// error text stay clear. Callers can therefore tell a server that said no from one that was never
// reached.
TEST_F(HttpClientTest, ErrorStatusesAreAnswersWithTheirBodies) {
    lktest::LoopbackServer srv;
    srv.server().Get("/boom", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    srv.Start();

    struct Case {
        std::string path;
        int status;
    };
    // No handler is registered for /missing, so the 404 comes from httplib itself, while the 500
    // is set by the handler above.
    for (const Case& c : {Case{"/missing", 404}, Case{"/boom", 500}}) {
        SCOPED_TRACE(c.path);
        HttpResult r = Fetch(srv.Url(c.path));
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.IsHttpError());
        EXPECT_FALSE(r.IsNetworkError());
        EXPECT_FALSE(r.Succeeded());
        EXPECT_TRUE(r.error.empty());
    }
}

TEST_F(HttpClientTest, TotalTimeOutEndsARequestWhoseServerNeverAnswers) {
    lktest::LoopbackServer srv;
    srv.server().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the answer back, so the client's own time limit is what ends the request.
        srv.gate().Wait();
        res.set_content("late", "text/plain");
    });
    srv.Start();

    HttpRequest req;
    req.url = srv.Url("/hang");
    req.timeout = 0.2;
    HttpResult r = Fetch(req);

    EXPECT_EQ(r.curlCode, CURLE_OPERATION_TIMEDOUT);
    EXPECT_TRUE(r.IsNetworkError());
    EXPECT_FALSE(r.error.empty());
    // No status line ever arrived, so the status stays 0 and the failure shows in curlCode and
    // error instead.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, RedirectWithinTheOriginIsFollowedWithTheHeaders) {
    lktest::LoopbackServer srv;
    std::string tokenAtTarget;
    // The target is a bare path, which resolves against the server that sent it, so scheme, host
    // and port stay the same and the token may travel along.
    srv.server().Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new", 302); });
    srv.server().Get("/new", [&](const httplib::Request& req, httplib::Response& res) {
        tokenAtTarget = req.get_header_value("token");
        res.set_content("moved here", "text/plain");
    });
    srv.Start();

    HttpRequest req;
    req.url = srv.Url("/old");
    req.headers = {{"token", "secret"}};
    HttpResult r = Fetch(req);

    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "moved here");
    // After a followed redirect the result carries the final URL, not the one requested.
    EXPECT_EQ(r.url, srv.Url("/new"));
    EXPECT_TRUE(r.refusedRedirect.empty());
    EXPECT_EQ(tokenAtTarget, "secret");
}

// The 302 itself becomes the result when its target lies in another origin. The refused target is
// reported in refusedRedirect and url stays at the address that was asked, so a caller can decide
// for itself what to do next.
TEST_F(HttpClientTest, RedirectToAnotherHostIsNotFollowedSoItNeverSeesTheHeaders) {
    lktest::LoopbackServer other;
    std::atomic<int> otherHits{0};
    std::string tokenAtOther;
    other.server().Get("/steal", [&](const httplib::Request& req, httplib::Response& res) {
        ++otherHits;
        tokenAtOther = req.get_header_value("token");
        res.set_content("gotcha", "text/plain");
    });
    other.Start();
    // Another port, and another host name for the same address: both are other origins.
    const std::string targets[] = {other.Url("/steal"), other.Url("/steal", "localhost")};

    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // A fresh server for each target, since its /go handler redirects to the target of this
        // round.
        lktest::LoopbackServer srv;
        srv.server().Get("/go", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target, 302); });
        srv.Start();

        HttpRequest req;
        req.url = srv.Url("/go");
        req.headers = {{"token", "secret"}};
        HttpResult r = Fetch(req);

        EXPECT_EQ(r.status, 302);
        EXPECT_EQ(r.refusedRedirect, target);
        EXPECT_EQ(r.Header("Location"), target);
        EXPECT_EQ(r.url, srv.Url("/go"));
    }
    // Checked after both rounds: a single request to the other server, even one without the token,
    // would fail the test.
    EXPECT_EQ(otherHits.load(), 0);
    EXPECT_TRUE(tokenAtOther.empty());
}

TEST_F(HttpClientTest, AFileUrlIsRefusedAndTheFileIsNeverRead) {
    lktest::TempDir dir;
    // The file really exists, so an empty body below means that it was not read, and not that it
    // was missing.
    std::string path = dir.Write("AssetBundles/version.bytes", "1.0.0\n1.2.3\n7");
    // Three spellings of the same file: the plain form, an upper-case scheme and an explicit
    // localhost. The error is expected to name the scheme in lower case for each of them, so the
    // check cannot depend on how the URL was typed.
    for (const std::string& url : {"file://" + path, "FILE://" + path, "file://localhost" + path}) {
        SCOPED_TRACE(url);
        HttpResult r = Fetch(url);
        EXPECT_TRUE(r.IsNetworkError());
        EXPECT_FALSE(r.Succeeded());
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find("unsupported URL scheme \"file\""), std::string::npos) << r.error;
    }
}

TEST_F(HttpClientTest, ARedirectToAFileUrlIsNotFollowed) {
    lktest::TempDir dir;
    std::string path = dir.Write("secret.txt", "secret");
    lktest::LoopbackServer srv;
    srv.server().Get("/go", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file://" + path, 302);
    });
    srv.Start();
    HttpResult r = Fetch(srv.Url("/go"));
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.refusedRedirect, "file://" + path);
    // The searched word is the file's content and also part of its name, so the body may hold
    // neither.
    EXPECT_EQ(r.body.find("secret"), std::string::npos);
}

// Each of the four requests breaks one rule and has to end as a network error saying "request
// refused". The first two aim at the running server, so the hit count shows that nothing was sent
// before the headers were checked.
TEST_F(HttpClientTest, UnsafeOrUnsupportedRequestsFailOnTheNextPollWithoutReachingTheServer) {
    lktest::LoopbackServer srv;
    std::atomic<int> hits{0};
    srv.server().Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("x", "text/plain");
    });
    srv.Start();

    HttpRequest split;
    split.url = srv.Url("/x");
    // The CR LF inside the value would end the header line and turn the rest into a second header,
    // X-Injected.
    split.headers = {{"token", "a\r\nX-Injected: 1"}};
    HttpRequest badName;
    badName.url = srv.Url("/x");
    // A space is not allowed in an HTTP header name.
    badName.headers = {{"bad name", "v"}};
    HttpRequest ftp;
    ftp.url = "ftp://127.0.0.1/x";
    HttpRequest postToFile;
    postToFile.url = "file:///tmp/x";
    postToFile.method = HttpMethod::Post;

    for (const HttpRequest& req : {split, badName, ftp, postToFile}) {
        SCOPED_TRACE(req.url);
        HttpResult r = Fetch(req);
        EXPECT_TRUE(r.IsNetworkError());
        EXPECT_NE(r.error.find("request refused"), std::string::npos) << r.error;
        EXPECT_EQ(r.status, 0);
    }
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    lktest::LoopbackServer srv;
    std::atomic<int> arrived{0};
    srv.server().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        ++arrived;
        srv.gate().Wait();
        res.set_content("late", "text/plain");
    });
    srv.Start();

    int calls = 0;
    HttpHandle h = HttpClient::Get(srv.Url("/hang"), [&](const HttpResult&) { ++calls; });
    // Waits until the handler has been entered, so that Cancel hits a request that is under way
    // and not one still waiting to be sent.
    ASSERT_TRUE(StepUntil([&] { return arrived.load() == 1; }));
    h.Cancel();
    EXPECT_TRUE(h.IsCancelled());
    // No frame has been stepped since Cancel, so the request must leave the in-flight count at
    // once.
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    // Lets the late answer go out and gives it 20 frames to arrive. Without this the test could
    // pass merely because the server was still blocked.
    srv.gate().Open();
    StepFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(h.Result(), nullptr);
}

TEST_F(HttpClientTest, EngineResetCancelsRequestsInFlightAndTheClientWorksAfterwards) {
    lktest::LoopbackServer srv;
    std::atomic<int> arrived{0};
    srv.server().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        ++arrived;
        srv.gate().Wait();
        res.set_content("late", "text/plain");
    });
    srv.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    srv.Start();

    int calls = 0;
    HttpHandle h = HttpClient::Get(srv.Url("/hang"), [&](const HttpResult&) { ++calls; });
    ASSERT_TRUE(StepUntil([&] { return arrived.load() == 1; }));
    // The handle is kept across the reset on purpose: it must stay usable and report the request
    // as cancelled.
    Engine::Reset();
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    EXPECT_TRUE(h.IsCancelled());
    srv.gate().Open();
    StepFrames(20);
    EXPECT_EQ(calls, 0);

    HttpClient::SetPollWait(5);  // the reset put it back to 0
    HttpResult r = Fetch(srv.Url("/ok"));
    EXPECT_EQ(r.body, "ok");
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
    lktest::LoopbackServer srv;
    srv.server().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1].str(), "text/plain");
    });
    srv.Start();

    std::string seen;
    // A std::function, because the lambda calls itself by name. The callbacks refer to it by
    // reference, so it has to live until the last one has run.
    std::function<void(int)> chain = [&](int n) {
        // n is captured by value, since the parameter is gone by the time the callback runs. The
        // chain adds "1", starts 2, adds "2", starts 3, adds "3" and stops because 3 < 3 is false.
        HttpClient::Get(srv.Url("/n/" + std::to_string(n)), [&, n](const HttpResult& r) {
            seen += r.body;
            if (n < 3) chain(n + 1);
        });
    };
    chain(1);
    ASSERT_TRUE(StepUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, "123");
}

}  // namespace
