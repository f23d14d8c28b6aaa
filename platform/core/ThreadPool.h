#pragma once
// The platform's worker-thread pool: jobs run on reused threads, at most `maxThreads` of them.
// Threads are created on demand and live until Shutdown, which finishes the queued jobs and
// joins every thread; the pool can be used again after it.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(int maxThreads = 10);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Below 1 means 1. Threads already running above a lowered maximum end when they go idle.
    void SetMaxThreads(int n);
    int MaxThreads() const;
    int ThreadCount() const;

    // Runs `job` on a worker thread. An exception escaping the job is logged to the engine log
    // as an exception; it never ends the worker.
    void Queue(std::function<void()> job);

    // Starts threads now, up to `count` (and the maximum), so that a burst of jobs later does
    // not pay for starting them on the caller's thread.
    void StartThreads(int count);

    // Runs the queued jobs to their end and joins every thread. Main thread; never from a job.
    void Shutdown();

    // The process-wide pool.
    static ThreadPool& Shared();

private:
    void WorkerLoop();
    void RunJob(std::function<void()>& job);
    bool ShouldRetire() const;  // under mutex_

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int maxThreads_;
    int live_ = 0;  // threads that have not retired
    int idle_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
