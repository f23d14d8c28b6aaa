#include "framework/log/Logger.h"

#include "platform/core/Debug.h"

void Logger::Log(const std::string& m) { engine::Debug::Log(m); }
void Logger::LogWarning(const std::string& m) { engine::Debug::LogWarning(m); }
void Logger::LogError(const std::string& m) { engine::Debug::LogError(m); }
