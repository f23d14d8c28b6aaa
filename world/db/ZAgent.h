#pragma once
// A depth record: the computed drawing depth of one map object, kept between runs.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace GameEx {

struct ZAgent {
    static constexpr const char* kKind = "ZAgent";  // the record kind's table

    std::string ID;    // the object's key, given by the scripts
    int32_t Type = 0;  // the object's kind, as the scripts number it
    float Z = 0.0f;    // the depth
};

void to_json(nlohmann::json& j, const ZAgent& a);
void from_json(const nlohmann::json& j, ZAgent& a);
// The text nlohmann::json(a).dump() gives, written into `out` without building the JSON value;
// bulk writes of depth records store hundreds of thousands of them.
void WriteJson(const ZAgent& a, std::string& out);

}  // namespace GameEx
