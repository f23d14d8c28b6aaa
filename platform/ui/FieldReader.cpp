/*
 * Converts JSON fields into typed values, checking the kind of each before taking it. Each reader
 * looks its key up through Get, returns false when it is absent, and otherwise converts or throws
 * by way of Bad. The output is assigned only after the whole value has converted, so a malformed
 * field leaves the old value in place. Vectors, colours and array rectangles share Components.
 */
#include "platform/ui/FieldReader.h"

#include <stdexcept>

namespace ui {

namespace {

[[noreturn]] void Bad(const char* key, const char* expected) {
    throw std::invalid_argument(std::string("field '") + key + "': expected " + expected);
}

float Number(const nlohmann::json& v, const char* key, const char* expected) {
    if (!v.is_number()) Bad(key, expected);
    return v.get<float>();
}

// Components of a vector or colour from an array or an object; missing trailing ones keep `dflt`.
template <int N>
glm::vec<N, float> Components(const nlohmann::json& v, const char* key, const char* names, glm::vec<N, float> dflt,
                              int required, const char* expected) {
    glm::vec<N, float> out = dflt;
    if (v.is_array()) {
        // Between `required` and N entries are accepted; a longer array is an error rather than
        // being cut short.
        if (int(v.size()) < required || int(v.size()) > N) Bad(key, expected);
        for (size_t i = 0; i < v.size(); ++i) out[int(i)] = Number(v[i], key, expected);
        return out;
    }
    if (v.is_object()) {
        for (int i = 0; i < N; ++i) {
            std::string name(1, names[i]);
            // Keys other than the expected names are ignored, and an absent optional component
            // keeps its default.
            if (v.contains(name)) out[i] = Number(v[name], key, expected);
            else if (i < required) Bad(key, expected);
        }
        return out;
    }
    Bad(key, expected);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

glm::vec4 HexColour(const std::string& s, const char* key) {
    // Seven characters are # and three byte pairs, nine add an alpha pair; without it alpha stays
    // at the 1 set below.
    if (s.size() != 7 && s.size() != 9) Bad(key, "a colour");
    if (s[0] != '#') Bad(key, "a colour");
    glm::vec4 c(1.0f);
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) Bad(key, "a colour");
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        c[int(k)] = float(hi * 16 + lo) / 255.0f;
    }
    return c;
}

}  // namespace

// Only a reference is kept, so the JSON object must outlive the reader.
FieldReader::FieldReader(const nlohmann::json& fields) : fields_(fields) {
    if (!fields_.is_object()) throw std::invalid_argument("component fields must be a JSON object");
}

void FieldReader::Fail(const char* key, const char* expected) { Bad(key, expected); }

const nlohmann::json* FieldReader::Get(const char* key) const {
    auto it = fields_.find(key);
    // The pointer leads into the caller's JSON and is valid only while that is unchanged.
    return it == fields_.end() ? nullptr : &*it;
}

bool FieldReader::Has(const char* key) const { return Get(key) != nullptr; }

bool FieldReader::Read(const char* key, bool& out) const {
    auto* v = Get(key);
    if (!v) return false;
    // Integers count as booleans, nonzero being true, but a fractional form such as 1.0 is
    // rejected.
    if (v->is_boolean()) out = v->get<bool>();
    else if (v->is_number_integer()) out = v->get<long long>() != 0;
    else Fail(key, "a boolean");
    return true;
}

bool FieldReader::Read(const char* key, int& out) const {
    auto* v = Get(key);
    if (!v) return false;
    if (!v->is_number_integer()) Fail(key, "an integer");
    out = v->get<int>();
    return true;
}

bool FieldReader::Read(const char* key, float& out) const {
    auto* v = Get(key);
    if (!v) return false;
    out = Number(*v, key, "a number");
    return true;
}

bool FieldReader::Read(const char* key, std::string& out) const {
    auto* v = Get(key);
    if (!v) return false;
    if (!v->is_string()) Fail(key, "a text");
    out = v->get<std::string>();
    return true;
}

bool FieldReader::Read(const char* key, glm::vec2& out) const {
    auto* v = Get(key);
    if (!v) return false;
    out = Components<2>(*v, key, "xy", out, 2, "a 2-vector");
    return true;
}

bool FieldReader::Read(const char* key, glm::vec3& out) const {
    auto* v = Get(key);
    if (!v) return false;
    // Two components are enough: [3, 4] reads as (3, 4, 0), with z set to 0 and not kept from the
    // old value.
    out = Components<3>(*v, key, "xyz", glm::vec3(0.0f), 2, "a 3-vector");
    return true;
}

bool FieldReader::Read(const char* key, glm::vec4& out) const {
    auto* v = Get(key);
    if (!v) return false;
    // Alpha may be left out in every form and then becomes 1, whatever the old colour had.
    out = v->is_string() ? HexColour(v->get<std::string>(), key)
                         : Components<4>(*v, key, "rgba", glm::vec4(1.0f), 3, "a colour");
    return true;
}

bool FieldReader::Read(const char* key, engine::Rect& out) const {
    auto* v = Get(key);
    if (!v) return false;
    if (v->is_array()) {
        // All four numbers are required here. Objects spell out width and height, so they are
        // handled below and not by these one-letter names.
        glm::vec4 r = Components<4>(*v, key, "xywh", glm::vec4(0.0f), 4, "a rectangle");
        out = engine::Rect(r.x, r.y, r.z, r.w);
        return true;
    }
    if (!v->is_object()) Fail(key, "a rectangle");
    for (const char* k : {"x", "y", "width", "height"})
        if (!v->contains(k)) Fail(key, "a rectangle");
    out = engine::Rect(Number((*v)["x"], key, "a rectangle"), Number((*v)["y"], key, "a rectangle"),
                       Number((*v)["width"], key, "a rectangle"), Number((*v)["height"], key, "a rectangle"));
    return true;
}

bool FieldReader::ReadEnum(const char* key, int& out, std::initializer_list<const char*> names) const {
    auto* v = Get(key);
    if (!v) return false;
    if (v->is_number_integer()) {
        int n = v->get<int>();
        // Checked against the list of names, so a number outside the enumeration never reaches the
        // caller's cast.
        if (n < 0 || n >= int(names.size())) Fail(key, "a known value");
        out = n;
        return true;
    }
    if (!v->is_string()) Fail(key, "a known value");
    std::string s = v->get<std::string>();
    int i = 0;
    // The match is exact, including case.
    for (const char* name : names) {
        if (s == name) {
            out = i;
            return true;
        }
        ++i;
    }
    // Fail never returns, which is why no value follows it.
    Fail(key, "a known value");
}

}  // namespace ui
