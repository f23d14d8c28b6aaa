#pragma once
// One background event thread with its own queue: events added from any thread are run there in
// order. The thread sleeps while the queue is empty and ends when the component is disposed or
// destroyed. Errors of an event are reported through the main-thread hand-over.
#include <any>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "framework/core/ComponentSingleton.h"

namespace GameEx {

struct NotiData {
    NotiData(std::string name, std::any param) : evName(std::move(name)), evParam(std::move(param)) {}
    std::string evName;
    std::any evParam;
};

struct ThreadEvent {
    std::string Key;
    std::function<void(NotiData)> func;
    std::any evParams;
};

class ThreadManager : public ComponentSingleton<ThreadManager> {
public:
    // Prepares the thread; StartThread starts it.
    void InitThreadManager();
    void StartThread();
    // Any thread.
    static void AddEvent(ThreadEvent ev);

    // Ends the loop after the event in progress and joins the thread. Events not yet run are
    // dropped (and counted in a warning line).
    void Dispose() override;
    void OnDestroy() override;

    bool IsRunning() const { return thread.joinable(); }

private:
    void EventLoop();
    static void RunEvent(ThreadEvent& ev);

    std::thread thread;
    bool initialised_ = false;

    static inline std::mutex m_lockObject;
    static inline std::condition_variable m_wake;
    static inline std::deque<ThreadEvent> events;
    static inline bool m_stopping = false;  // under m_lockObject
};

}  // namespace GameEx
