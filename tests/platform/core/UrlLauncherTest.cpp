/*
 * Checks which addresses the launcher accepts and that it records the accepted ones until the
 * engine is reset.
 */
#include "platform/core/UrlLauncher.h"
#include "tests/support/EngineTest.h"

using engine::UrlLauncher;

namespace {

class UrlLauncherTest : public lktest::EngineTest {};

TEST_F(UrlLauncherTest, OnlyWebAddressesOpen) {
    struct Row {
        const char* url;
        bool opens;
    };
    for (Row r : {Row{"https://example.org", true}, Row{"HTTP://example.org/a?b=c#d", true},
                  Row{"https://user@host:8080/x", true}, Row{"", false}, Row{"file:///etc/passwd", false},
                  Row{"javascript:alert(1)", false}, Row{"https://", false}, Row{"https://:80/", false},
                  Row{"https://a b", false}, Row{"https://a\n;rm -rf", false}, Row{"example.org", false},
                  Row{"ftp://example.org", false}}) {
        EXPECT_EQ(UrlLauncher::Open(r.url), r.opens) << r.url;
    }
    // Matches the three rows marked true, so refused addresses leave no record.
    EXPECT_EQ(UrlLauncher::Opened().size(), 3u);
    EXPECT_TRUE(log().Contains("OpenURL https://example.org"));
}

TEST_F(UrlLauncherTest, ResetForgetsOpenedAddresses) {
    UrlLauncher::Open("https://example.org");
    engine::Engine::Reset();
    EXPECT_TRUE(UrlLauncher::Opened().empty());
}

}  // namespace
