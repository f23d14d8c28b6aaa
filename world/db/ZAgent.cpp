#include "world/db/ZAgent.h"

#include <charconv>
#include <cmath>

namespace GameEx {

void to_json(nlohmann::json& j, const ZAgent& a) { j = {{"ID", a.ID}, {"Type", a.Type}, {"Z", a.Z}}; }

namespace {
bool PlainText(const std::string& s) {
    for (char c : s)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
}  // namespace

void WriteJson(const ZAgent& a, std::string& out) {
    const double z = static_cast<double>(a.Z);  // a float becomes a JSON double, as in to_json
    if (!PlainText(a.ID) || !std::isfinite(z)) {
        out = nlohmann::json(a).dump();  // escapes, UTF-8 checks and null: the library's own way
        return;
    }
    char number[64];
    out.assign("{\"ID\":\"");
    out.append(a.ID);
    out.append("\",\"Type\":");
    out.append(number, static_cast<size_t>(std::to_chars(number, number + sizeof number, a.Type).ptr - number));
    out.append(",\"Z\":");
    // The library's own shortest form, so the text is the one dump() writes.
    out.append(number, static_cast<size_t>(nlohmann::detail::to_chars(number, number + sizeof number, z) - number));
    out.push_back('}');
}

void from_json(const nlohmann::json& j, ZAgent& a) {
    a.ID = j.at("ID").get<std::string>();
    a.Type = j.at("Type").get<int32_t>();
    a.Z = j.at("Z").get<float>();
}

}  // namespace GameEx
