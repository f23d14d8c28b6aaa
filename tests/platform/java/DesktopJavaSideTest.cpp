/*
 * Runs a Java side that takes its answers from a JSON script. Each script is written to a
 * temporary file, loaded and set on the JavaBridge; calls through JavaClass and JavaActivity then
 * get the scripted results, exceptions and delayed messages. Delays are measured in frames from
 * the call to the arrival at a JavaReceiver, for calls made between frames as well as inside one.
 * The side must be set on the bridge before a call is made, and the frames must be stepped before
 * the messages can be read. Malformed scripts are loaded directly from text and must fail with an
 * error that names the mistake.
 */
#include "platform/java/DesktopJavaSide.h"

#include "platform/java/JavaActivity.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaClass.h"
#include "tests/platform/java/JavaReceiver.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::java;

namespace {

// The messages are not in frame order, and two share a count of 3, so a test can tell delivery by
// frame from delivery by script position and see how ties are settled. 9000000000 is above the
// 32-bit maximum of 2147483647: it answers a 64-bit call and fails a 32-bit one.
const char* const kScript = R"({
  "classes": {
    "com.example.Sdk": {
      "init": {
        "messages": [
          {"frames": 3, "object": "Receiver", "method": "OnJava", "text": "late"},
          {"frames": 0, "object": "Receiver", "method": "OnJava", "text": "at once"},
          {"frames": 1, "object": "Receiver", "method": "OnJava", "text": "next"},
          {"frames": 3, "object": "Receiver", "method": "OnJava", "text": "late too"}
        ]
      },
      "ready": {"result": true},
      "level": {"result": 12},
      "space": {"result": 9000000000},
      "area": {"result": "tw"},
      "bundle": {"result": {"class": "android.os.Bundle"}},
      "broken": {"throw": "java.lang.IllegalStateException: broken"}
    }
  },
  "activity": {"versionName": {"result": "1.2.3"}}
})";

class DesktopJavaSideTest : public lktest::EngineTest {
protected:
    // Goes through a file on disk, so FromFile is covered along with the parsing. The returned
    // pointer refers to the same side the bridge was given, which lets a test read
    // pendingMessages() after its calls.
    std::shared_ptr<DesktopJavaSide> Attach(const std::string& text) {
        dir.Write("sdk.json", text);
        auto side = DesktopJavaSide::FromFile((dir / "sdk.json").string());
        JavaBridge::SetSide(side);
        return side;
    }
    lktest::TempDir dir;
    JavaClass sdk{"com.example.Sdk"};
};

TEST_F(DesktopJavaSideTest, ScriptedResultsAnswerTypedCalls) {
    Attach(kScript);
    EXPECT_TRUE(sdk.CallStatic<bool>("ready"));
    EXPECT_EQ(sdk.CallStatic<std::int32_t>("level"), 12);
    EXPECT_EQ(sdk.CallStatic<std::int64_t>("space"), 9000000000);
    EXPECT_EQ(sdk.CallStatic<std::string>("area"), "tw");
    JavaObject bundle = sdk.CallStatic<JavaObject>("bundle");
    EXPECT_EQ(bundle.className, "android.os.Bundle");
    EXPECT_FALSE(bundle.isNull());
    EXPECT_EQ(JavaActivity::Call<std::string>("versionName"), "1.2.3");
    EXPECT_EQ(sdk.CallStatic<std::string>("init"), "");  // no result: the default

    // What a real Java side would throw: scripted exceptions, a result of the wrong type, unknown names.
    EXPECT_EQ(sdk.CallStaticOrDefault<std::int32_t>("T", "broken"), 0);
    EXPECT_EQ(sdk.CallStaticOrDefault<std::int32_t>("T", "space"), 0);  // too big for an int
    EXPECT_EQ(sdk.CallStaticOrDefault<bool>("T", "area"), false);
    EXPECT_EQ(sdk.CallStaticOrDefault<std::string>("T", "missing"), "");
    EXPECT_EQ(JavaClass("com.example.Other").CallStaticOrDefault<bool>("T", "ready"), false);
    EXPECT_TRUE(log().Contains("java.lang.IllegalStateException: broken"));
    EXPECT_TRUE(log().Contains("java.lang.NoSuchMethodError: com.example.Sdk.missing"));
    EXPECT_TRUE(log().Contains("java.lang.ClassNotFoundException: com.example.Other"));
    // One error for each CallStaticOrDefault above: the scripted throw, the number out of range,
    // text asked for as bool, the missing method and the unknown class. The "init" call, which
    // merely has no result, adds none.
    EXPECT_EQ(log().Count(LogType::Error), 5);
}

TEST_F(DesktopJavaSideTest, MessagesArriveTheScriptedNumberOfFramesAfterTheCall) {
    auto* receiver = lktest::JavaReceiver::Create("Receiver", "OnJava");
    auto side = Attach(kScript);
    // Moves the frame counter on first, so the offsets below are measured from the call and not
    // from the start of the engine.
    StepFrames(2);
    const long long callFrame = Time::frameCount;  // the frame about to run
    sdk.CallStatic("init");
    // Three of the four: the message with a count of 0 left the side during the call, while those
    // with 1, 3 and 3 are still waiting in it.
    EXPECT_EQ(side->pendingMessages(), 3u);

    StepFrames(5);
    std::vector<std::pair<std::string, long long>> got;
    for (auto& m : receiver->received) {
        got.emplace_back(m.text, m.frame - callFrame);
        EXPECT_TRUE(m.onMainThread);
    }
    // For a call between frames the offset equals the scripted count, as frameCount already names
    // the frame about to run. The two messages with a count of 3 keep their order from the script.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, long long>>{
                       {"at once", 0}, {"next", 1}, {"late", 3}, {"late too", 3}}));
    EXPECT_EQ(side->pendingMessages(), 0u);
}

TEST_F(DesktopJavaSideTest, ACallInsideAFrameCountsFromThatFrame) {
    auto* receiver = lktest::JavaReceiver::Create("Receiver", "OnJava");
    Attach(kScript);
    long long callFrame = -1;
    struct Caller : Component {
        std::function<void()> fn;
        void Update() override {
            // The exchange empties fn before the function runs, so the Java call is made in a
            // single Update even though six frames are stepped.
            if (fn) std::exchange(fn, nullptr)();
        }
    };
    auto* caller = SceneObject::Create("Caller")->AddComponent<Caller>();
    caller->fn = [&] {
        callFrame = Time::frameCount;
        sdk.CallStatic("init");
    };
    StepFrames(6);
    ASSERT_EQ(receiver->received.size(), 4u);
    EXPECT_EQ(receiver->received[0].frame, callFrame + 1);  // "at once": queued now, delivered next frame
    // "next" has a count of 1 and lands in the same frame as "at once" with 0: for a call made
    // inside a frame, the following frame is the earliest possible delivery.
    EXPECT_EQ(receiver->received[1].frame, callFrame + 1);
    EXPECT_EQ(receiver->received[2].frame, callFrame + 3);
}

TEST_F(DesktopJavaSideTest, ADetachedSidePostsNothingMore) {
    auto* receiver = lktest::JavaReceiver::Create("Receiver", "OnJava");
    Attach(kScript);
    sdk.CallStatic("init");
    StepFrames(1);  // "next" is handed to the engine at the end of this frame
    JavaBridge::SetSide(nullptr);
    StepFrames(5);
    // "at once" and "next" arrive, because both had left the side before it was detached. The two
    // messages with a count of 3 were still held by the side, and stepping past their frame does
    // not bring them.
    ASSERT_EQ(receiver->received.size(), 2u);
    EXPECT_EQ(receiver->received[1].text, "next");
}

TEST_F(DesktopJavaSideTest, BadScriptsAreRefusedWithWhatIsWrong) {
    // Pairs a faulty script with a piece of text that the error must contain, so a script refused
    // for some other reason still fails the test.
    struct Bad {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{not json", "not JSON"},
        {"[]", "top level"},
        {R"({"clases": {}})", "unknown member \"clases\""},
        {R"({"classes": {"C": {"m": {"reslt": 1}}}})", "unknown member \"reslt\""},
        {R"({"classes": {"C": {"m": {"messages": [{"frames": -1, "object": "o", "method": "m"}]}}}})", "\"frames\""},
        {R"({"classes": {"C": {"m": {"messages": [{"frames": 1.5, "object": "o", "method": "m"}]}}}})", "\"frames\""},
        {R"({"classes": {"C": {"m": {"messages": [{"method": "m"}]}}}})", "\"object\" is missing"},
        {R"({"classes": {"C": {"m": {"messages": [{"object": "o", "method": "m", "text": 5}]}}}})", "\"text\" must be text"},
        {R"({"classes": {"C": {"m": {"throw": 1}}}})", "\"throw\" must be text"},
        {R"({"classes": {"C": []}})", "object of methods"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The second argument is the name the script goes by in errors, which is why the
            // message is searched for "desktop Java script case".
            DesktopJavaSide::FromText(c.text, "case");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("desktop Java script case"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
    // A file that can't be read is reported with the same exception type as a faulty script.
    EXPECT_THROW(DesktopJavaSide::FromFile((dir / "absent.json").string()), std::runtime_error);
}

}  // namespace
