#pragma once
// Runs short jobs on the platform's worker pool, at most `workMax` at a time, and hands each
// finished job's completion back to the main thread, where the jobs' owner drains them once per
// frame with Update(). Jobs compute or write data; completions touch the scene and Lua.
#include <any>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace GameEx {

struct AsyncActionPara {
    std::function<void()> subThreadAction;
    std::function<void()> mainThreadAction;
};

// Both callbacks see the same `evParams`: what the job stores in it, its completion reads.
struct AsyncActionOnePara {
    std::function<void(std::any&)> subThreadAction;
    std::function<void(std::any&)> mainThreadAction;
    std::any evParams;
};

struct AsyncMainActionOnePara {
    std::function<void(std::any&)> mainThreadAction;
    std::any evParams;
};

class ThreadPoolManager {
public:
    // Limits below 1 mean 1.
    static void InitThreadPool(int work, int io);
    static void InitThreadPool();

    // Blocks the caller while `workMax` jobs run. A null main callback queues no completion.
    static void InvokeAsync(std::function<void()> subCallback, std::function<void()> mainCallback);
    static void InvokeAsync(std::function<void(std::any&)> subCallback, std::function<void(std::any&)> mainCallback,
                            std::any data);

    // Main thread: runs the completions queued so far, in the order their jobs finished.
    static void Update();

    // Waits until every started job has ended and joins the worker threads; their completions
    // stay queued for the next Update.
    static void Dispose();

    static inline int workMax = 10;
    static inline int ioMax = 10;
    static inline std::atomic<int> numThreads{0};

private:
    static void StartJob(std::function<void()> run);
    static void JobEnded();
    static void DrainNoArgs();
    static void DrainOneArg();
    static void RegisterReset();
    static void ResetState();

    // Each queue has its own lock, held only to enqueue or to take the queued entries.
    static inline std::mutex m_lockQueue;
    static inline std::mutex m_lockOneQueue;
    static inline std::deque<std::function<void()>> mMainActionQueue;
    static inline std::deque<AsyncMainActionOnePara> mMainActionOneQueue;

    // Wakes a caller that waits for a free slot.
    static inline std::mutex m_lockSlots;
    static inline std::condition_variable m_slotFreed;
};

}  // namespace GameEx
