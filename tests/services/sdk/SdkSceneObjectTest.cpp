#include "services/sdk/SdkSceneObject.h"

#include <stdexcept>
#include <thread>

#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "tests/services/sdk/SdkTest.h"

using namespace engine;
using Sdk::CorvoQv::SdkSceneObject;

namespace {

class SdkSceneObjectTest : public lktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        sdk = SdkSceneObject::Instance();
        sdk->OnInit();
        StepFrames(1);  // started
    }
    void PressBack() {
        Input::PressKey(KeyCode::Escape);
        StepFrames(1);
    }
    int ExitCalls() const {
        int n = 0;
        for (auto& m : JavaMethods()) n += m == "exitSdk";
        return n;
    }
    SdkSceneObject* sdk = nullptr;
};

struct BackKeyCase {
    bool android;
    bool gameStarted;
    bool handlerBound;
    int handlerCalls;
    int exitCalls;
};

TEST_F(SdkSceneObjectTest, TheBackKeyReachesLuaThenTheSdkExitOnlyOnAndroidAfterTheGameStarted) {
    const BackKeyCase cases[] = {
        {false, true, true, 0, 0},  // not a phone
        {true, false, true, 0, 0},  // before the game has started
        {true, true, true, 1, 1},
        {true, true, false, 0, 1},  // the exit is asked even without a Lua handler
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.android << c.gameStarted << c.handlerBound);
        side = std::make_shared<java::TestJavaSide>();
        java::JavaBridge::SetSide(side);
        Application::platform = c.android ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer;
        sdk->isLuaGameStarted = [&] { return c.gameStarted; };
        int handlerCalls = 0, exitsBeforeHandler = -1;
        sdk->onAndroidExitGame = nullptr;
        if (c.handlerBound)
            sdk->onAndroidExitGame = [&] {
                ++handlerCalls;
                exitsBeforeHandler = ExitCalls();
            };
        PressBack();
        StepFrames(2);  // a press counts once
        EXPECT_EQ(handlerCalls, c.handlerCalls);
        EXPECT_EQ(ExitCalls(), c.exitCalls);
        if (c.handlerCalls) {
            EXPECT_EQ(exitsBeforeHandler, 0);  // Lua first
        }
    }
}

TEST_F(SdkSceneObjectTest, WithoutTheLuaHostTheBackKeyDoesNothing) {
    Application::platform = RuntimePlatform::Android;
    PressBack();
    EXPECT_EQ(ExitCalls(), 0);
    sdk->AndroidExitGame();  // unbound: neutral
}

TEST_F(SdkSceneObjectTest, AFailingLuaHandlerStillLetsThePlayerLeave) {
    Application::platform = RuntimePlatform::Android;
    sdk->isLuaGameStarted = [] { return true; };
    sdk->onAndroidExitGame = [] { throw std::runtime_error("script error"); };
    PressBack();
    EXPECT_EQ(ExitCalls(), 1);
    EXPECT_EQ(log().Count(LogType::Exception), 1);
}

TEST_F(SdkSceneObjectTest, ADelayedErrorIsReportedFiveSecondsOfEngineTimeLater) {
    sdk->DelayCallFunc("Socket error: ", "connection reset");
    StepFrames(19, 0.25f);
    EXPECT_EQ(reportMessages().size(), 0u);
    StepFrames(1, 0.25f);
    EXPECT_EQ(ReportCount("Socket error: connection reset"), 1);
    StepFrames(40, 0.25f);
    EXPECT_EQ(reportMessages().size(), 1u);
}

TEST_F(SdkSceneObjectTest, AReportFromAWorkerThreadIsDelayedOnTheMainThread) {
    std::thread worker([this] {
        sdk->DelayCallFunc("from worker: ", "a");
        SdkSceneObject::QueueDelayCall("from worker: ", "b");
    });
    worker.join();
    // Queued only: the delay starts in the next frame's update, on the main thread.
    StepFrames(20, 0.25f);
    EXPECT_EQ(reportMessages().size(), 0u);
    StepFrames(1, 0.25f);
    EXPECT_EQ(ReportCount("from worker: a"), 1);
    EXPECT_EQ(ReportCount("from worker: b"), 1);
}

TEST_F(SdkSceneObjectTest, TheDelayFollowsScaledGameTime) {
    Time::timeScale = 0.5f;
    sdk->DelayCallFunc("t", "c");
    StepFrames(39, 0.25f);
    EXPECT_EQ(reportMessages().size(), 0u);
    StepFrames(1, 0.25f);
    EXPECT_EQ(ReportCount("tc"), 1);
}

}  // namespace
