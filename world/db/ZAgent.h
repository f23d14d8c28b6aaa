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

// Throws std::invalid_argument for a record that could not be read back as it is: a Z that is
// not a finite number, or an ID that is not UTF-8 text. Writing such a record throws the same.
void CheckStorable(const ZAgent& a);
void to_json(nlohmann::json& j, const ZAgent& a);
// A stored record whose fields do not fit (damaged) throws engine::DocumentDatabaseError.
void from_json(const nlohmann::json& j, ZAgent& a);
// The text nlohmann::json(a).dump() gives, written into `out` without building the JSON value;
// bulk writes of depth records store hundreds of thousands of them.
void WriteJson(const ZAgent& a, std::string& out);

}  // namespace GameEx
