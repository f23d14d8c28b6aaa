/*
 * Checks how log lines from worker threads reach the report hook. A worker only queues its lines;
 * LoggerHelper, a component on the main thread, replays them in its next frame. The helper also
 * listens to the engine's log, so errors written there are reported too. The tests join the worker
 * before looking at the results, which keeps the order of events fixed.
 */
#include <atomic>
#include <thread>

#include "framework/log/Logger.h"
#include "framework/log/LoggerHelper.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "tests/support/ReportCapture.h"

namespace {

using Messages = std::vector<std::string>;

class LoggerHelperTest : public lktest::ReportTest {};

TEST_F(LoggerHelperTest, WorkerLinesAreDeliveredOnTheMainThreadInTheNextFrame) {
    LoggerHelper::Instance();
    std::thread worker([] {
        Logger::LogErrorToMainThread("worker failed: ", "disk");
        Logger::LogToMainThread("worker says {0}", "hi");
    });
    worker.join();
    // The worker has finished, so empty lists show that its lines are queued and not delivered
    // from its own thread.
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(log().lines.empty());

    StepFrames(1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_TRUE(reports()[0].onMainThread);
    EXPECT_EQ(reportMessages(), Messages{"worker failed: disk"});
    EXPECT_EQ(log().CountExact("worker says hi"), 1);
}

TEST_F(LoggerHelperTest, WorkerErrorLinesPassAtEveryDebugLevel) {
    LoggerHelper::Instance();
    Pellnet::Dbg::debugLevel = Pellnet::DEBUGLEVEL::NOLOG;
    std::thread worker([] { Logger::LogErrorToMainThread("late"); });
    worker.join();
    StepFrames(1);
    EXPECT_EQ(reportMessages(), Messages{"late"});
}

TEST_F(LoggerHelperTest, EngineErrorOnAWorkerIsReportedFromTheMainThread) {
    LoggerHelper::Instance();
    std::thread worker([] { engine::Debug::LogError("socket closed"); });
    worker.join();
    EXPECT_TRUE(reports().empty());
    StepFrames(1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_TRUE(reports()[0].onMainThread);
    // Engine errors are reported as message, a space, a line break and the stack trace, which is
    // empty here.
    EXPECT_EQ(reportMessages(), Messages{"socket closed \n"});
}

// Queueing and replaying overlap here: the main thread steps frames while the worker is still
// adding lines.
TEST_F(LoggerHelperTest, LinesQueuedDuringReplaysAreAllReplayedInOrder) {
    LoggerHelper::Instance();
    constexpr int kLines = 2000;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < kLines; ++i) Logger::LogErrorToMainThread(std::to_string(i));
        done = true;
    });
    // The frame limit keeps this loop finite even if the flag is never seen.
    for (int frames = 0; !done && frames < 10'000'000; ++frames) engine::Engine::Step(1.0f / 60.0f);
    worker.join();
    // Picks up lines queued after the last replay in the loop.
    StepFrames(1);
    auto messages = reportMessages();
    ASSERT_EQ(messages.size(), static_cast<size_t>(kLines));
    for (int i = 0; i < kLines; ++i) ASSERT_EQ(messages[i], std::to_string(i));
}

TEST_F(LoggerHelperTest, LinesQueuedBeforeTheHelperExistsWaitForIt) {
    Logger::LogErrorToMainThread("early");
    // The queue exists without a helper, so this frame must keep the line and not lose it.
    StepFrames(1);
    EXPECT_TRUE(reports().empty());
    LoggerHelper::Instance();
    StepFrames(1);
    EXPECT_EQ(reportMessages(), Messages{"early"});
}

TEST_F(LoggerHelperTest, DisposeDropsPendingLinesAndDestroyStopsListening) {
    auto* helper = LoggerHelper::Instance();
    Logger::LogErrorToMainThread("pending");
    helper->DestroySelf();
    StepFrames(1);
    engine::Debug::LogError("after");
    EXPECT_TRUE(reports().empty());
}

TEST_F(LoggerHelperTest, ASecondHelperDoesNotReportEngineErrorsTwice) {
    LoggerHelper::Instance();
    // AddComponent goes around Instance, so two helpers now listen to the same engine log.
    auto* second = engine::SceneObject::Create("AnotherLoggerHelper")->AddComponent<LoggerHelper>();
    engine::Debug::LogError("once");
    EXPECT_EQ(reportMessages(), Messages{"once \n"});

    // Either going leaves the other listening, still once.
    second->DestroySelf();
    StepFrames(1);
    engine::Debug::LogError("still once");
    EXPECT_EQ(reportMessages(), (Messages{"once \n", "still once \n"}));
    // Instance must still give the first helper; were a new one made here, the first would go on
    // listening and report a third message.
    LoggerHelper::Instance()->DestroySelf();
    StepFrames(1);
    engine::Debug::LogError("nobody listens");
    EXPECT_EQ(reportMessages().size(), 2u);
}

}  // namespace
