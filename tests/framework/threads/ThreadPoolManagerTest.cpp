/*
 * Checks that jobs run on pool threads under a limit, while their completions wait in a queue
 * until the main thread drains it. PoolOwner does the draining on each frame step, so tests call
 * StepFrames to let completions run. Gate holds jobs inside their slots, which makes the number
 * running at once and the order of their ends predictable. The usual sequence is to start jobs,
 * release them, call Dispose to wait for their ends, and then step a frame.
 */
#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "framework/log/LoggerHelper.h"
#include "framework/threads/ThreadPoolManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ThreadPool.h"
#include "platform/core/Time.h"
#include "tests/support/ReportCapture.h"

using GameEx::ThreadPoolManager;

namespace {

// The jobs' owner: drains the completions in its frame step, as the depth store does.
struct PoolOwner : engine::Component {
    void Update() override { ThreadPoolManager::Update(); }
};

// Jobs that hold their slot until the test lets them go, one permit per job.
class Gate {
public:
    // Counts the job in, then blocks until it can take a permit; a permit given before the job
    // arrives lets it through at once. Jobs and the releasing thread wait on the same condition
    // variable, so notify_all is needed to reach the right one.
    void Enter() {
        std::unique_lock<std::mutex> lock(m_);
        ++running_;
        ++entered_;
        maxRunning_ = std::max(maxRunning_, running_);
        cv_.notify_all();
        cv_.wait(lock, [this] { return permits_ > 0; });
        --permits_;
        --running_;
    }
    // Waits (bounded) until `n` jobs are inside at once, or all `total` have entered.
    bool WaitRunning(int n, int total) {
        // The second condition covers the tail of a burst: with 100 jobs and 91 gone, at most 9
        // are left inside, so a wait for 10 can end only because all 100 have entered.
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(20), [&] { return running_ >= n || entered_ >= total; });
    }
    void Release(int n = 1) {
        std::lock_guard<std::mutex> lock(m_);
        permits_ += n;
        cv_.notify_all();
    }
    int maxRunning() {
        std::lock_guard<std::mutex> lock(m_);
        return maxRunning_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int running_ = 0, entered_ = 0, maxRunning_ = 0, permits_ = 0;
};

class ThreadPoolManagerTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        engine::SceneObject::Create("Owner")->AddComponent<PoolOwner>();
    }
    // Waits (bounded, never for a set time) until at most n jobs are still running.
    static bool WaitUntilRunningAtMost(int n) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ThreadPoolManager::numThreads.load() > n)
            if (std::chrono::steady_clock::now() > deadline) return false;
            else std::this_thread::yield();
        return true;
    }
};

TEST_F(ThreadPoolManagerTest, BurstOfHundredNeverRunsMoreThanTenAndEveryCompletionRunsOnceOnTheMainThread) {
    constexpr int kJobs = 100;
    Gate gate;
    // InvokeAsync blocks its caller while ten jobs run, so the permits have to come from another
    // thread. Waiting for ten before a release also makes sure the limit is reached, not merely
    // kept.
    std::thread releaser([&] {
        for (int i = 0; i < kJobs; ++i) {
            if (!gate.WaitRunning(10, kJobs)) break;
            gate.Release();
        }
        gate.Release(kJobs);  // never leave a job waiting, whatever happened
    });
    std::vector<int> completions(kJobs, 0);
    std::vector<long long> completionFrames;
    bool allOnMain = true;
    for (int i = 0; i < kJobs; ++i) {
        ThreadPoolManager::InvokeAsync([&gate](std::any&) { gate.Enter(); },
                                       [&](std::any& data) {
                                           ++completions[std::any_cast<int>(data)];
                                           completionFrames.push_back(engine::Time::frameCount);
                                           allOnMain = allOnMain && engine::Engine::IsMainThread();
                                       },
                                       std::any(i));
    }
    releaser.join();
    ThreadPoolManager::Dispose();  // every job has ended and queued its completion
    EXPECT_EQ(gate.maxRunning(), 10);
    EXPECT_EQ(ThreadPoolManager::numThreads.load(), 0);
    // Dispose waits for the jobs but runs no completion; that is left to the owner's next frame
    // step.
    EXPECT_TRUE(completionFrames.empty());

    long long frame = engine::Time::frameCount;
    StepFrames(1);
    EXPECT_EQ(completions, std::vector<int>(kJobs, 1));
    EXPECT_TRUE(allOnMain);
    // Each completion saw the frame number read before the step, so a single step drained all 100.
    EXPECT_EQ(completionFrames, std::vector<long long>(kJobs, frame));
    StepFrames(1);
    EXPECT_EQ(completions, std::vector<int>(kJobs, 1));
}

TEST_F(ThreadPoolManagerTest, CompletionsRunInTheOrderTheirJobsFinished) {
    Gate gates[3];
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        ThreadPoolManager::InvokeAsync([&gates, i] { gates[i].Enter(); }, [&order, i] { order.push_back(i); });
    int running = 3;
    // The jobs start as 0, 1, 2 but end as 2, 0, 1, so a queue kept in start order would fail. The
    // wait after each release lets that job queue its completion before the next one is let go.
    for (int i : {2, 0, 1}) {
        gates[i].Release();
        ASSERT_TRUE(WaitUntilRunningAtMost(--running));  // its completion is queued by now
    }
    EXPECT_TRUE(order.empty());
    StepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
}

TEST_F(ThreadPoolManagerTest, AThrowingJobIsReportedQueuesNothingAndThePoolGoesOn) {
    LoggerHelper::Instance();
    int completed = 0;
    ThreadPoolManager::InvokeAsync([] { throw std::runtime_error("disk full"); }, [&] { ++completed; });
    ASSERT_TRUE(WaitUntilRunningAtMost(0));
    ThreadPoolManager::InvokeAsync([] {}, [&] { completed += 10; });
    ThreadPoolManager::Dispose();
    EXPECT_EQ(ThreadPoolManager::numThreads.load(), 0);
    StepFrames(1);
    // The failed job's completion would add 1, so 11 would mean that it had run as well.
    EXPECT_EQ(completed, 10);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_TRUE(reports()[0].onMainThread);
    EXPECT_EQ(reportMessages()[0], "ThreadPoolManager job failed: disk full");
}

TEST_F(ThreadPoolManagerTest, NullCompletionQueuesNothingAndFreesItsSlot) {
    std::atomic<bool> ran{false};
    ThreadPoolManager::InvokeAsync([&] { ran = true; }, nullptr);
    ThreadPoolManager::Dispose();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ThreadPoolManager::numThreads.load(), 0);
    StepFrames(1);
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(ThreadPoolManagerTest, ACompletionThatStartsAJobWhileTheLimitIsReachedDoesNotDeadlock) {
    Gate gate;
    int chained = 0;
    ThreadPoolManager::InvokeAsync([] {}, [&] {
        // Runs on the main thread while ten jobs hold every slot; returns once one of them ends.
        ThreadPoolManager::InvokeAsync([] {}, [&] { ++chained; });
    });
    // The first completion must be queued before the gated jobs take the slots, so that the frame
    // step finds it.
    ASSERT_TRUE(WaitUntilRunningAtMost(0));
    for (int i = 0; i < 10; ++i) ThreadPoolManager::InvokeAsync([&gate] { gate.Enter(); }, nullptr);
    ASSERT_TRUE(gate.WaitRunning(10, 10));
    // The main thread may be blocked inside the completion during the step, so it cannot be the
    // one to free the slots.
    std::thread releaser([&] { gate.Release(10); });
    StepFrames(1);
    releaser.join();
    ThreadPoolManager::Dispose();
    // The chained job may end after the first step has drained the queue. Dispose waits for it,
    // and this second step runs its completion.
    StepFrames(1);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(gate.maxRunning(), 10);
}

TEST_F(ThreadPoolManagerTest, LimitBelowOneMeansOneJobAtATime) {
    // Limits of 0 and -3 both become 1, since a limit under one would leave no slot for a job to
    // start in.
    ThreadPoolManager::InitThreadPool(0, -3);
    EXPECT_EQ(ThreadPoolManager::workMax, 1);
    EXPECT_EQ(ThreadPoolManager::ioMax, 1);
    Gate gate;
    std::thread releaser([&] {
        for (int i = 0; i < 5; ++i) {
            if (!gate.WaitRunning(1, 5)) break;
            gate.Release();
        }
        gate.Release(5);
    });
    for (int i = 0; i < 5; ++i) ThreadPoolManager::InvokeAsync([&gate] { gate.Enter(); }, nullptr);
    releaser.join();
    ThreadPoolManager::Dispose();
    EXPECT_EQ(gate.maxRunning(), 1);
}

TEST_F(ThreadPoolManagerTest, AFailingCompletionIsReportedAndTheOthersStillRun) {
    LoggerHelper::Instance();
    std::vector<int> ran;
    ThreadPoolManager::InitThreadPool(1, 1);  // one at a time: completions queue in start order
    ThreadPoolManager::InvokeAsync([] {}, [] { throw std::logic_error("bad state"); });
    ThreadPoolManager::InvokeAsync([] {}, [&] { ran.push_back(1); });
    ThreadPoolManager::Dispose();
    StepFrames(1);
    // The failing completion is first in the queue, so the 1 shows that draining went on past the
    // exception.
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(reportMessages(), std::vector<std::string>{"ThreadPoolManager completion failed: bad state"});
}

TEST_F(ThreadPoolManagerTest, ResetJoinsRunningJobsAndDropsTheirCompletions) {
    std::atomic<bool> finished{false};
    bool completed = false;
    Gate gate;
    ThreadPoolManager::InvokeAsync([&] { gate.Enter(); finished = true; }, [&] { completed = true; });
    ASSERT_TRUE(gate.WaitRunning(1, 1));
    // The job needs its permit before Reset, which joins it: a job still blocked in the gate would
    // keep Reset waiting.
    gate.Release();
    engine::Engine::Reset();
    EXPECT_TRUE(finished);
    EXPECT_EQ(ThreadPoolManager::numThreads.load(), 0);
    EXPECT_EQ(engine::ThreadPool::Shared().ThreadCount(), 0);
    // Called directly, so that the check does not depend on an owner component still being there
    // to drain the queue.
    ThreadPoolManager::Update();
    EXPECT_FALSE(completed);
}

}  // namespace
