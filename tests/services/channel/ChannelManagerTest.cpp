// The channel layer: the test channel's answers, the manager before and after Init, and the
// Java side's seven result messages reaching the one-shot callbacks through the listener.
#include "services/channel/ChannelManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/log/Logger.h"
#include "platform/core/SceneObject.h"
#include "platform/java/JavaBridge.h"
#include "services/channel/AndroidSDKListener.h"
#include "services/channel/TestChannel.h"
#include "tests/services/sdk/SdkTest.h"

using namespace GameChannel;

namespace {

// Fixture whose callbacks append a word to hits, so one comparison checks which callbacks ran, how
// often and in what order.
class ChannelManagerTest : public lktest::SdkTest {
protected:
    ChannelManager& Manager() { return *ChannelManager::instance(); }
    // What the Java side sends to the listener, as it would from a thread of its own.
    void JavaSends(const std::string& method, const std::string& text) {
        side->PostFromOtherThread({"AndroidSDKListener", method, text, true});
    }
    // Starts a download with all three action callbacks set. Before Init the manager refuses it
    // and keeps none of them.
    void ArmDownload() {
        Manager().StartDownloadGame(
            "https://apps.example/larkmoor.apk", [this] { hits.push_back("succeed"); }, [this] { hits.push_back("fail"); },
            [this](int p) { hits.push_back("progress " + std::to_string(p)); }, "larkmoor.apk");
    }
    std::vector<std::string> hits;
};

TEST_F(ChannelManagerTest, TheTestChannelIsAnInternalBuildOfLarkmoor) {
    TestChannel channel;
    EXPECT_EQ(channel.GetCompanyName(), "Brevandt");
    EXPECT_EQ(channel.GetProductName(), "Larkmoor");
    EXPECT_EQ(channel.GetBundleID(), "com.larkmoor.game");
    EXPECT_TRUE(channel.IsInternalChannel());
    EXPECT_FALSE(channel.IsGooglePlay());
    channel.Init();
    channel.DataTrackInit();
    channel.DownloadGame({"u", "n"});
    channel.InstallApk();
    channel.Login();
    channel.Logout();
    channel.Pay({"p"});
    // The test channel's operations are empty as far as Java is concerned: none of the calls above
    // may leave a record.
    EXPECT_TRUE(side->calls().empty());
}

TEST_F(ChannelManagerTest, BeforeInitTheQueriesAnswerTheirDefaultsAndTheOperationsAreRefused) {
    EXPECT_EQ(Manager().GetProductName(), "Larkmoor");
    EXPECT_TRUE(Manager().IsInternalVersion());
    EXPECT_FALSE(Manager().IsGooglePlay());

    EXPECT_FALSE(Manager().InitSDK([this] { hits.push_back("init"); }));
    ArmDownload();
    EXPECT_FALSE(Manager().InstallGame([] {}, [] {}));
    EXPECT_TRUE(log().Contains("ChannelManager.InitSDK: no channel, Init has not run"));
    EXPECT_TRUE(log().Contains("ChannelManager.StartDownloadGame: no channel, Init has not run"));
    EXPECT_TRUE(log().Contains("ChannelManager.InstallGame: no channel, Init has not run"));
    EXPECT_EQ(log().Count(engine::LogType::Error), 3);
    // A refused operation must not store its callbacks, or a later Java answer could run them for
    // an action that never started.
    EXPECT_FALSE(Manager().onInitCompleted || Manager().onActionSucceed || Manager().onActionFailed ||
                 Manager().onActionProgressValueChange);
}

TEST_F(ChannelManagerTest, InitMakesTheChannelAndTheListener) {
    Manager().Init("Test");
    EXPECT_EQ(Manager().channelName, "Test");
    ASSERT_NE(Manager().channel, nullptr);
    EXPECT_NE(dynamic_cast<TestChannel*>(Manager().channel.get()), nullptr);
    // Java messages are addressed by object name, so this name has to match the one JavaSends
    // uses.
    engine::SceneObject* listener = engine::SceneObject::Find("AndroidSDKListener");
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetComponent<AndroidSDKListener>(), AndroidSDKListener::ExistingInstance());
    EXPECT_TRUE(Manager().InitSDK([] {}));
}

TEST_F(ChannelManagerTest, ANameThatIsNoChannelTypeIsAnError) {
    // Names must match exactly: "test" differs from "Test" only in case, and a number or an empty
    // text is no substitute. The throw comes before a channel is set.
    for (const char* name : {"Google", "test", "0", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Manager().Init(name), std::invalid_argument);
        EXPECT_EQ(Manager().channel, nullptr);
    }
}

TEST_F(ChannelManagerTest, TheInitAnswerSetsTheChannelOfTheLogAndCallsBackOnce) {
    Manager().Init("Test");
    Manager().InitSDK([this] { hits.push_back("init"); });
    JavaSends("InitCallback", "ok");
    // The first answer used up the callback, so this one finds nobody waiting.
    JavaSends("InitCallback", "again");
    StepFrames(1);
    EXPECT_EQ(hits, std::vector<std::string>{"init"});
    EXPECT_EQ(Logger::platChannel, "Test");
}

struct FinishCase {
    const char* text;
    const char* outcome;
};

// The whole text must read as the number 0. Spaces around it are accepted, but "0x" is a failure
// despite its leading zero, as are empty and non-numeric texts.
TEST_F(ChannelManagerTest, ADownloadFinishesOnceWithSuccessOnlyForCodeZero) {
    Manager().Init("Test");
    const FinishCase cases[] = {{"0", "succeed"}, {" 0 ", "succeed"}, {"1", "fail"}, {"-1", "fail"},
                                {"", "fail"},     {"abc", "fail"},    {"0x", "fail"}};
    // Download and install share the success and failure slots, so both messages are held to the
    // same rules.
    for (const char* message : {"DownloadGameCallback", "InstallApkCallback"}) {
        for (const FinishCase& c : cases) {
            SCOPED_TRACE(std::string(message) + " '" + c.text + "'");
            hits.clear();
            if (std::string(message) == "DownloadGameCallback")
                ArmDownload();
            else
                Manager().InstallGame([this] { hits.push_back("succeed"); }, [this] { hits.push_back("fail"); });
            JavaSends(message, c.text);
            // Were the callbacks still set, the case "1" would end with "fail" and then "succeed".
            JavaSends(message, "0");  // one-shot: nobody is waiting any more
            StepFrames(1);
            EXPECT_EQ(hits, std::vector<std::string>{c.outcome});
            // The progress slot is emptied as well, though only a download fills it.
            EXPECT_FALSE(Manager().onActionSucceed || Manager().onActionFailed ||
                         Manager().onActionProgressValueChange);
        }
    }
}

TEST_F(ChannelManagerTest, ProgressReachesTheDownloadUntilItFinishes) {
    Manager().Init("Test");
    ArmDownload();
    JavaSends("DownloadGameProgressValueChangeCallback", "25");
    // Unreadable progress is passed on as 0 and does not end the download.
    JavaSends("DownloadGameProgressValueChangeCallback", "half");
    JavaSends("DownloadGameProgressValueChangeCallback", "100");
    JavaSends("DownloadGameCallback", "0");
    // Arrives after the finish has cleared the slots, so no "progress 5" appears in hits.
    JavaSends("DownloadGameProgressValueChangeCallback", "5");
    StepFrames(1);
    EXPECT_EQ(hits, (std::vector<std::string>{"progress 25", "progress 0", "progress 100", "succeed"}));
}

TEST_F(ChannelManagerTest, LoginLogoutAndPayAnswersAreReceivedAndDoNothing) {
    Manager().Init("Test");
    // A download is left waiting on purpose: a "0" meant for login, logout or pay must not be
    // taken for its result.
    ArmDownload();
    for (const char* message : {"LoginCallback", "LogoutCallback", "PayCallback"}) JavaSends(message, "0");
    StepFrames(1);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(log().Count(engine::LogType::Warning), 0);  // each had its receiver
    EXPECT_TRUE(Manager().onActionSucceed);
}

// The manager has to empty its slots before it runs a callback. If it did so afterwards, the
// callbacks that InstallGame stores from inside the download's callback would be wiped, and the
// install answer would reach nobody. The null callbacks show that unwanted ones may be left out.
TEST_F(ChannelManagerTest, ANewActionInsideACallbackKeepsItsOwnCallbacks) {
    Manager().Init("Test");
    Manager().StartDownloadGame(
        "u", [this] { Manager().InstallGame([this] { hits.push_back("installed"); }, nullptr); }, nullptr, nullptr, "n");
    JavaSends("DownloadGameCallback", "0");
    JavaSends("InstallApkCallback", "0");
    // Both answers are handled in this one frame, in the order sent, so the install callback must
    // be in place as soon as the download's has returned.
    StepFrames(1);
    EXPECT_EQ(hits, std::vector<std::string>{"installed"});
}

}  // namespace
