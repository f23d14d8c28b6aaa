// The facade on the SDK path: every operation is the Java static call its bridge method names,
// through the real Android bridges, with its arguments in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/core/SceneObject.h"
#include "tests/services/sdk/CorvoQvSdkFixture.h"

using Sdk::CorvoQv::CorvoQvSdk;
using namespace engine::java;

namespace {

const std::string kGame = "com.sdk.platform.api.nexa.NexaGameBridge";
const std::string kConfig = "com.sdk.platform.api.nexa.NexaConfigBridge";

// One expected Java call. The call kind is not a field because ExpectCalls requires a static call
// in every case.
struct Expected {
    std::string className;
    std::string method;
    // The type the bridge asks Java for. It is compared too, so reading freeSpace as anything but
    // Long fails even if the number would fit.
    JavaType resultType;
    JavaArgs args;
};

// A call on the game bridge. The defaults describe the commonest form, so G("login") means a void
// call without arguments.
Expected G(const std::string& method, JavaType type = JavaType::Void, JavaArgs args = {}) {
    return {kGame, method, type, std::move(args)};
}
// A call on the config bridge. The type has no default because these methods are queries with a
// result, and none of them takes an argument.
Expected Cf(const std::string& method, JavaType type) { return {kConfig, method, type, {}}; }
// Builds a std::string explicitly, so the value holds text and does not depend on how a char
// pointer would convert.
JavaValue S(const char* s) { return std::string(s); }
// Fixes the width at 32 bits, so the comparison checks the integer type the facade passes as well
// as the number.
JavaValue I(std::int32_t v) { return v; }

// One facade operation with the Java calls it must cause, in order. An empty list is a real
// expectation: the operation must not reach Java at all.
struct CallCase {
    const char* op;
    // A std::function holds both the lambdas that capture the fixture for Rec and plain static
    // functions such as &CorvoQvSdk::Invite.
    std::function<void()> run;
    std::vector<Expected> calls;
};

class CorvoQvSdkPathTest : public lktest::CorvoQvSdkPathFixture {
protected:
    // Compares what the current test Java side recorded with the expected list. The ASSERT on the
    // size leaves only this helper, so after a mismatch the caller's loop still goes on to the
    // next case, and the trace names the operation that failed.
    void ExpectCalls(const char* op, const std::vector<Expected>& expected) {
        SCOPED_TRACE(op);
        auto calls = side->calls();
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].kind, JavaCallKind::Static);
            EXPECT_EQ(calls[i].className, expected[i].className);
            EXPECT_EQ(calls[i].method, expected[i].method);
            EXPECT_EQ(calls[i].resultType, expected[i].resultType);
            // Compares count, order, type and value of the arguments together, so two swapped
            // texts are caught.
            EXPECT_EQ(calls[i].args, expected[i].args);
        }
    }
};

TEST_F(CorvoQvSdkPathTest, EveryFacadeOperationIsItsJavaCallWithItsArgumentsInOrder) {
    // Some rows carry a rule of the facade. ShowAd with an empty tag sends "adTag" in its place.
    // FriendsAvailable asks functionOff first and friendsAvailable only after a false answer. The
    // three Set...Callback operations and FBFriend store a callback without calling Java, and the
    // questionnaire pair makes no call either.
    const CallCase cases[] = {
        {"InitSdk", [&] { CorvoQvSdk::InitSdk(Rec("init")); }, {G("initSDK")}},
        {"Login", [&] { CorvoQvSdk::Login(Rec("login")); }, {G("login")}},
        {"Servers", [&] { CorvoQvSdk::Servers(Rec("servers")); }, {G("servers")}},
        {"Bind", [&] { CorvoQvSdk::Bind(Rec("bind")); }, {G("bind")}},
        {"Logout", [&] { CorvoQvSdk::Logout(Rec("logout")); }, {G("logout")}},
        {"SetLoginCallback", [&] { CorvoQvSdk::SetLoginCallback(Rec("login")); }, {}},
        {"SetLogoutCallback", [&] { CorvoQvSdk::SetLogoutCallback(Rec("logout")); }, {}},
        {"SetBindCallback", [&] { CorvoQvSdk::SetBindCallback(Rec("bind")); }, {}},
        {"OnPay", [&] { CorvoQvSdk::OnPay(Rec("pay"), "gem_60", "order-1", "{\"p\":1}"); },
         {G("pay", JavaType::Void, {S("gem_60"), S("order-1"), S("{\"p\":1}")})}},
        {"GetProducts", [&] { CorvoQvSdk::GetProducts(Rec("products")); }, {G("products")}},
        {"ShowAd empty", [&] { CorvoQvSdk::ShowAd("", Rec("ad")); }, {G("ad", JavaType::Void, {S("adTag")})}},
        {"ShowAd", [&] { CorvoQvSdk::ShowAd("reward_1", Rec("ad")); }, {G("ad", JavaType::Void, {S("reward_1")})}},
        {"RequestFBFriends", [&] { CorvoQvSdk::RequestFBFriends(Rec("friends")); }, {G("friends")}},
        {"FBFriend", [&] { CorvoQvSdk::FBFriend("data", Rec("friends")); }, {}},
        {"OnNotice", &CorvoQvSdk::OnNotice, {G("placard")}},
        {"survey", &CorvoQvSdk::survey, {G("survey")}},
        {"ServiceCenter", &CorvoQvSdk::ServiceCenter, {G("serviceCenter")}},
        {"RequestReview", &CorvoQvSdk::RequestReview, {G("requestReview")}},
        {"RenewPay", &CorvoQvSdk::RenewPay, {G("renewPay")}},
        {"OpenCDKey", &CorvoQvSdk::OpenCDKey, {G("cdKey")}},
        {"ExitGame", &CorvoQvSdk::ExitGame, {G("exitGame")}},
        {"Invite", &CorvoQvSdk::Invite, {G("invite")}},
        {"Del", &CorvoQvSdk::Del, {G("del")}},
        {"BiEvent", [] { CorvoQvSdk::BiEvent("LEVEL_UP", "{\"lv\":3}"); },
         {G("biEvent", JavaType::Void, {S("LEVEL_UP"), S("{\"lv\":3}")})}},
        {"TripartiteEvent", [] { CorvoQvSdk::TripartiteEvent("PURCHASE", "x"); },
         {G("tripartiteEvent", JavaType::Void, {S("PURCHASE"), S("x")})}},
        {"Share", [] { CorvoQvSdk::Share("Title", "Body", "/data/shot.png"); },
         {G("share", JavaType::Void, {S("Title"), S("Body"), S("/data/shot.png")})}},
        {"GameStarted",
         [] {
             // Fourteen values are passed here and fifteen are expected below: the facade adds an
             // empty text at the end.
             CorvoQvSdk::GameStarted(true, 7, "S7", "r-1", "Ann", "mage", 2, 30, "p-9", "Wolves", 500, 3, "1200",
                                     "1700000000");
         },
         {G("gameStarted", JavaType::Void,
            {true, I(7), S("S7"), S("r-1"), S("Ann"), S("mage"), I(2), I(30), S("p-9"), S("Wolves"), I(500), I(3),
             S("1200"), S("1700000000"), S("")})}},
        {"RoleUpdate",
         [] { CorvoQvSdk::RoleUpdate("Ann", "mage", 2, 31, "p-9", "Wolves", 450, 4, "1300", "{\"k\":1}"); },
         {G("roleUpdate", JavaType::Void,
            {S("Ann"), S("mage"), I(2), I(31), S("p-9"), S("Wolves"), I(450), I(4), S("1300"), S("{\"k\":1}")})}},
        {"ShowTermPrivacyPolicy", &CorvoQvSdk::ShowTermPrivacyPolicy,
         {G("showTerms", JavaType::Void, {S("PRIVACY_POLICY")})}},
        {"ShowTermsService", &CorvoQvSdk::ShowTermsService, {G("showTerms", JavaType::Void, {S("TERMS_SERVICE")})}},
        {"ShowTermsSubs", &CorvoQvSdk::ShowTermsSubs, {G("showTerms", JavaType::Void, {S("TERMS_SUBS")})}},
        {"BindAvailable", [] { CorvoQvSdk::BindAvailable(); }, {G("bindAvailable", JavaType::Bool)}},
        {"GetPlacardAvailable", [] { CorvoQvSdk::GetPlacardAvailable(); }, {G("placardAvailable", JavaType::Bool)}},
        {"GetPlacardUpdated", [] { CorvoQvSdk::GetPlacardUpdated(); }, {G("placardUpdated", JavaType::Bool)}},
        {"surveyAvailable", [] { CorvoQvSdk::surveyAvailable(); }, {G("surveyAvailable", JavaType::Bool)}},
        {"ServiceCenterAvailable", [] { CorvoQvSdk::ServiceCenterAvailable(); },
         {G("serviceCenterAvailable", JavaType::Bool)}},
        {"AdAvailable", [] { CorvoQvSdk::AdAvailable(); }, {G("adAvailable", JavaType::Bool)}},
        {"DelAvailable", [] { CorvoQvSdk::DelAvailable(); }, {G("delAvailable", JavaType::Bool)}},
        {"FriendsAuthorised", [] { CorvoQvSdk::FriendsAuthorised(); }, {G("friendsAuthorised", JavaType::Bool)}},
        {"CDKeyAvailable", [] { CorvoQvSdk::CDKeyAvailable(); }, {G("cdKeyAvailable", JavaType::Bool)}},
        {"InviteAvailable", [] { CorvoQvSdk::InviteAvailable(); }, {G("inviteAvailable", JavaType::Bool)}},
        {"FriendsAvailable", [] { CorvoQvSdk::FriendsAvailable(); },
         {G("functionOff", JavaType::Bool, {S("FB_FRIENDS")}), G("friendsAvailable", JavaType::Bool)}},
        {"IsOffAndroidBackBtn", [] { CorvoQvSdk::IsOffAndroidBackBtn(); },
         {G("functionOff", JavaType::Bool, {S("BACK_BUTTON")})}},
        {"AppDebug", [] { CorvoQvSdk::AppDebug(); }, {Cf("appDebug", JavaType::Bool)}},
        {"AppReview", [] { CorvoQvSdk::AppReview(); }, {Cf("appReview", JavaType::Bool)}},
        {"Area", [] { CorvoQvSdk::Area(); }, {Cf("area", JavaType::String)}},
        {"GetSystemLanguage", [] { CorvoQvSdk::GetSystemLanguage(); }, {Cf("language", JavaType::String)}},
        {"FreeSpace", [] { CorvoQvSdk::FreeSpace(); }, {Cf("freeSpace", JavaType::Long)}},
        {"GetQuestionnaireQuery", [] { CorvoQvSdk::GetQuestionnaireQuery(); }, {}},
        {"OpenQuestionnaire", &CorvoQvSdk::OpenQuestionnaire, {}},
    };
    for (const CallCase& c : cases) {
        // Each case gets a fresh side, so its call list starts empty and holds no scripted
        // answers. The bridge must be given the new side as well, otherwise the calls would still
        // be recorded on the previous one.
        side = std::make_shared<TestJavaSide>();
        JavaBridge::SetSide(side);
        c.run();
        ExpectCalls(c.op, c.calls);
    }
    // Requests keep their callbacks; the bridges' answers pass no Java failure.
    EXPECT_EQ(Armed(), (std::set<std::string>{"init", "login", "servers", "bind", "logout", "pay", "products", "ad",
                                              "friends"}));
    // The slots are not reset between cases, so the set above is what the whole table left armed.
    // No result was sent and no frame was stepped, so none of the callbacks may have run.
    EXPECT_TRUE(hits.empty());
    // A bridge that failed to reach Java would log an error line, so zero errors shows that the
    // calls went through.
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

TEST_F(CorvoQvSdkPathTest, QueriesAnswerWhatJavaAnswers) {
    // Most scripted answers differ from what the facade says with the path off, for example "tw"
    // against "default" and "ja" against "zh_Hans". A query that fell back to its own default
    // would therefore fail here.
    side->SetResult(kGame, "bindAvailable", true);
    side->SetResult(kGame, "cdKeyAvailable", false);
    // functionOff is left unscripted and answers false, so the facade goes on to ask
    // friendsAvailable and returns this true.
    side->SetResult(kGame, "friendsAvailable", true);
    side->SetResult(kConfig, "area", std::string("tw"));
    side->SetResult(kConfig, "language", std::string("ja"));
    // The literal is 64 bits wide to match the Long result the bridge asks for.
    side->SetResult(kConfig, "freeSpace", std::int64_t{123456});
    side->SetResult(kConfig, "appDebug", true);
    EXPECT_TRUE(CorvoQvSdk::BindAvailable());
    EXPECT_FALSE(CorvoQvSdk::CDKeyAvailable());
    EXPECT_FALSE(CorvoQvSdk::InviteAvailable());  // Java's default answer, no longer the facade's
    EXPECT_TRUE(CorvoQvSdk::FriendsAvailable());
    EXPECT_EQ(CorvoQvSdk::Area(), "tw");
    EXPECT_EQ(CorvoQvSdk::GetSystemLanguage(), "ja");
    EXPECT_EQ(CorvoQvSdk::FreeSpace(), 123456);
    EXPECT_TRUE(CorvoQvSdk::AppDebug());
    EXPECT_FALSE(CorvoQvSdk::AppReview());
}

TEST_F(CorvoQvSdkPathTest, FriendsSwitchedOffAreUnavailableWithoutAskingForThem) {
    // The answer is set per method, not per argument, so it holds for both FB_FRIENDS and
    // BACK_BUTTON.
    side->SetResult(kGame, "functionOff", true);
    side->SetResult(kGame, "friendsAvailable", true);
    EXPECT_FALSE(CorvoQvSdk::FriendsAvailable());
    EXPECT_TRUE(CorvoQvSdk::IsOffAndroidBackBtn());
    // One functionOff call comes from each query. The missing friendsAvailable call shows that
    // FriendsAvailable stops at the switch, even though Java would have answered true.
    EXPECT_EQ(side->callNames(), (std::vector<std::string>{kGame + ".functionOff", kGame + ".functionOff"}));
}

TEST_F(CorvoQvSdkPathTest, InitSdkMakesTheReceiverBeforeJavaIsAsked) {
    CorvoQvSdk::InitSdk(Rec("init"));
    // Java addresses its results to a scene object by name, so the receiver must exist under
    // exactly this name or the results have no target.
    engine::SceneObject* receiver = engine::SceneObject::Find("SDKPlatform");
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(receiver->GetComponent<PlatformSdk::ResultCallback>(), nullptr);
    EXPECT_EQ(PlatformSdk::ResultCallback::Instance(), receiver->GetComponent<PlatformSdk::ResultCallback>());
    // A second start makes no second receiver.
    CorvoQvSdk::InitSdk(Rec("init"));
    EXPECT_EQ(PlatformSdk::ResultCallback::Instance(), receiver->GetComponent<PlatformSdk::ResultCallback>());
    // The game bridge must also hold a callback by now, because the receiver hands each result on
    // to it.
    EXPECT_TRUE(PlatformSdk::PlatformGame::game()->callback());
}

TEST_F(CorvoQvSdkPathTest, AJavaFailureIsLoggedAndTheDefaultAnswered) {
    // Covers a Bool query, a String query and a void request, since each takes a different way
    // back from a failed call.
    side->SetThrow(kGame, "bindAvailable", "java.lang.IllegalStateException: not ready");
    side->SetThrow(kConfig, "area", "java.lang.NullPointerException");
    side->SetThrow(kGame, "login", "java.lang.RuntimeException: boom");
    EXPECT_FALSE(CorvoQvSdk::BindAvailable());
    // After a failed Java call the answer is the type's plain default, here an empty text. The
    // facade's own "default" appears only when the path is off or the bridge is not installed.
    EXPECT_EQ(CorvoQvSdk::Area(), "");
    CorvoQvSdk::Login(Rec("login"));
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG Java call " + kGame + ".bindAvailable failed"));
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG Java call " + kConfig + ".area failed"));
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG Java call " + kGame + ".login failed"));
    // Three failing calls give exactly three error lines, so a failure is neither logged twice nor
    // lost.
    EXPECT_EQ(log().Count(engine::LogType::Error), 3);
    EXPECT_EQ(Armed(), std::set<std::string>{"login"});  // the request stays armed for a later answer
}

// Leaves the path off in SetUp, so each test chooses how it is switched on.
class CorvoQvSdkSwitchTest : public lktest::CorvoQvSdkFixture {};

TEST_F(CorvoQvSdkSwitchTest, APathSwitchedOnWithoutBridgesAnswersTheDefaultsWithAnErrorLine) {
    // The path counts as on, but there is no game or config bridge to call. The facade must then
    // answer from its own defaults and log an error naming the bridge it needed.
    Sdk::CorvoQv::CorvoQvSdkTestSwitch::TurnOnWithoutBridges();
    EXPECT_TRUE(CorvoQvSdk::SdkPathOn());
    EXPECT_EQ(CorvoQvSdk::Area(), "default");
    EXPECT_TRUE(CorvoQvSdk::CDKeyAvailable());
    CorvoQvSdk::Login([](const std::optional<std::string>&) {});
    // Without a bridge no answer can come, so the request does not stay armed. This differs from a
    // Java failure, after which the login callback is kept.
    EXPECT_FALSE(CorvoQvSdk::_loginCallback);
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG the platform SDK's game bridge is not installed"));
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG the platform SDK's config bridge is not installed"));
    EXPECT_TRUE(side->calls().empty());
}

TEST_F(CorvoQvSdkSwitchTest, TheEngineResetTurnsThePathOffAgain) {
    Sdk::CorvoQv::CorvoQvSdkTestSwitch::TurnOn();
    // Arms a slot first, so that the empty set at the end proves the reset cleared something.
    CorvoQvSdk::Login(Rec("login"));
    // The path switch, both bridges and the callback slots are static state. The reset has to
    // clear all of them, or they would carry over into the next test.
    engine::Engine::Reset();
    EXPECT_FALSE(CorvoQvSdk::SdkPathOn());
    EXPECT_EQ(PlatformSdk::PlatformGame::game(), nullptr);
    EXPECT_EQ(PlatformSdk::PlatformGame::config(), nullptr);
    EXPECT_TRUE(Armed().empty());
}

}  // namespace
