// Which content-server addresses the client takes: https anywhere, plain http to loopback only
// when switched on, nothing else.
#include "framework/core/URLSetting.h"

#include "tests/support/EngineTest.h"

namespace {

class URLSettingTest : public lktest::EngineTest {};

// One address with the switch it is tried under. The refusal is only a part of the expected
// reason, so the wording around it can change freely.
struct AddressRow {
    const char* address;
    bool loopbackHttpAllowed;
    const char* refusal;  // part of the reason; null: accepted
};

TEST_F(URLSettingTest, ContentServerAddressesAreHttpsOrAllowedLoopbackHttp) {
    const AddressRow rows[] = {
        {"https://cdn.example.com/AssetBundles/", false, nullptr},
        {"HTTPS://cdn.example.com:8443/", false, nullptr},
        {"https://127.0.0.1/", false, nullptr},
        {"http://127.0.0.1:8080/", true, nullptr},
        {"http://127.8.9.10/", true, nullptr},
        {"http://localhost:8080/ab/", true, nullptr},
        {"http://[::1]:8080/", true, nullptr},
        {"http://127.0.0.1:8080/", false, "not switched on"},
        {"http://localhost/", false, "not switched on"},
        {"http://cdn.example.com/", true, "only to a loopback host"},
        {"http://127.0.0.1.example.com/", true, "only to a loopback host"},
        {"http://localhost.example.com/", true, "only to a loopback host"},
        {"http://10.0.0.1/", true, "only to a loopback host"},
        {"http://[::2]/", true, "only to a loopback host"},
        {"file:///data/AssetBundles/", true, "the scheme \"file\" is not https"},
        {"file://localhost/data/", true, "the scheme \"file\" is not https"},
        {"ftp://127.0.0.1/ab/", true, "the scheme \"ftp\" is not https"},
        {"gopher://127.0.0.1/", true, "is not https"},
        {"cdn.example.com/ab/", true, "not an absolute URL"},
        {"/AssetBundles/", true, "not an absolute URL"},
        {"", true, "not an absolute URL"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.address) + (r.loopbackHttpAllowed ? " (loopback http allowed)" : ""));
        // Set anew for each row, so the order of the rows does not matter.
        URLSetting::allowLoopbackHttp = r.loopbackHttpAllowed;
        std::string why;
        const bool ok = URLSetting::IsAcceptableContentServer(r.address, why);
        // The reason is printed when the two disagree, which shows why an address was refused
        // against expectation.
        EXPECT_EQ(ok, r.refusal == nullptr) << why;
        if (r.refusal) {
            EXPECT_NE(why.find(r.refusal), std::string::npos) << why;
        }
    }
}

TEST_F(URLSettingTest, LoopbackHttpIsOffAtTheStartOfEveryProcess) {
    URLSetting::allowLoopbackHttp = true;
    // The reset stands in for a new process: the switch must be turned on again each time and
    // cannot be left on by an earlier run.
    engine::Engine::Reset();
    EXPECT_FALSE(URLSetting::allowLoopbackHttp);
}

}  // namespace
