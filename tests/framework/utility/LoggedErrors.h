#pragma once
// The error lines that GameUtility wrote through Logger::LogError during a test. Logger forwards
// them to the engine log, where the fixture's capture sees them.
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

namespace lktest {

inline std::vector<std::string> LoggedErrors(const LogCapture& log) {
    std::vector<std::string> out;
    for (auto& l : log.lines)
        if (l.type == engine::LogType::Error) out.push_back(l.message);
    return out;
}

}  // namespace lktest
