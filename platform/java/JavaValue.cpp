/*
 * Ties the alternatives of JavaValue to their JavaType tags, and gives each tag a Java name and a
 * default and each value a readable text.
 */
#include "platform/java/JavaValue.h"

namespace engine::java {

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void: return "void";
        case JavaType::Bool: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::Long: return "long";
        case JavaType::String: return "String";
        case JavaType::Object: return "Object";
    }
    return "?";
}

// The cast holds because JavaType lists its members in the order of the variant's alternatives:
// index 2, std::int32_t, is Int. Reordering one without the other mislabels values.
JavaType TypeOf(const JavaValue& value) { return static_cast<JavaType>(value.index()); }

JavaValue DefaultOf(JavaType type) {
    switch (type) {
        case JavaType::Void: return std::monostate{};
        case JavaType::Bool: return false;
        // The width must be exact, as FromJava fetches the result by its exact type.
        case JavaType::Int: return std::int32_t{0};
        case JavaType::Long: return std::int64_t{0};
        case JavaType::String: return std::string();
        case JavaType::Object: return JavaObject{};
    }
    return std::monostate{};
}

std::string ToDisplayString(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        // The suffix tells the types apart: 12 as a long shows as 12L, as an int as 12.
        std::string operator()(std::int64_t l) const { return std::to_string(l) + "L"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const JavaObject& o) const {
            return o.isNull() ? "null" : o.className + "@" + std::to_string(o.handle);
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace engine::java
