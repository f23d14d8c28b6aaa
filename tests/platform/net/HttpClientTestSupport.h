#pragma once
// Shared fixture of the HTTP client tests: frames are stepped until a request is done, with
// each poll allowed to wait a few milliseconds for the loopback server.
#include <curl/curl.h>

#include <optional>

#include "platform/net/HttpClient.h"
#include "tests/support/EngineTest.h"

namespace lktest {

class HttpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::net::HttpClient::SetPollWait(5);
    }

    template <typename Done>
    bool StepUntil(Done done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && !done(); ++i) StepFrames(1);
        return done();
    }

    // Sends, steps until the callback ran, then a few frames more to see it never runs twice.
    engine::net::HttpResult Fetch(engine::net::HttpRequest request) {
        std::optional<engine::net::HttpResult> result;
        int calls = 0;
        engine::net::HttpClient::Send(std::move(request), [&](const engine::net::HttpResult& r) {
            result = r;
            ++calls;
        });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); })) << "no answer within the frame bound";
        StepFrames(3);
        EXPECT_EQ(calls, 1);
        return result.value_or(engine::net::HttpResult{});
    }

    engine::net::HttpResult Fetch(const std::string& url) {
        engine::net::HttpRequest r;
        r.url = url;
        return Fetch(std::move(r));
    }
};

}  // namespace lktest
