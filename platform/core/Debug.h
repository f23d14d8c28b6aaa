#pragma once
// The engine log: every line has a type, goes to the console sink and to every listener.
#include <exception>
#include <functional>
#include <string>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

using LogListener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

namespace Debug {
void Log(const std::string& message);
void LogWarning(const std::string& message);
void LogError(const std::string& message);
void LogAssertion(const std::string& message);
void LogException(const std::string& message, const std::string& stack);
void LogException(const std::exception& e, const std::string& where);
// Logs the currently handled exception (call only inside a catch block).
void LogCurrentException(const std::string& where);
void Write(LogType type, const std::string& message, const std::string& stack = {});

// Listeners may be called from any thread that logs; they must hand lines over themselves.
int AddListener(LogListener listener);
void RemoveListener(int id);
void ClearListeners();

// The console sink writes "[Type] message" to standard error; tests switch it off.
void SetConsoleOutput(bool on);
bool ConsoleOutput();
}  // namespace Debug

}  // namespace engine
