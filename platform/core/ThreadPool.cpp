#include "platform/core/ThreadPool.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace engine {

ThreadPool::ThreadPool(int maxThreads) : maxThreads_(std::max(1, maxThreads)) {}

ThreadPool::~ThreadPool() { Shutdown(); }

void ThreadPool::SetMaxThreads(int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    maxThreads_ = std::max(1, n);
    wake_.notify_all();  // idle threads above the new maximum retire
}

int ThreadPool::MaxThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxThreads_;
}

int ThreadPool::ThreadCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return live_;
}

void ThreadPool::Queue(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    // A new thread only when no idle one will take the job and the maximum allows it.
    if (idle_ < static_cast<int>(jobs_.size()) && live_ < maxThreads_) {
        ++live_;
        threads_.emplace_back([this] { WorkerLoop(); });
    }
    wake_.notify_one();
}

void ThreadPool::StartThreads(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    while (live_ < std::min(count, maxThreads_)) {
        ++live_;
        threads_.emplace_back([this] { WorkerLoop(); });
    }
}

bool ThreadPool::ShouldRetire() const { return live_ > maxThreads_ && jobs_.empty(); }

void ThreadPool::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty() || ShouldRetire(); });
        --idle_;
        if (jobs_.empty()) break;  // stopping with nothing left, or retiring
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        RunJob(job);
        lock.lock();
    }
    --live_;
}

void ThreadPool::RunJob(std::function<void()>& job) {
    try {
        if (job) job();
    } catch (...) {
        Debug::LogCurrentException("thread pool job");
    }
}

void ThreadPool::Shutdown() {
    std::unique_lock<std::mutex> lock(mutex_);
    stopping_ = true;
    // Jobs queued by jobs during the join get threads of their own; those are joined too.
    while (!threads_.empty()) {
        std::vector<std::thread> threads;
        threads.swap(threads_);
        lock.unlock();
        wake_.notify_all();
        for (auto& t : threads)
            if (t.joinable()) t.join();
        lock.lock();
    }
    stopping_ = false;
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(10);
    return pool;
}

}  // namespace engine
