#include "framework/log/LoggerHelper.h"

#include <exception>

#include "framework/log/Logger.h"
#include "platform/core/Engine.h"

namespace {
// The engine reset drops every listener after the scene objects have gone: start again from none.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { LoggerHelper::ForgetListener(); });
    return true;
}();
}  // namespace

void LoggerHelper::ForgetListener() {
    listenerId_ = 0;
    liveHelpers_ = 0;
}

void LoggerHelper::Init() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        backList.reserve(kListCapacity);
    }
    frontList.reserve(kListCapacity);
    ++liveHelpers_;
    if (listenerId_ == 0) listenerId_ = engine::Debug::AddListener(&LoggerHelper::LogHandler);
}

void LoggerHelper::Dispose() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        backList.clear();
    }
    frontList.clear();
}

void LoggerHelper::OnDestroy() {
    if (liveHelpers_ > 0) --liveHelpers_;
    if (liveHelpers_ > 0) return;  // the lists are shared: the helper still alive replays them
    if (listenerId_ != 0) engine::Debug::RemoveListener(listenerId_);
    listenerId_ = 0;
    Dispose();
}

void LoggerHelper::LogToMainThread(LOG_TYPE type, const std::string& msg) {
    std::lock_guard<std::mutex> lock(m_lock);
    backList.push_back({type, msg});
}

void LoggerHelper::LogHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Assert && type != engine::LogType::Exception) return;
    std::string text = condition + " \n" + stackTrace;
    // The engine log is written from any thread; the report is made on the main thread.
    if (engine::Engine::IsMainThread()) Logger::LogError(text);
    else LogToMainThread(LOG_TYPE::LOG_ERR, text);
}

void LoggerHelper::CheckReport() { Logger::CheckReportError(); }

void LoggerHelper::ClearPending() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        backList.clear();
    }
    if (engine::Engine::IsMainThread()) frontList.clear();
}

void LoggerHelper::Update() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (backList.empty()) return;
        backList.swap(frontList);  // both keep their capacity
    }
    Replay();
}

void LoggerHelper::Replay() {
    for (auto& entry : frontList) {
        try {
            // Debug lines passed their gate when they were queued; they are written as they are.
            if (entry.type == LOG_TYPE::LOG_ERR) Logger::LogError(entry.msg);
            else engine::Debug::Log(entry.msg);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("LoggerHelper: replay of a queued line failed: ") + e.what());
        }
    }
    frontList.clear();
}
