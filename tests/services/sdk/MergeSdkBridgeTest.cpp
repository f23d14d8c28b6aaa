/*
 * Drives MergeSdkBridge from both ends: requests go out as recorded Java calls, and answers come
 * back as one "code_content" string, passed straight to OnMergeSkdCallback or posted from another
 * thread to the receiver scene object. The bridge keeps static callback slots, and the code in an
 * answer picks the slot. The fixture fills slots with recorders that append to one hits list, so
 * the tests compare what arrived and which slots still wait. Since hits piles up and an answer may
 * empty its slot, the routing loops clear the list and refill the slots for each case.
 */
#include "services/sdk/MergeSdkBridge.h"

#include <set>

#include "platform/core/SceneObject.h"
#include "services/sdk/MergeSdkCallback.h"
#include "services/sdk/MergeSdkCode.h"
#include "tests/services/sdk/SdkTest.h"

using namespace engine;
using B = MergeSdkBridge;
using C = MergeSdkCode;

namespace {

// One call that reached a slot: which slot, the code or flag it got, the text.
struct Hit {
    std::string slot;
    int value;  // the code, or 1/0 for success/failure
    std::string msg;
    // Lets EXPECT_EQ compare whole vectors of hits, which checks their number and order as well as
    // their content.
    bool operator==(const Hit&) const = default;
};

class MergeSdkBridgeTest : public lktest::SdkTest {
protected:
    // Recorder for the slots that get the raw code. It copies the slot name but holds the fixture
    // by pointer, so it must not be called after the test has ended.
    OnMergeSdkDelegate2 Rec2(const std::string& slot) {
        return [this, slot](int code, const std::string& m) { hits.push_back({slot, code, m}); };
    }
    // Recorder for the slots that get a success flag. The flag is stored as 1 or 0 so that both
    // kinds of callback fit the same Hit.
    OnMergeSdkDelegate3 Rec3(const std::string& slot) {
        return [this, slot](bool ok, const std::string& m) { hits.push_back({slot, ok ? 1 : 0, m}); };
    }
    // Writes the slots directly instead of making requests, so no Java call is recorded and
    // whatever a slot held before is replaced.
    void ArmAll() {
        B::_initialCallback = Rec2("init");
        B::_initGetParamCallback = Rec3("param");
        B::_loginCallback = Rec2("login");
        B::_logoutCallback = Rec3("logout");
        B::_payCallback = Rec3("pay");
        B::_showAdCallback = Rec2("ad");
    }
    // The slots that are still waiting.
    std::set<std::string> Armed() const {
        // Uses the same names as ArmAll, so the result can be compared with kAllSlots. An empty
        // std::function tests false, which is how a cleared slot is told from a waiting one.
        std::set<std::string> s;
        if (B::_initialCallback) s.insert("init");
        if (B::_initGetParamCallback) s.insert("param");
        if (B::_loginCallback) s.insert("login");
        if (B::_logoutCallback) s.insert("logout");
        if (B::_payCallback) s.insert("pay");
        if (B::_showAdCallback) s.insert("ad");
        return s;
    }
    std::vector<Hit> hits;
};

const std::set<std::string> kAllSlots = {"init", "param", "login", "logout", "pay", "ad"};

TEST_F(MergeSdkBridgeTest, RequestsAreStaticCallsOnTheHostActivityClass) {
    // This one request fills two slots, the init answer's and the parameter answer's.
    B::InitialSdk(Rec2("init"), Rec3("param"));
    B::Login(Rec2("login"));
    B::Logout(Rec3("logout"));
    B::Pay(Rec3("pay"), "{\"order\":\"o-1\"}");
    // Brings no callback of its own; the param slot was already filled by InitialSdk.
    B::GetParam();
    B::ShowAd("ad-7", Rec2("ad"));
    B::SubmitExtraData("{\"level\":3}");
    B::Exit();
    B::OpenUrl("https://example.org");  // the channel SDK opens no pages

    // Nine requests were made but eight methods are expected: OpenUrl must leave no call behind.
    // The order matters, because the argument checks below pick calls by their position in this
    // list.
    EXPECT_EQ(JavaMethods(), (std::vector<std::string>{"initSdk", "loginSdk", "logoutSdk", "paySdk", "getParam", "showAd",
                                                       "submitExtraData", "exitSdk"}));
    for (auto& c : side->calls()) {
        EXPECT_EQ(c.kind, java::JavaCallKind::Static);
        EXPECT_EQ(c.className, Activity());
        EXPECT_EQ(c.resultType, java::JavaType::Void);
    }
    auto calls = side->calls();
    // Positions 3, 5 and 6 are paySdk, showAd and submitExtraData; each passes its text on
    // unchanged as the single argument.
    EXPECT_EQ(calls[3].args, (java::JavaArgs{std::string("{\"order\":\"o-1\"}")}));
    EXPECT_EQ(calls[5].args, (java::JavaArgs{std::string("ad-7")}));
    EXPECT_EQ(calls[6].args, (java::JavaArgs{std::string("{\"level\":3}")}));
    EXPECT_TRUE(calls[0].args.empty());
    // The receiver exists before Java can answer, and survives scene loads.
    SceneObject* receiver = SceneObject::Find(MergeSdkCallback::CB_OBJ);
    // Ends the test here on null, since the next check dereferences the pointer.
    ASSERT_NE(receiver, nullptr);
    EXPECT_NE(receiver->GetComponent<MergeSdkCallback>(), nullptr);
    // No answer has come yet, so the six slots filled by the requests must all still be waiting.
    EXPECT_EQ(Armed(), kAllSlots);
}

// One line of the routing table. The value is what the recorder should store: the code itself for
// init, login and ad, but 1 or 0 for param, logout and pay. For example, 12 gives {"logout", 1}
// and 404106 gives {"logout", 0}.
struct RouteCase {
    int code;
    const char* slot;
    int value;
    bool clears;
};

// A failed or cancelled login leaves its callback in place, so a later login answer can still
// reach it. The other routed codes use their slot up.
TEST_F(MergeSdkBridgeTest, EveryRoutedCodeReachesItsSlotOnceAndClearsItWhereItShould) {
    const RouteCase cases[] = {
        {C::CODE_INITIAL_SUCCESS, "init", 10, true},
        {C::CODE_NET_WORK_ERROR, "init", 4041011, true},
        {C::CODE_INIT_GET_PARAM_SUCCESS, "param", 1, true},
        {C::CODE_INIT_GET_PARAM_FAILED, "param", 0, true},
        {C::CODE_LOGIN_SUCCESS, "login", 11, true},
        {C::CODE_HAS_LOGIN, "login", 4041033, true},
        {C::CODE_LOGIN_FAIL, "login", 404103, false},
        {C::CODE_LOGIN_CANCEL, "login", 4041032, false},
        {C::CODE_LOGOUT_SUCCESS, "logout", 1, true},
        {C::CODE_LOGOUT_FAIL, "logout", 0, true},
        {C::CODE_PAY_SUCCESS, "pay", 1, true},
        {C::CODE_PAY_FAIL, "pay", 0, true},
        {C::CODE_PAY_CANCEL, "pay", 0, true},
        {C::CODE_AD_CLOSE, "ad", 14, true},
        {C::CODE_AD_ERROR, "ad", 15, true},
        {C::CODE_AD_SUCCESS, "ad", 16, true},
        {C::CODE_REWARD_VIDEO_FAIL, "ad", 404110, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        hits.clear();
        // Refills the slot that the previous case may have emptied, so each case starts with all
        // six waiting.
        ArmAll();
        // For code 4041011 the message is "4041011_content", and the one hit must be {"init",
        // 4041011, "content"}.
        B::OnMergeSkdCallback(std::to_string(c.code) + "_content");
        EXPECT_EQ(hits, (std::vector<Hit>{{c.slot, c.value, "content"}}));
        std::set<std::string> expected = kAllSlots;
        if (c.clears) expected.erase(c.slot);
        EXPECT_EQ(Armed(), expected);
        // A cleared slot finds nobody the second time; an empty slot is skipped without harm.
        hits.clear();
        B::OnMergeSkdCallback(std::to_string(c.code) + "_again");
        // After code 10 the slot is empty and the second message hits nothing; after 404103 the
        // login callback is still there and is hit again.
        EXPECT_EQ(hits.size(), c.clears ? 0u : 1u);
    }
}

TEST_F(MergeSdkBridgeTest, UnroutedCodesAreOnlyLogged) {
    // Being in the code table does not make a code routed: CODE_INIT_FAIL leaves the init slot
    // waiting, while CODE_NET_WORK_ERROR empties it. 777 covers a number that the table does not
    // hold at all.
    for (int code : {C::CODE_EXIT_GAME, C::CODE_INIT_FAIL, C::CODE_NO_LOGIN, C::CODE_OTHER_ERROR, C::CODE_SHARE_FAIL, 777}) {
        SCOPED_TRACE(code);
        hits.clear();
        ArmAll();
        B::OnMergeSkdCallback(std::to_string(code) + "_c");
        EXPECT_TRUE(hits.empty());
        EXPECT_EQ(Armed(), kAllSlots);
        // The log is not cleared between cases, but each code makes a different line, so an exact
        // count of one still belongs to this case.
        EXPECT_EQ(log().CountExact("CORVO_SDK_TAG nexa code:" + std::to_string(code) + " content:c"), 1);
    }
    EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(MergeSdkBridgeTest, AnswersOfTheEdgeCases) {
    B::_initGetParamCallback = Rec3("param");
    B::OnMergeSkdCallback("17_{\"server\":\"x\"}");
    EXPECT_EQ(hits, (std::vector<Hit>{{"param", 1, "{\"server\":\"x\"}"}}));
    EXPECT_FALSE(B::_initGetParamCallback);
    // The same message again finds the slot empty, so the number of hits stays at one.
    B::OnMergeSkdCallback("17_{\"server\":\"x\"}");
    EXPECT_EQ(hits.size(), 1u);

    hits.clear();
    B::_loginCallback = Rec2("login");
    // The refusal is delivered and the callback stays, so the success that follows reaches the
    // same callback without a new Login request.
    B::OnMergeSkdCallback("404103_denied");
    EXPECT_TRUE(B::_loginCallback);
    B::OnMergeSkdCallback("11_welcome");
    EXPECT_EQ(hits, (std::vector<Hit>{{"login", 404103, "denied"}, {"login", 11, "welcome"}}));
    EXPECT_FALSE(B::_loginCallback);

    hits.clear();
    B::_showAdCallback = Rec2("ad");
    B::OnMergeSkdCallback("16_a_b");  // only the first underscore separates
    EXPECT_EQ(hits, (std::vector<Hit>{{"ad", 16, "a_b"}}));

    hits.clear();
    B::_initialCallback = Rec2("init");
    B::OnMergeSkdCallback("10_");  // empty content is still an answer
    EXPECT_EQ(hits, (std::vector<Hit>{{"init", 10, ""}}));
}

TEST_F(MergeSdkBridgeTest, MalformedMessagesAreLoggedAndDropped) {
    // Pairs a message with the exact line it must log. The part before the underscore has to be an
    // int from its first to its last character: " 10" and "12x" are refused although a lenient
    // number parser would accept both.
    struct Bad {
        const char* msg;
        const char* line;
    } cases[] = {
        {"", "OnMergeSdkCallback Msg is NULL"},
        {"no-underscore", "OnMergeSdkCallback Split Msg Failed:no-underscore"},
        {"abc_x", "OnMergeSdkCallback Split Msg Failed:abc_x"},
        {"_x", "OnMergeSdkCallback Split Msg Failed:_x"},
        {"12x_y", "OnMergeSdkCallback Split Msg Failed:12x_y"},
        {" 10_y", "OnMergeSdkCallback Split Msg Failed: 10_y"},
        {"99999999999_y", "OnMergeSdkCallback Split Msg Failed:99999999999_y"},  // no int holds it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        // With all slots filled, a message wrongly taken as an answer would show up as a hit or as
        // a missing slot.
        ArmAll();
        B::OnMergeSkdCallback(c.msg);
        EXPECT_EQ(log().CountExact(c.line), 1);
        EXPECT_EQ(Armed(), kAllSlots);
    }
    EXPECT_TRUE(hits.empty());
    // Seven messages, one error line each.
    EXPECT_EQ(log().Count(LogType::Error), 7);
}

TEST_F(MergeSdkBridgeTest, ANewRequestReplacesTheWaitingCallback) {
    B::Login(Rec2("first"));
    // A slot holds one callback, so the second request drops the first, which is then never
    // called.
    B::Login(Rec2("second"));
    B::OnMergeSkdCallback("11_ok");
    EXPECT_EQ(hits, (std::vector<Hit>{{"second", 11, "ok"}}));

    // A request made from inside the answer keeps its own callback.
    hits.clear();
    // The callback starts a new request while it is itself being called. The bridge therefore has
    // to empty the slot before the call; emptying it afterwards would wipe out the callback that
    // the new request has just stored.
    B::InitialSdk([this](int code, const std::string&) {
        hits.push_back({"retry", code, ""});
        B::InitialSdk(Rec2("init again"), Rec3("param again"));
    }, Rec3("param"));
    B::OnMergeSkdCallback("4041011_offline");
    // Holds the callback stored by the nested request, not the one that has just run.
    EXPECT_TRUE(B::_initialCallback);
    B::OnMergeSkdCallback("10_ok");
    EXPECT_EQ(hits, (std::vector<Hit>{{"retry", 4041011, ""}, {"init again", 10, "ok"}}));
}

TEST_F(MergeSdkBridgeTest, AnswersFromAJavaThreadReachTheCallbacksOnTheMainThreadInTheNextFrame) {
    // Both answers are posted from another thread as soon as initSdk is called.
    AnswerWith("initSdk", {"10_ready", "17_{\"server\":\"{}\"}"}, true);
    std::vector<bool> onMain;
    B::InitialSdk(
        [&](int code, const std::string& m) {
            hits.push_back({"init", code, m});
            onMain.push_back(Engine::IsMainThread());
        },
        [&](bool ok, const std::string& m) {
            hits.push_back({"param", ok, m});
            onMain.push_back(Engine::IsMainThread());
        });
    // The answers may not run inside the request or on the thread that posted them; they wait
    // until a frame is stepped.
    EXPECT_TRUE(hits.empty());
    StepFrames(1);
    // One frame delivers both answers, in the order in which they were posted.
    EXPECT_EQ(hits, (std::vector<Hit>{{"init", 10, "ready"}, {"param", 1, "{\"server\":\"{}\"}"}}));
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
    // Shows that the answers really came from another thread; without that, the main-thread check
    // above would prove nothing.
    EXPECT_NE(side->postingThreads().at(0), std::this_thread::get_id());
}

TEST_F(MergeSdkBridgeTest, AJavaFailureIsLoggedAndTheCallbackKeepsWaiting) {
    side->SetThrow(Activity(), "loginSdk", "java.lang.RuntimeException: channel down");
    B::Login(Rec2("login"));
    EXPECT_TRUE(log().Contains("CORVO_SDK_TAG Java call " + Activity() + ".loginSdk failed: java.lang.RuntimeException: channel down"));
    // The request stored its callback although the Java call threw, so an answer that still comes
    // would be delivered.
    EXPECT_TRUE(B::_loginCallback);

    // Takes the Java side away altogether, a second way for a call to fail. Together with the
    // exception above, this makes the two error lines counted below.
    java::JavaBridge::SetSide(nullptr);
    B::Pay(Rec3("pay"), "order");
    EXPECT_TRUE(B::_payCallback);
    EXPECT_EQ(log().Count(LogType::Error), 2);
    EXPECT_TRUE(hits.empty());
}

TEST_F(MergeSdkBridgeTest, TheReceiverWithoutABackEndCallbackLogsTheAnswer) {
    // No request is made, so the receiver exists without anybody to pass the answer to. The second
    // call must not create a second object, which the count at the end checks.
    MergeSdkCallback::InitCallback();
    MergeSdkCallback::InitCallback();
    side->PostFromOtherThread(Answer("10_early"));
    StepFrames(1);
    EXPECT_EQ(log().CountExact("MergeSdkBridge.Sdk().callback is null"), 1);
    int receivers = 0;
    // The comparison adds 1 for each object with the receiver's name.
    SceneManager::ForEachObject([&](SceneObject* o) { receivers += o->name() == MergeSdkCallback::CB_OBJ; });
    EXPECT_EQ(receivers, 1);
}

TEST_F(MergeSdkBridgeTest, AReceiverObjectThatIsAlreadyThereIsAdopted) {
    auto* existing = SceneObject::Create(MergeSdkCallback::CB_OBJ)->AddComponent<MergeSdkCallback>();
    // Asking for the instance has to find the component that is already in the scene instead of
    // making another.
    EXPECT_EQ(MergeSdkCallback::Instance(), existing);
    B::InitialSdk(Rec2("init"), Rec3("param"));
    side->PostFromOtherThread(Answer("10_ok"));
    StepFrames(1);
    EXPECT_EQ(hits, (std::vector<Hit>{{"init", 10, "ok"}}));

    // An object of that name without the receiver gets one.
    Engine::Reset();
    java::JavaBridge::SetSide(side);
    SceneObject* bare = SceneObject::Create(MergeSdkCallback::CB_OBJ);
    ASSERT_NE(MergeSdkCallback::Instance(), nullptr);
    // The new component must sit on the existing object; a second object with the same name would
    // make a lookup by name ambiguous.
    EXPECT_EQ(MergeSdkCallback::Instance()->sceneObject(), bare);
}

TEST_F(MergeSdkBridgeTest, TheTokenOfALoginAnswerNeverReachesTheLog) {
    // Holds credentials in four places: under a plain key, in JSON that is itself a string value,
    // in an object within a list, and as an object under a capitalised key.
    const std::string answer =
        R"({"uid":"p-17","token":"SECRET-T","data":"{\"session\":\"SECRET-S\",\"level\":3}",)"
        R"("list":[{"sign":"SECRET-G"}],"Password":{"v":"SECRET-P"}})";
    AnswerWith("loginSdk", {"11_" + answer}, true);
    B::InitialSdk(Rec2("init"), Rec3("param"));
    B::Login(Rec2("login"));
    StepFrames(1);
    EXPECT_EQ(hits, (std::vector<Hit>{{"login", 11, answer}}));  // the script gets it unchanged

    // This text has no underscore and the next has no number before it. Both are logged whole as
    // malformed, so the masking has to cover that path too.
    B::OnMergeSkdCallback("x{\"token\":\"SECRET-X\"}");  // malformed, logged as well
    B::OnMergeSkdCallback("abc_{\"token\":\"SECRET-Y\"}");
    for (auto& l : log().lines) EXPECT_EQ(l.message.find("SECRET"), std::string::npos) << l.message;
    // Searching for the secrets alone would also pass on an empty log. These checks show that the
    // answer was logged, that the values were replaced by ***, and that harmless fields stayed,
    // also within the escaped inner JSON.
    EXPECT_TRUE(log().Contains("\"uid\":\"p-17\""));
    EXPECT_TRUE(log().Contains("\"token\":\"***\""));
    EXPECT_TRUE(log().Contains("\\\"session\\\":\\\"***\\\""));
    EXPECT_TRUE(log().Contains("\\\"level\\\":3"));
}

TEST_F(MergeSdkBridgeTest, AnswersWithoutCredentialsAreLoggedAsTheyCame) {
    // The spaces inside the braces show that text with nothing to mask is logged as it came and
    // not written out anew. No slot is filled here, and the answer is logged all the same.
    B::OnMergeSkdCallback("12_{ \"uid\" : 5 }");
    B::OnMergeSkdCallback("16_not json at all");
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG nexa code:12 content:{ \"uid\" : 5 }"), 1);
    EXPECT_EQ(log().CountExact("CORVO_SDK_TAG nexa code:16 content:not json at all"), 1);
}

TEST(MergeSdkCodeTest, TheTableHoldsEveryCodeByItsName) {
    // Compared as a sequence, so a code that is added, removed, renumbered or moved in the table
    // fails this test.
    const std::vector<std::pair<std::string, int>> expected = {
        {"CODE_INITIAL_SUCCESS", 10},         {"CODE_LOGIN_SUCCESS", 11},      {"CODE_LOGOUT_SUCCESS", 12},
        {"CODE_PAY_SUCCESS", 13},             {"CODE_AD_CLOSE", 14},           {"CODE_AD_ERROR", 15},
        {"CODE_AD_SUCCESS", 16},              {"CODE_INIT_GET_PARAM_SUCCESS", 17}, {"CODE_INIT_GET_PARAM_FAILED", 18},
        {"CODE_EXIT_GAME", 19},               {"CODE_OTHER_ERROR", 404000},    {"CODE_INIT_FAIL", 404101},
        {"CODE_NET_WORK_ERROR", 4041011},     {"CODE_REGISTER_FAIL", 404102},  {"CODE_LOGIN_FAIL", 404103},
        {"CODE_NO_LOGIN", 4041031},           {"CODE_LOGIN_CANCEL", 4041032},  {"CODE_HAS_LOGIN", 4041033},
        {"CODE_PAY_FAIL", 404104},            {"CODE_PAY_CANCEL", 4041041},    {"CODE_VERIFY_FAIL", 404105},
        {"CODE_LOGOUT_FAIL", 404106},         {"CODE_REAL_NAME_FAIL", 404107}, {"CODE_SUBMIT_FAIL", 404108},
        {"CODE_SWITCH_ACCOUNT_FAIL", 404109}, {"CODE_REWARD_VIDEO_FAIL", 404110}, {"CODE_SHARE_FAIL", 404111},
    };
    std::vector<std::pair<std::string, int>> table;
    for (auto& e : MergeSdkCode::All) table.emplace_back(std::string(e.name), e.value);
    EXPECT_EQ(table, expected);
    EXPECT_EQ(MergeSdkCode::Find("CODE_NET_WORK_ERROR"), 4041011);
    // An unknown name gives an empty result, which callers have to tell apart from a code.
    EXPECT_FALSE(MergeSdkCode::Find("CODE_UNKNOWN"));
}

}  // namespace
