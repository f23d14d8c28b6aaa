/*
 * Drives the JavaBridge against a TestJavaSide, which records calls, answers with programmed
 * results or exceptions, and posts messages from the calling thread or another one. JavaClass
 * calls name their class, while JavaActivity calls go to the class name the bridge keeps as a
 * setting; both end at the same side. A Java failure surfaces as a JavaException from the plain
 * calls, and as a logged error plus a default value from the OrDefault ones. Messages are queued
 * and reach their receivers on the main thread once a frame is stepped. The side and the activity
 * class name are shared state of the bridge, and Engine::Reset puts both back.
 */
#include "platform/java/JavaBridge.h"

#include <thread>

#include "platform/java/JavaActivity.h"
#include "platform/java/JavaClass.h"
#include "platform/java/TestJavaSide.h"
#include "tests/platform/java/JavaReceiver.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace engine::java;

namespace {

const char* const kCls = "com.example.Bridge";

class JavaBridgeTest : public lktest::EngineTest {
protected:
    // A new side for each test, so recorded calls and programmed results don't carry over from one
    // to the next.
    void SetUp() override {
        EngineTest::SetUp();
        side = std::make_shared<TestJavaSide>();
        JavaBridge::SetSide(side);
    }
    std::shared_ptr<TestJavaSide> side;
    JavaClass cls{kCls};
};

TEST_F(JavaBridgeTest, TestSideRecordsEveryCallInOrderWithTypedArguments) {
    // The second argument, 2 to the power 40, needs more than 32 bits, so the recorded list shows
    // that a 64-bit argument keeps its own type next to the plain int 7.
    cls.CallStatic("first", 7, std::int64_t{1} << 40, "text", true);
    JavaActivity::Call<std::string>("second");
    cls.CallStatic<bool>("third");

    // A static call is recorded as class.method and an activity call as class#method, which keeps
    // the two kinds apart even for the same class.
    EXPECT_EQ(side->callNames(),
              (std::vector<std::string>{"com.example.Bridge.first", std::string(JavaBridge::kDefaultActivityClass) + "#second",
                                        "com.example.Bridge.third"}));
    auto calls = side->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, (JavaArgs{std::int32_t{7}, std::int64_t{1} << 40, std::string("text"), true}));
    // CallStatic without a type argument asks for no result, and the side sees that as Void.
    EXPECT_EQ(calls[0].resultType, JavaType::Void);
    EXPECT_EQ(calls[1].kind, JavaCallKind::Activity);
    EXPECT_EQ(calls[1].resultType, JavaType::String);
    EXPECT_EQ(calls[2].resultType, JavaType::Bool);
}

TEST_F(JavaBridgeTest, ProgrammedResultsComeBackTyped) {
    side->SetResult(kCls, "flag", true);
    side->SetResult(kCls, "count", std::int32_t{42});
    side->SetResult(kCls, "space", std::int64_t{9000000000});
    side->SetResult(kCls, "name", std::string("nexa"));
    side->SetResult(kCls, "make", JavaObject{"android.os.Bundle", 5});
    // Activity results are programmed under the activity's class name, in the same way as those of
    // a static class.
    side->SetResult(JavaBridge::kDefaultActivityClass, "mode", std::int32_t{3});

    EXPECT_TRUE(cls.CallStatic<bool>("flag"));
    EXPECT_EQ(cls.CallStatic<std::int32_t>("count"), 42);
    EXPECT_EQ(cls.CallStatic<std::int64_t>("space"), 9000000000);
    EXPECT_EQ(cls.CallStatic<std::int64_t>("count"), 42);  // an int widens to a long
    EXPECT_EQ(cls.CallStatic<std::string>("name"), "nexa");
    EXPECT_EQ(cls.CallStatic<JavaObject>("make"), (JavaObject{"android.os.Bundle", 5}));
    EXPECT_EQ(JavaActivity::Call<std::int32_t>("mode"), 3);
    // Not programmed: the type's default.
    EXPECT_EQ(cls.CallStatic<std::string>("unknown"), "");
}

TEST_F(JavaBridgeTest, AJavaFailureIsCaughtLoggedAndAnswersTheDefault) {
    side->SetThrow(kCls, "boom", "java.lang.IllegalStateException: not ready");
    side->SetThrow(JavaBridge::kDefaultActivityClass, "boom", "java.lang.RuntimeException: gone");
    side->SetResult(kCls, "wrong", std::string("text"));

    // The plain form lets the exception through to the caller and logs nothing, so it does not
    // count towards the totals below.
    EXPECT_THROW(cls.CallStatic<int>("boom"), JavaException);
    EXPECT_EQ(cls.CallStaticOrDefault<std::int32_t>("TAG", "boom"), 0);
    EXPECT_FALSE(cls.CallStaticOrDefault<bool>("TAG", "boom"));
    EXPECT_EQ(cls.CallStaticOrDefault<std::int64_t>("TAG", "boom"), 0);
    EXPECT_EQ(cls.CallStaticOrDefault<std::string>("TAG", "boom"), "");
    EXPECT_TRUE(cls.CallStaticOrDefault<JavaObject>("TAG", "boom").isNull());
    // The void form has no default to return, but it still swallows the exception and logs it.
    cls.CallStaticOrDefault<void>("TAG", "boom");
    EXPECT_EQ(JavaActivity::CallOrDefault<std::int32_t>("TAG", "boom"), 0);
    // A result of another type than asked is a Java failure too.
    EXPECT_EQ(cls.CallStaticOrDefault<std::int32_t>("TAG", "wrong"), 0);

    // Six "boom" calls on the class, one on the activity and one result of the wrong type make 8.
    EXPECT_EQ(log().Count(LogType::Error), 8);
    EXPECT_EQ(log().CountExact("TAG Java call com.example.Bridge.boom failed: java.lang.IllegalStateException: not ready"),
              6);
    EXPECT_TRUE(log().Contains("#boom failed: java.lang.RuntimeException: gone"));
    EXPECT_TRUE(log().Contains("ClassCastException"));
}

TEST_F(JavaBridgeTest, WithoutASideEveryCallFailsCleanly) {
    JavaBridge::SetSide(nullptr);
    try {
        cls.CallStatic<bool>("any");
        FAIL() << "expected a Java failure";
    } catch (const JavaException& e) {
        // The error names the class and method that were asked for, so a call made too early can
        // be traced.
        EXPECT_NE(std::string(e.what()).find("com.example.Bridge.any"), std::string::npos);
    }
    EXPECT_THROW(JavaActivity::Call("any"), JavaException);
    EXPECT_EQ(cls.CallStaticOrDefault<std::string>("TAG", "any"), "");
    EXPECT_EQ(JavaActivity::CallOrDefault<std::int64_t>("TAG", "any"), 0);
    // Two, for the two OrDefault calls: the pair that threw left the reporting to the caller.
    EXPECT_EQ(log().Count(LogType::Error), 2);
    EXPECT_TRUE(log().Contains("no Java side attached"));
}

TEST_F(JavaBridgeTest, AReplyFromAnotherThreadIsDeliveredOnTheMainThreadInTheNextFrame) {
    auto* receiver = lktest::JavaReceiver::Create("Receiver", "OnJava");
    // The last field of a reply chooses the thread that posts it: true for another thread, false
    // for the calling one. The thread ids checked at the end confirm both cases.
    side->SetReplies(kCls, "ask", {{"Receiver", "OnJava", "from a worker", true}, {"Receiver", "OnJava", "second", false}});
    StepFrames(1);
    const long long callFrame = Time::frameCount;
    cls.CallStatic("ask");
    EXPECT_TRUE(receiver->received.empty());  // queued, not delivered inside the call

    StepFrames(1);
    ASSERT_EQ(receiver->received.size(), 2u);
    // Delivery follows the order of the replies, even though the first was posted by another
    // thread and the second by this one.
    EXPECT_EQ(receiver->received[0].text, "from a worker");
    EXPECT_EQ(receiver->received[1].text, "second");
    for (auto& m : receiver->received) {
        EXPECT_EQ(m.frame, callFrame);  // the call ran between frames: the next frame is callFrame
        EXPECT_TRUE(m.onMainThread);
    }
    auto threads = side->postingThreads();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], std::this_thread::get_id());
}

TEST_F(JavaBridgeTest, PostFromOtherThreadReachesTheNamedObjectAndMethodOnly) {
    auto* receiver = lktest::JavaReceiver::Create("Receiver", "OnJava");
    // Three posts that differ in one part each: a known object and method, a known object with a
    // method it didn't register, and an object name that doesn't exist. The first gets through,
    // and the others end as warnings, not errors.
    side->PostFromOtherThread({"Receiver", "OnJava", "hello"});
    side->PostFromOtherThread({"Receiver", "OtherMethod", "ignored"});
    side->PostFromOtherThread({"Nobody", "OnJava", "lost"});
    StepFrames(1);
    ASSERT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(receiver->received[0].text, "hello");
    EXPECT_TRUE(receiver->received[0].onMainThread);
    EXPECT_EQ(log().Count(LogType::Warning), 2);  // no receiver for the other two
}

TEST_F(JavaBridgeTest, TheActivityClassIsASettingAndTheResetRestoresIt) {
    JavaBridge::SetActivityClassName("org.example.HostActivity");
    JavaActivity::Call("hello");
    // The new name applies to the very next call, with the side left in place.
    EXPECT_EQ(side->callNames(), (std::vector<std::string>{"org.example.HostActivity#hello"}));

    Engine::Reset();
    EXPECT_EQ(JavaBridge::ActivityClassName(), JavaBridge::kDefaultActivityClass);
    // Reset also detaches the side. The fixture's own pointer still holds the TestJavaSide, so
    // what ends here is the bridge's use of it.
    EXPECT_EQ(JavaBridge::Side(), nullptr);
}

}  // namespace
