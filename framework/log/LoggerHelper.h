#pragma once
// Hands log lines from other threads to the main thread, and feeds every error, assertion and
// exception of the engine log into Logger::LogError so that all errors reach one report hook.
// The start-up creates it first, so that the errors of every later step are seen.
#include <mutex>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "platform/core/Debug.h"

class LoggerHelper : public ComponentSingleton<LoggerHelper> {
public:
    enum class LOG_TYPE : int { LOG = 0, LOG_ERR = 1 };
    struct log_info {
        LOG_TYPE type;
        std::string msg;
    };

    void Init() override;
    void Dispose() override;

    // Any thread. The entry is replayed on the main thread in its next frame.
    static void LogToMainThread(LOG_TYPE type, const std::string& msg);
    // The engine-log listener; errors, assertions and exceptions only.
    static void LogHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    void CheckReport();

    // Drops every entry not yet replayed (teardown of a whole run).
    static void ClearPending();
    // The engine reset's hook: the listener it is about to drop is no longer ours.
    static void ForgetListener();

    void Update() override;
    void OnDestroy() override;

private:
    static constexpr size_t kListCapacity = 100;

    void Replay();

    // Producers append to backList; the main thread exchanges the two lists under the same lock
    // and replays the former back list outside it, so a producer never waits for a replay.
    // Static, so that lines queued before the helper exists (or between two of them) wait.
    static inline std::mutex m_lock;
    static inline std::vector<log_info> backList;
    static inline std::vector<log_info> frontList;

    // One engine-log listener for the process, however many helpers are alive: a second helper
    // must not report each engine error twice. Main thread only, like the helpers' hooks.
    static inline int listenerId_ = 0;
    static inline int liveHelpers_ = 0;
};
