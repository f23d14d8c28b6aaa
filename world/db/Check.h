#pragma once
// The depth store's completion record: whether the last bulk write has reached the database.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace GameEx {

struct Check {
    static constexpr const char* kKind = "Check";  // the record kind's table

    int32_t ID = 1;  // always 1: one record per completion collection
    bool IsFinished = false;
};

void to_json(nlohmann::json& j, const Check& c);
void from_json(const nlohmann::json& j, Check& c);

}  // namespace GameEx
