#include "world/db/ZAgent.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "world/db/StoredFields.h"

namespace GameEx {

namespace {
const char* const kKindName = "depth record";
}

void CheckStorable(const ZAgent& a) {
    // JSON has no NaN or infinity: such a depth would be stored as null and never read back.
    if (!std::isfinite(a.Z))
        throw std::invalid_argument("the depth record '" + (stored::IsUtf8(a.ID) ? a.ID : std::string("?")) +
                                    "' has a Z that is not a finite number");
    if (!stored::IsUtf8(a.ID)) throw std::invalid_argument("a depth record's ID is not UTF-8 text");
}

void to_json(nlohmann::json& j, const ZAgent& a) {
    CheckStorable(a);
    j = {{"ID", a.ID}, {"Type", a.Type}, {"Z", a.Z}};
}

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
        out = nlohmann::json(a).dump();  // escapes and refusals: the library's own way and ours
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
    a.ID = stored::Text(j, "ID", kKindName);
    a.Type = stored::Int32(j, "Type", kKindName);
    a.Z = stored::Float(j, "Z", kKindName);
}

}  // namespace GameEx
