#include "framework/threads/ThreadPoolManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "framework/log/Logger.h"
#include "framework/log/LoggerHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/ThreadPool.h"

namespace GameEx {

namespace {

const char* const kJobFailed = "ThreadPoolManager job failed: ";
const char* const kCompletionFailed = "ThreadPoolManager completion failed: ";

// The text of the exception being handled (inside a catch block only).
std::string CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void ThreadPoolManager::InitThreadPool(int work, int io) {
    RegisterReset();
    {
        std::lock_guard<std::mutex> lock(m_lockSlots);  // callers waiting for a slot read it
        workMax = std::max(1, work);
        ioMax = std::max(1, io);
    }
    InitThreadPool();
}

// The platform pool has no separate I/O completion threads; ioMax is kept for the scripts.
void ThreadPoolManager::InitThreadPool() {
    RegisterReset();
    engine::ThreadPool::Shared().SetMaxThreads(workMax);
    m_slotFreed.notify_all();  // a raised limit frees waiting callers
}

void ThreadPoolManager::InvokeAsync(std::function<void()> subCallback, std::function<void()> mainCallback) {
    auto para = std::make_shared<AsyncActionPara>(AsyncActionPara{std::move(subCallback), std::move(mainCallback)});
    StartJob([para] {
        if (para->subThreadAction) para->subThreadAction();
        if (!para->mainThreadAction) return;
        std::lock_guard<std::mutex> lock(m_lockQueue);
        mMainActionQueue.push_back(para->mainThreadAction);
    });
}

void ThreadPoolManager::InvokeAsync(std::function<void(std::any&)> subCallback,
                                    std::function<void(std::any&)> mainCallback, std::any data) {
    auto para = std::make_shared<AsyncActionOnePara>(
        AsyncActionOnePara{std::move(subCallback), std::move(mainCallback), std::move(data)});
    StartJob([para] {
        if (para->subThreadAction) para->subThreadAction(para->evParams);
        if (!para->mainThreadAction) return;
        std::lock_guard<std::mutex> lock(m_lockOneQueue);
        mMainActionOneQueue.push_back({para->mainThreadAction, std::move(para->evParams)});
    });
}

void ThreadPoolManager::StartJob(std::function<void()> run) {
    RegisterReset();
    {
        // The limit test and the increment happen under one lock, so the limit also holds when
        // jobs are started from more than one thread.
        std::unique_lock<std::mutex> lock(m_lockSlots);
        m_slotFreed.wait(lock, [] { return numThreads.load() < workMax; });
        numThreads.fetch_add(1);
    }
    engine::ThreadPool::Shared().Queue([run = std::move(run)] {
        try {
            run();
        } catch (...) {
            // The job ends here with no completion; its worker goes on with the next job.
            Logger::LogErrorToMainThread(kJobFailed + CurrentExceptionText());
        }
        JobEnded();
    });
}

void ThreadPoolManager::JobEnded() {
    {
        std::lock_guard<std::mutex> lock(m_lockSlots);
        numThreads.fetch_sub(1);
    }
    m_slotFreed.notify_all();
}

void ThreadPoolManager::Update() {
    if (!engine::Engine::IsMainThread()) {
        Logger::LogErrorToMainThread("ThreadPoolManager.Update is main-thread only; called from another thread");
        return;
    }
    DrainNoArgs();
    DrainOneArg();
}

// Completions run outside the locks: a worker finishing meanwhile never waits for a callback,
// and a callback may start new jobs. One failing completion does not cost the others theirs.
void ThreadPoolManager::DrainNoArgs() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_lockQueue);
        batch.swap(mMainActionQueue);
    }
    for (auto& action : batch) {
        if (!action) continue;
        try {
            action();
        } catch (...) {
            Logger::LogError(kCompletionFailed + CurrentExceptionText());
        }
    }
}

void ThreadPoolManager::DrainOneArg() {
    std::deque<AsyncMainActionOnePara> batch;
    {
        std::lock_guard<std::mutex> lock(m_lockOneQueue);
        batch.swap(mMainActionOneQueue);
    }
    for (auto& entry : batch) {
        if (!entry.mainThreadAction) continue;
        try {
            entry.mainThreadAction(entry.evParams);
        } catch (...) {
            Logger::LogError(kCompletionFailed + CurrentExceptionText());
        }
    }
}

void ThreadPoolManager::Dispose() { engine::ThreadPool::Shared().Shutdown(); }

void ThreadPoolManager::RegisterReset() {
    static std::once_flag once;
    std::call_once(once, [] { engine::Engine::AddResetHook(ResetState); });
}

// A reset leaves no running job, no queued completion and no error line of the run behind.
void ThreadPoolManager::ResetState() {
    Dispose();
    {
        std::lock_guard<std::mutex> lock(m_lockQueue);
        mMainActionQueue.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m_lockOneQueue);
        mMainActionOneQueue.clear();
    }
    numThreads = 0;
    workMax = 10;
    ioMax = 10;
    engine::ThreadPool::Shared().SetMaxThreads(workMax);
    LoggerHelper::ClearPending();
}

}  // namespace GameEx
