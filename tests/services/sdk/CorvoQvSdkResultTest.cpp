// The platform SDK's results as Java sends them: to "SDKPlatform"/"onResult", on to the game
// bridge's callback, and from the dispatcher to the slot the opcode names.
#include <gtest/gtest.h>

#include "tests/services/sdk/CorvoQvSdkFixture.h"

using Sdk::CorvoQv::CorvoQvSdk;

namespace {

const std::string kGame = "com.sdk.platform.api.nexa.NexaGameBridge";

class CorvoQvSdkResultTest : public lktest::CorvoQvSdkPathFixture {
protected:
    // The base SetUp has to run first because it turns the path on and installs the bridges that
    // InitSdk uses. The null callback leaves the init slot empty.
    void SetUp() override {
        CorvoQvSdkPathFixture::SetUp();
        CorvoQvSdk::InitSdk(nullptr);  // the receiver and the bridge's callback are in place
    }
    // Counts the error lines the dispatcher writes when it drops a result. The cast is needed
    // because log() is not const while this method is.
    int DropLines() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the message, so a line that merely
        // contains the prefix is not counted.
        for (auto& l : const_cast<CorvoQvSdkResultTest*>(this)->log().lines)
            n += l.type == engine::LogType::Error && l.message.rfind("CORVO_SDK_TAG OnResult: ", 0) == 0;
        return n;
    }
};

// One row of the dispatch table: which slot an opcode reaches, and what happens to that slot
// afterwards.
struct OpcodeCase {
    const char* opcode;
    const char* slot;  // null: no slot
    // False for AD_SUCCESS and FRIENDS, whose callbacks stay for further results, and for ROLES,
    // which has no slot to clear.
    bool clears;
    // When true the callback gets the whole JSON text as Java sent it, not just its msg.
    // PAY_FAILED is the one row that passes nil.
    bool passesText;
};

TEST_F(CorvoQvSdkResultTest, EveryOpcodeReachesItsSlotAndClearsItWhereTheTableSays) {
    const OpcodeCase cases[] = {
        {"INIT", "init", true, true},
        {"LOGIN_SUCCESS", "login", true, true},
        {"LOGIN_FAILED", "login", true, true},
        {"SERVERS", "servers", true, true},
        {"BIND", "bind", true, true},
        {"LOGOUT", "logout", true, true},
        {"PAY_SUCCESS", "pay", true, true},
        {"PAY_FAILED", "pay", true, false},
        {"PRODUCTS", "products", true, true},
        {"NOTICES", "notice", true, true},
        {"AD_SUCCESS", "ad", false, true},
        {"AD_FAILED", "ad", true, true},
        {"AD_DISMISS", "ad", true, true},
        {"FRIENDS", "friends", false, true},
        {"ROLES", nullptr, false, true},
    };
    for (const OpcodeCase& c : cases) {
        SCOPED_TRACE(c.opcode);
        hits.clear();
        // All eleven slots are armed again for each opcode, so a result that reaches or clears a
        // wrong slot shows up in hits or in Armed().
        ArmAll();
        const std::string json = Result(c.opcode, "payload-1");
        JavaSends(json);
        StepFrames(1);
        std::vector<std::string> expected;
        // For PAY_FAILED this gives "pay:nil". For BIND it gives "bind:" followed by the full JSON
        // in single quotes.
        if (c.slot) expected.push_back(std::string(c.slot) + ":" + (c.passesText ? "'" + json + "'" : "nil"));
        EXPECT_EQ(hits, expected);
        std::set<std::string> armed = AllSlots();
        if (c.slot && c.clears) armed.erase(c.slot);
        EXPECT_EQ(Armed(), armed);
    }
    // ROLES is a known opcode, so it passes without an error line although no callback receives
    // it.
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

TEST_F(CorvoQvSdkResultTest, ALoginAnswerReachesTheLoginCallbackOnce) {
    // The msg is itself JSON with escaped quotes. It must arrive unchanged, because the callback
    // gets the original text and not a rewritten one.
    const std::string json = Result("LOGIN_SUCCESS", "{\\\"uid\\\":\\\"u-1\\\"}");
    // The test side sends this reply when login is called, and it is delivered in the next frame.
    side->SetReplies(kGame, "login", {{"SDKPlatform", "onResult", json}});
    CorvoQvSdk::Login(Rec("login"));
    StepFrames(1);
    // The same answer again finds the login slot empty, so hits keeps a single entry.
    JavaSends(json);
    StepFrames(1);
    EXPECT_EQ(hits, std::vector<std::string>{"login:'" + json + "'"});
}

TEST_F(CorvoQvSdkResultTest, AnAdThatPlayedKeepsItsCallbackUntilItIsDismissed) {
    CorvoQvSdk::ShowAd("", Rec("ad"));
    // All three results arrive in one frame and in this order. AD_SUCCESS leaves the callback
    // armed, AD_DISMISS uses it and clears the slot, and AD_FAILED then finds nothing to call.
    for (const char* op : {"AD_SUCCESS", "AD_DISMISS", "AD_FAILED"}) JavaSends(Result(op));
    StepFrames(1);
    EXPECT_EQ(hits, (std::vector<std::string>{"ad:'" + Result("AD_SUCCESS") + "'", "ad:'" + Result("AD_DISMISS") + "'"}));
    EXPECT_FALSE(CorvoQvSdk::_showAdCallback);
}

TEST_F(CorvoQvSdkResultTest, AFailedPaymentPassesNoTextAndASucceededOneIsOnlyAHint) {
    CorvoQvSdk::OnPay(Rec("pay"), "gem_60", "order-1", "");
    JavaSends(Result("PAY_FAILED", "declined"));
    // The failure above is still waiting for the next frame when this request replaces the
    // callback in the slot.
    CorvoQvSdk::OnPay(Rec("pay"), "gem_60", "order-2", "");
    StepFrames(1);
    // The second order's callback got the failure: one slot, the newest request.
    EXPECT_EQ(hits, std::vector<std::string>{"pay:nil"});
    CorvoQvSdk::OnPay(Rec("pay"), "gem_60", "order-3", "");
    JavaSends(Result("PAY_SUCCESS", "order-3"));
    StepFrames(1);
    EXPECT_EQ(hits.back(), "pay:'" + Result("PAY_SUCCESS", "order-3") + "'");
}

TEST_F(CorvoQvSdkResultTest, FriendsKeepTheirCallbackAcrossSeveralAnswers) {
    CorvoQvSdk::RequestFBFriends(Rec("friends"));
    JavaSends(Result("FRIENDS", "page-1"));
    JavaSends(Result("FRIENDS", "page-2"));
    StepFrames(1);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_TRUE(CorvoQvSdk::_friendsCallback);
}

TEST_F(CorvoQvSdkResultTest, NoOperationFillsTheNoticeOrRenewPaySlots) {
    CorvoQvSdk::OnNotice();
    CorvoQvSdk::RenewPay();
    // Arms an unrelated slot, so a NOTICES result that strayed into it would show up in hits.
    CorvoQvSdk::GetProducts(Rec("products"));
    JavaSends(Result("NOTICES"));
    StepFrames(1);
    EXPECT_FALSE(CorvoQvSdk::_noticeCallback);
    EXPECT_FALSE(CorvoQvSdk::_renewPayCallback);
    EXPECT_TRUE(hits.empty());
}

TEST_F(CorvoQvSdkResultTest, ARequestMadeInsideItsCallbackKeepsItsNewCallback) {
    // The dispatcher has to empty the slot before it runs the callback. If it cleared the slot
    // afterwards, it would wipe the callback that this inner Login has just stored, and "second"
    // would never be reached.
    CorvoQvSdk::Login([this](const std::optional<std::string>&) {
        hits.push_back("first");
        CorvoQvSdk::Login(Rec("second"));
    });
    JavaSends(Result("LOGIN_FAILED"));
    JavaSends(Result("LOGIN_SUCCESS"));
    StepFrames(1);
    EXPECT_EQ(hits, (std::vector<std::string>{"first", "second:'" + Result("LOGIN_SUCCESS") + "'"}));
}

TEST_F(CorvoQvSdkResultTest, AResultThatIsNotAKnownOpcodeObjectIsLoggedAndDropped) {
    // The texts fail at different stages: broken or empty JSON, JSON that is not an object, an
    // opcode that is missing, a number or null, and names that are not in the table. The last one
    // shows that opcodes are case-sensitive.
    const char* bad[] = {
        "not json",
        "{\"opcode\":",
        "",
        "[\"LOGIN_SUCCESS\"]",
        "\"LOGIN_SUCCESS\"",
        "{\"msg\":\"tok-SECRET\"}",
        "{\"opcode\":5,\"msg\":\"tok-SECRET\"}",
        "{\"opcode\":null}",
        "{\"opcode\":\"LOGIN_SUCCEEDED\",\"msg\":\"tok-SECRET\"}",
        "{\"opcode\":\"login_success\"}",
    };
    ArmAll();
    for (const char* text : bad) JavaSends(text);
    StepFrames(1);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(Armed(), AllSlots());
    // One line per text, so a bad result is neither dropped silently nor reported twice.
    EXPECT_EQ(DropLines(), static_cast<int>(std::size(bad)));
    // "not json" has 8 characters. The line gives the length and leaves out the content.
    EXPECT_TRUE(log().Contains("OnResult: a result that is not JSON was dropped (8 bytes)"));
    EXPECT_TRUE(log().Contains("OnResult: a result without a text opcode was dropped"));
    EXPECT_TRUE(log().Contains("OnResult: a result of the unknown opcode \"LOGIN_SUCCEEDED\" was dropped"));
    EXPECT_FALSE(log().Contains("tok-SECRET"));  // results may carry credentials
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);

    // The dispatcher goes on with the next good result.
    JavaSends(Result("BIND"));
    StepFrames(1);
    EXPECT_EQ(hits, std::vector<std::string>{"bind:'" + Result("BIND") + "'"});
}

TEST_F(CorvoQvSdkResultTest, TheDispatcherAnswersTheSameWithoutTheSdk) {
    // The reset also empties the slots, so the login callback has to be set after it.
    engine::Engine::Reset();
    ASSERT_FALSE(CorvoQvSdk::SdkPathOn());
    CorvoQvSdk::_loginCallback = Rec("login");
    // The dispatcher is called directly and runs the callback at once, so no frame is stepped.
    CorvoQvSdk::OnResult(Result("LOGIN_SUCCESS"));
    EXPECT_EQ(hits, std::vector<std::string>{"login:'" + Result("LOGIN_SUCCESS") + "'"});
}

// Has the path on but does not call InitSdk, so the game bridge holds no callback yet.
class CorvoQvSdkEarlyResultTest : public lktest::CorvoQvSdkPathFixture {};

TEST_F(CorvoQvSdkEarlyResultTest, AResultBeforeInitSdkIsReportedAtTheReceiverAndGoesNoFurther) {
    PlatformSdk::ResultCallback::Instance();  // the receiver stands, nobody started the SDK
    // This stores the callback without starting the SDK, so the empty hits below cannot be put
    // down to an unarmed slot.
    CorvoQvSdk::SetLoginCallback(Rec("login"));
    JavaSends(Result("LOGIN_SUCCESS", "tok-SECRET"));
    StepFrames(1);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(log().CountExact("error code: a platform SDK result arrived before initSDK and was dropped"), 1);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
    EXPECT_FALSE(log().Contains("tok-SECRET"));
    // The frame went on and later frames run as usual.
    StepFrames(2);
    // The count is still one after two more frames, so the dropped result is not delivered again.
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
}

}  // namespace
