/*
 * Sends each log line to standard error and to the registered listeners. The Log functions all end
 * in Write, which uses one mutex-guarded LogState. Listeners are called after the lock is
 * released, on the thread that logged.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enum.
    return "Log";
}

namespace {
struct LogState {
    std::mutex mutex;
    // Ordered by id, so listeners are called in the order they were added.
    std::map<int, LogListener> listeners;
    int nextId = 1;
    bool console = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

namespace Debug {

void Write(LogType type, const std::string& message, const std::string& stack) {
    auto& s = State();
    // Listeners are copied under the lock and called without it. The mutex is not recursive, so a
    // listener that adds or removes listeners would otherwise deadlock. One removed meanwhile by
    // another thread may still get this line.
    std::vector<LogListener> listeners;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.console) {
            std::string line = std::string("[") + LogTypeName(type) + "] " + message;
            if (!stack.empty()) line += "\n" + stack;
            line += "\n";
            // The whole entry goes out in one write under the lock, so entries from several
            // threads do not mix.
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
        listeners.reserve(s.listeners.size());
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) {
        try {
            l(message, stack, type);
        } catch (...) {
            // A listener that throws must not take the logging caller down with it.
        }
    }
}

void Log(const std::string& m) { Write(LogType::Log, m); }
void LogWarning(const std::string& m) { Write(LogType::Warning, m); }
void LogError(const std::string& m) { Write(LogType::Error, m); }
void LogAssertion(const std::string& m) { Write(LogType::Assert, m); }
void LogException(const std::string& m, const std::string& stack) { Write(LogType::Exception, m, stack); }
void LogException(const std::exception& e, const std::string& where) {
    Write(LogType::Exception, std::string("Exception: ") + e.what(), "  at " + where);
}
void LogCurrentException(const std::string& where) {
    try {
        // Rethrows the exception being handled to learn its type; with none being handled, this
        // ends the program.
        throw;
    } catch (const std::exception& e) {
        LogException(e, where);
    } catch (...) {
        Write(LogType::Exception, "Exception: unknown exception", "  at " + where);
    }
}

int AddListener(LogListener listener) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}
void RemoveListener(int id) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An unknown id removes nothing.
    s.listeners.erase(id);
}
void ClearListeners() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.listeners.clear();
}
void SetConsoleOutput(bool on) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.console = on;
}
bool ConsoleOutput() {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.console;
}

}  // namespace Debug
}  // namespace engine
