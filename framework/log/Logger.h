#pragma once
// The client's logger. This first form forwards to the engine log; the full logger (levels,
// colour tags, release lines, error report lines) replaces it.
#include <string>

class Logger {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
};
