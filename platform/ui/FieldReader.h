#pragma once
// Reading a widget's fields from its object template (a JSON object of fields). A field that is
// absent leaves the value as it is; a field of the wrong kind throws std::invalid_argument naming
// the field, so the template loader can report which template is broken.
//
// Forms accepted: numbers and booleans as JSON values; a vector as [x, y(, z)] or {"x":..,"y":..};
// a colour as [r, g, b(, a)], {"r":..,"g":..,"b":..,"a":..} or "#RRGGBB(AA)"; a rectangle as
// [x, y, width, height] or {"x","y","width","height"}; an enumeration as its number or its name.
#include <initializer_list>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Rect.h"

namespace ui {

class FieldReader {
public:
    explicit FieldReader(const nlohmann::json& fields);

    bool Has(const char* key) const;
    bool Read(const char* key, bool& out) const;
    bool Read(const char* key, int& out) const;
    bool Read(const char* key, float& out) const;
    bool Read(const char* key, std::string& out) const;
    bool Read(const char* key, glm::vec2& out) const;
    bool Read(const char* key, glm::vec3& out) const;
    bool Read(const char* key, glm::vec4& out) const;  // colours
    bool Read(const char* key, engine::Rect& out) const;
    // An enumeration by number or by one of `names` (the name's position is its number).
    bool ReadEnum(const char* key, int& out, std::initializer_list<const char*> names) const;
    template <typename E>
    bool ReadEnum(const char* key, E& out, std::initializer_list<const char*> names) const {
        int v = static_cast<int>(out);
        if (!ReadEnum(key, v, names)) return false;
        out = static_cast<E>(v);
        return true;
    }
    const nlohmann::json* Get(const char* key) const;

private:
    [[noreturn]] static void Fail(const char* key, const char* expected);
    const nlohmann::json& fields_;
};

}  // namespace ui
