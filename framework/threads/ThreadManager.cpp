/*
 * Runs queued events one at a time on a worker thread. AddEvent fills a static queue and EventLoop
 * empties it, with one mutex guarding both the queue and the stop flag. InitThreadManager must
 * come before StartThread, and Dispose undoes both, so a restart needs both again. Events added
 * before the start wait in the queue.
 */
#include "framework/threads/ThreadManager.h"

#include <exception>

#include "framework/log/Logger.h"
#include "platform/core/Debug.h"

namespace GameEx {

void ThreadManager::InitThreadManager() { initialised_ = true; }

void ThreadManager::StartThread() {
    if (!initialised_) {
        Logger::LogError("ThreadManager.StartThread: InitThreadManager was not called");
        return;
    }
    if (thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_lockObject);
        // Dispose leaves the flag true; without this reset a restarted loop would return at once.
        m_stopping = false;
    }
    thread = std::thread([this] { EventLoop(); });
}

void ThreadManager::AddEvent(ThreadEvent ev) {
    {
        std::lock_guard<std::mutex> lock(m_lockObject);
        events.push_back(std::move(ev));
    }
    m_wake.notify_one();
}

void ThreadManager::EventLoop() {
    for (;;) {
        ThreadEvent ev;
        {
            std::unique_lock<std::mutex> lock(m_lockObject);
            // The condition is tested before sleeping too, so an event queued before the loop
            // began is not missed.
            m_wake.wait(lock, [] { return m_stopping || !events.empty(); });
            if (m_stopping) return;
            ev = std::move(events.front());
            events.pop_front();
        }
        RunEvent(ev);  // outside the lock, so producers never wait for an event
    }
}

void ThreadManager::RunEvent(ThreadEvent& ev) {
    if (!ev.func) return;
    try {
        ev.func(NotiData(ev.Key, ev.evParams));
    } catch (const std::exception& e) {
        Logger::LogErrorToMainThread(e.what());
    } catch (...) {
        Logger::LogErrorToMainThread("ThreadManager event \"" + ev.Key + "\" failed: unknown exception");
    }
}

void ThreadManager::Dispose() {
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(m_lockObject);
        m_stopping = true;
        dropped = events.size();
        events.clear();
    }
    m_wake.notify_all();
    // When OnDestroy follows an earlier Dispose, the thread is already joined and this is skipped.
    if (thread.joinable()) thread.join();
    initialised_ = false;
    if (dropped > 0)
        engine::Debug::LogWarning("ThreadManager disposed with " + std::to_string(dropped) + " events not run");
}

void ThreadManager::OnDestroy() { Dispose(); }

}  // namespace GameEx
