/*
 * Checks that queued events run in order on a background thread, and what happens when that thread
 * is started, stopped or hit by an exception. Events made by Recording write into a Seen object
 * from the background thread, while the test thread blocks in WaitFor until enough have arrived.
 * These events hold a reference to the Seen, so each has to be run or dropped before the test
 * returns.
 */
#include <any>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "framework/log/LoggerHelper.h"
#include "framework/threads/ThreadManager.h"
#include "tests/support/ReportCapture.h"

using GameEx::NotiData;
using GameEx::ThreadEvent;
using GameEx::ThreadManager;

namespace {

// Collects what the events saw, and lets the test wait (bounded) for a number of them.
class Seen {
public:
    void Add(const std::string& what, std::thread::id thread) {
        std::lock_guard<std::mutex> lock(m_);
        items_.push_back(what);
        threads_.push_back(thread);
        cv_.notify_all();
    }
    // The predicate also covers events that arrived before the call. A timeout returns false, so a
    // stuck thread fails the test instead of hanging it.
    bool WaitFor(size_t n) {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(20), [&] { return items_.size() >= n; });
    }
    std::vector<std::string> items() {
        std::lock_guard<std::mutex> lock(m_);
        return items_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard<std::mutex> lock(m_);
        return threads_;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::vector<std::string> items_;
    std::vector<std::thread::id> threads_;
};

class ThreadManagerTest : public lktest::ReportTest {};

ThreadEvent Recording(Seen& seen, const std::string& key, int value) {
    return {key, [&seen](NotiData d) { seen.Add(d.evName + "=" + std::to_string(std::any_cast<int>(d.evParam)), std::this_thread::get_id()); },
            std::any(value)};
}

TEST_F(ThreadManagerTest, EventsRunInOrderOnTheBackgroundThread) {
    Seen seen;
    auto* manager = ThreadManager::Instance();
    ThreadManager::AddEvent(Recording(seen, "a", 1));  // queued before the start: waits for it
    manager->InitThreadManager();
    manager->StartThread();
    ThreadManager::AddEvent(Recording(seen, "b", 2));
    // An event without a function is passed over. It adds nothing to seen, so the wait below
    // counts three events, not four.
    ThreadManager::AddEvent({"none", nullptr, {}});
    ThreadManager::AddEvent(Recording(seen, "c", 3));
    ASSERT_TRUE(seen.WaitFor(3));
    EXPECT_EQ(seen.items(), (std::vector<std::string>{"a=1", "b=2", "c=3"}));
    for (auto id : seen.threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(ThreadManagerTest, AThrowingEventIsReportedOnTheMainThreadAndTheLoopGoesOn) {
    LoggerHelper::Instance();
    Seen seen;
    auto* manager = ThreadManager::Instance();
    manager->InitThreadManager();
    manager->StartThread();
    ThreadManager::AddEvent({"bad", [](NotiData) { throw std::runtime_error("event failed"); }, {}});
    ThreadManager::AddEvent(Recording(seen, "after", 1));
    ASSERT_TRUE(seen.WaitFor(1));
    // Events run in order, so "bad" has already thrown once "after" is seen, yet its report still
    // waits for the main thread to step a frame.
    EXPECT_TRUE(reports().empty());
    StepFrames(1);
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_TRUE(reports()[0].onMainThread);
    EXPECT_EQ(reportMessages()[0], "event failed");
}

TEST_F(ThreadManagerTest, DisposeStopsAndJoinsTheThread) {
    Seen seen;
    auto* manager = ThreadManager::Instance();
    manager->InitThreadManager();
    manager->StartThread();
    ThreadManager::AddEvent(Recording(seen, "x", 1));
    ASSERT_TRUE(seen.WaitFor(1));
    manager->Dispose();
    EXPECT_FALSE(manager->IsRunning());
    // The queue still accepts events after Dispose. Since "x" has already run, the second Dispose
    // counts just this one.
    ThreadManager::AddEvent(Recording(seen, "y", 2));
    manager->Dispose();  // nothing runs it; the stale event is dropped with a line
    EXPECT_EQ(seen.items(), std::vector<std::string>{"x=1"});
    EXPECT_TRUE(log().Contains("ThreadManager disposed with 1 events not run"));
}

TEST_F(ThreadManagerTest, ResetJoinsARunningThread) {
    auto* manager = ThreadManager::Instance();
    manager->InitThreadManager();
    manager->StartThread();
    EXPECT_TRUE(manager->IsRunning());
    engine::Engine::Reset();  // destroys the component, whose thread must not outlive it
    // Destroying a std::thread that is still joinable terminates the process, so getting here at
    // all is the check.
    SUCCEED();
}

TEST_F(ThreadManagerTest, StartWithoutInitIsReported) {
    ThreadManager::Instance()->StartThread();
    EXPECT_FALSE(ThreadManager::Instance()->IsRunning());
    EXPECT_EQ(reportMessages(), std::vector<std::string>{"ThreadManager.StartThread: InitThreadManager was not called"});
}

}  // namespace
