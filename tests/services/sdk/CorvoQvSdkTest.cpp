/*
 * Checks what CorvoQvSdk answers while its SDK path is off: fixed values from the queries, and no
 * Java call, log line or stored callback from the operations. The first two tests need no fixture
 * because they read static answers. The table test runs its rows on one shared fixture that
 * records callback hits, Java calls and log lines, and inspects those records once the whole table
 * has run, so a trace left by any row fails the checks at the end. The last test pins the starting
 * values of the static flags.
 */
#include "services/sdk/CorvoQvSdk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/SceneObject.h"
#include "tests/services/sdk/CorvoQvSdkFixture.h"

using Sdk::CorvoQv::CorvoQvSdk;

namespace {

TEST(CorvoQvSdkTest, WithTheSdkOffTheDeviceQueriesGiveTheShippedAnswers) {
    ASSERT_FALSE(CorvoQvSdk::IsSdk);
    EXPECT_EQ(CorvoQvSdk::Area(), "default");  // the launch screen shows the background of every area but "tw"
    EXPECT_EQ(CorvoQvSdk::GetSystemLanguage(), "zh_Hans");
    // The largest int64 works as "no limit": a comparison of a download size against the free
    // space then passes for any size an int64 can hold.
    EXPECT_EQ(CorvoQvSdk::FreeSpace(), std::numeric_limits<std::int64_t>::max());
}

TEST(CorvoQvSdkTest, WithTheSdkOffADownloadOfAnySizeFitsInTheFreeSpace) {
    // The sizes run from zero over 2^20 and 2^40 to the largest int64. That last one equals
    // FreeSpace() itself, so the check has to be "less or equal"; a strict comparison would fail
    // on it.
    for (std::int64_t kb : {std::int64_t{0}, std::int64_t{1} << 20, std::int64_t{1} << 40,
                            std::numeric_limits<std::int64_t>::max()})
        EXPECT_LE(kb, CorvoQvSdk::FreeSpace()) << kb;
}

class CorvoQvSdkDefaultsTest : public lktest::CorvoQvSdkFixture {};

// Each row turns its operation into a callable that yields text, so void, bool, string and integer
// results fit one table and one comparison.
struct DefaultCase {
    const char* op;
    std::function<std::string()> run;
    std::string expected;
};

std::string Text(bool b) { return b ? "true" : "false"; }
// Stands in for the result of a void operation. Such a row compares this text with itself and
// cannot fail there; what tests it are the checks after the loop.
const std::string kNothing = "nothing";

TEST_F(CorvoQvSdkDefaultsTest, EveryOperationGivesItsDefaultAndNoJavaCallIsMade) {
    // Wraps a void call so that it yields kNothing. The callable is taken by value and copied into
    // the returned lambda, so a row still owns it after this helper has returned. The rows' own
    // [&] captures stay valid because the table is run inside this test body.
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return kNothing;
        };
    };
    // Building the table calls nothing; the operations run later, in row order, when the loop
    // invokes them. Rows that take a callback pass a recorder, so an answer given at once lands in
    // hits.
    const DefaultCase cases[] = {
        {"InitSdk", none([&] { CorvoQvSdk::InitSdk(Rec("init")); }), kNothing},
        {"Login", none([&] { CorvoQvSdk::Login(Rec("login")); }), kNothing},
        {"Servers", none([&] { CorvoQvSdk::Servers(Rec("servers")); }), kNothing},
        {"Bind", none([&] { CorvoQvSdk::Bind(Rec("bind")); }), kNothing},
        {"Logout", none([&] { CorvoQvSdk::Logout(Rec("logout")); }), kNothing},
        {"SetLoginCallback", none([&] { CorvoQvSdk::SetLoginCallback(Rec("login")); }), kNothing},
        {"SetLogoutCallback", none([&] { CorvoQvSdk::SetLogoutCallback(Rec("logout")); }), kNothing},
        {"SetBindCallback", none([&] { CorvoQvSdk::SetBindCallback(Rec("bind")); }), kNothing},
        {"OnPay", none([&] { CorvoQvSdk::OnPay(Rec("pay"), "gem_60", "order-1", "push"); }), kNothing},
        {"GetProducts", none([&] { CorvoQvSdk::GetProducts(Rec("products")); }), kNothing},
        {"GetProducts without a callback", none([] { CorvoQvSdk::GetProducts(nullptr); }), kNothing},
        {"ShowAd", none([&] { CorvoQvSdk::ShowAd("", Rec("ad")); }), kNothing},
        {"RequestFBFriends", none([&] { CorvoQvSdk::RequestFBFriends(Rec("friends")); }), kNothing},
        {"FBFriend", none([&] { CorvoQvSdk::FBFriend("data", Rec("friends")); }), kNothing},
        {"OnNotice", none(&CorvoQvSdk::OnNotice), kNothing},
        {"survey", none(&CorvoQvSdk::survey), kNothing},
        {"ServiceCenter", none(&CorvoQvSdk::ServiceCenter), kNothing},
        {"RequestReview", none(&CorvoQvSdk::RequestReview), kNothing},
        {"RenewPay", none(&CorvoQvSdk::RenewPay), kNothing},
        {"OpenCDKey", none(&CorvoQvSdk::OpenCDKey), kNothing},
        {"ExitGame", none(&CorvoQvSdk::ExitGame), kNothing},
        {"Invite", none(&CorvoQvSdk::Invite), kNothing},
        {"Del", none(&CorvoQvSdk::Del), kNothing},
        {"BiEvent", none([] { CorvoQvSdk::BiEvent("LOGIN", "{}"); }), kNothing},
        {"TripartiteEvent", none([] { CorvoQvSdk::TripartiteEvent("LOGIN", "{}"); }), kNothing},
        {"Share", none([] { CorvoQvSdk::Share("t", "c", "/tmp/a.png"); }), kNothing},
        {"GameStarted", none([] {
             CorvoQvSdk::GameStarted(true, 1, "S1", "r1", "Ann", "mage", 1, 2, "p", "P", 3, 4, "5", "6");
         }),
         kNothing},
        {"RoleUpdate", none([] { CorvoQvSdk::RoleUpdate("Ann", "mage", 1, 2, "p", "P", 3, 4, "5", "{}"); }), kNothing},
        {"ShowTermPrivacyPolicy", none(&CorvoQvSdk::ShowTermPrivacyPolicy), kNothing},
        {"ShowTermsService", none(&CorvoQvSdk::ShowTermsService), kNothing},
        {"ShowTermsSubs", none(&CorvoQvSdk::ShowTermsSubs), kNothing},
        {"OpenQuestionnaire", none(&CorvoQvSdk::OpenQuestionnaire), kNothing},
        {"BindAvailable", [] { return Text(CorvoQvSdk::BindAvailable()); }, "false"},
        {"GetPlacardAvailable", [] { return Text(CorvoQvSdk::GetPlacardAvailable()); }, "false"},
        {"GetPlacardUpdated", [] { return Text(CorvoQvSdk::GetPlacardUpdated()); }, "false"},
        {"surveyAvailable", [] { return Text(CorvoQvSdk::surveyAvailable()); }, "false"},
        {"ServiceCenterAvailable", [] { return Text(CorvoQvSdk::ServiceCenterAvailable()); }, "false"},
        {"AdAvailable", [] { return Text(CorvoQvSdk::AdAvailable()); }, "false"},
        {"DelAvailable", [] { return Text(CorvoQvSdk::DelAvailable()); }, "false"},
        {"FriendsAuthorised", [] { return Text(CorvoQvSdk::FriendsAuthorised()); }, "false"},
        {"FriendsAvailable", [] { return Text(CorvoQvSdk::FriendsAvailable()); }, "false"},
        {"IsOffAndroidBackBtn", [] { return Text(CorvoQvSdk::IsOffAndroidBackBtn()); }, "false"},
        {"AppDebug", [] { return Text(CorvoQvSdk::AppDebug()); }, "false"},
        {"AppReview", [] { return Text(CorvoQvSdk::AppReview()); }, "false"},
        {"CDKeyAvailable", [] { return Text(CorvoQvSdk::CDKeyAvailable()); }, "true"},
        {"InviteAvailable", [] { return Text(CorvoQvSdk::InviteAvailable()); }, "true"},
        {"Area", [] { return CorvoQvSdk::Area(); }, "default"},
        {"GetSystemLanguage", [] { return CorvoQvSdk::GetSystemLanguage(); }, "zh_Hans"},
        {"FreeSpace", [] { return std::to_string(CorvoQvSdk::FreeSpace()); }, "9223372036854775807"},
        {"GetQuestionnaireQuery", [] { return "'" + CorvoQvSdk::GetQuestionnaireQuery() + "'"; }, "''"},
    };
    // Stops the test before any row runs if the path is on, since the expected values hold for the
    // path being off.
    ASSERT_FALSE(CorvoQvSdk::SdkPathOn());
    // A failing row does not end the loop, and c.op names it in the output.
    for (const DefaultCase& c : cases) EXPECT_EQ(c.run(), c.expected) << c.op;

    EXPECT_TRUE(side->calls().empty());
    // Only the product list answers at once, with an empty text; no callback is kept.
    EXPECT_EQ(hits, std::vector<std::string>{"products:''"});
    EXPECT_TRUE(Armed().empty());
    // No row may create the scene object that receives the platform SDK's results, not even the
    // rows that hand over a callback.
    EXPECT_EQ(engine::SceneObject::Find(PlatformSdk::ResultCallback::CB_OBJ), nullptr);
    EXPECT_TRUE(log().lines.empty());
}

// The flags are read without being set first, so a value that another test changed and did not put
// back would fail here too.
TEST_F(CorvoQvSdkDefaultsTest, BuildSwitchesAndScriptFlagsStartAsShipped) {
    EXPECT_FALSE(CorvoQvSdk::IsOutNetTest);
    EXPECT_FALSE(CorvoQvSdk::IsGoogleAudit);
    EXPECT_TRUE(CorvoQvSdk::IsReleaseMode);
    EXPECT_TRUE(CorvoQvSdk::IsDeviceMode);
    EXPECT_FALSE(CorvoQvSdk::IsGooglePlayTest);
    EXPECT_FALSE(CorvoQvSdk::IsDebugPrivateServer);
    EXPECT_FALSE(CorvoQvSdk::ShowPrivacyPolicy);
    EXPECT_FALSE(CorvoQvSdk::IsOffAndroidEscapeKey);
}

}  // namespace
