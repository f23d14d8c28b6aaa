#pragma once
// Colours as the scripts write them: tables {r=, g=, b=, a=}; a missing channel reads as 0, a
// missing alpha as 1 (an opaque colour).
#include <map>
#include <string>

#include <glm/vec4.hpp>

namespace render {

using ColorTable = std::map<std::string, float>;

inline glm::vec4 ColorFromTable(const ColorTable& t) {
    auto at = [&t](const char* k, float fallback) {
        auto it = t.find(k);
        return it == t.end() ? fallback : it->second;
    };
    return {at("r", 0.0f), at("g", 0.0f), at("b", 0.0f), at("a", 1.0f)};
}

inline ColorTable ColorToTable(const glm::vec4& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

}  // namespace render
