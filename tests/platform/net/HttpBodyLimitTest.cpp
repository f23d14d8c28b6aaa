// An answer longer than the request allows is cut off where the limit is reached.
#include <string>

#include "tests/platform/net/HttpClientTestSupport.h"
#include "tests/support/LoopbackServer.h"

using namespace engine::net;

namespace {

// Fetches a 100000-byte body from a loopback server under different limits, to check that a longer
// answer fails with its own flag and message while one that fits arrives whole.
class HttpBodyLimitTest : public lktest::HttpTest {
protected:
    void SetUp() override {
        HttpTest::SetUp();
        srv.server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'b'), "application/octet-stream");
        });
        srv.Start();
    }
    HttpResult FetchLimited(const std::string& url, uint64_t limit) {
        HttpRequest r;
        r.url = url;
        r.maxBodyBytes = limit;
        return Fetch(std::move(r));
    }
    lktest::LoopbackServer srv;
};

TEST_F(HttpBodyLimitTest, ALongerAnswerIsCutOffAndFails) {
    HttpResult r = FetchLimited(srv.Url("/big"), 2047);
    EXPECT_TRUE(r.bodyTooLong);
    EXPECT_TRUE(r.IsNetworkError());
    EXPECT_FALSE(r.Succeeded());
    // Part of the body may have been kept, but never more than the limit.
    EXPECT_LE(r.body.size(), 2047u);
    EXPECT_EQ(r.error, "the answer is longer than 2047 bytes");
}

TEST_F(HttpBodyLimitTest, AnAnswerWithinTheLimitArrivesWhole) {
    // 100000 is exactly the body's length, so reaching the limit is still allowed. Zero means no
    // limit.
    for (uint64_t limit : {uint64_t{100000}, uint64_t{0}}) {
        HttpResult r = FetchLimited(srv.Url("/big"), limit);
        EXPECT_FALSE(r.bodyTooLong) << limit;
        EXPECT_TRUE(r.Succeeded()) << limit;
        EXPECT_EQ(r.body.size(), 100000u);
    }
}

}  // namespace
