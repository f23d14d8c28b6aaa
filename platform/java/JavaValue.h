#pragma once
// Values that cross the Java bridge: the argument and result types a Java static or instance
// method can have here (void, boolean, int, long, String, an object reference).
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::java {

// In the order of the JavaValue alternatives.
enum class JavaType { Void, Bool, Int, Long, String, Object };

// A reference to a Java object: the class it was made from and a handle the Java side knows it
// by. Handle 0 is Java's null.
struct JavaObject {
    std::string className;
    std::int64_t handle = 0;

    bool isNull() const { return handle == 0; }
    bool operator==(const JavaObject&) const = default;
};

using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

const char* JavaTypeName(JavaType type);
JavaType TypeOf(const JavaValue& value);
// What a failed call answers: nothing, false, 0, 0, empty text, null.
JavaValue DefaultOf(JavaType type);

// The result type that a C++ result type asks the Java side for.
template <typename R>
struct JavaResultType;
template <>
struct JavaResultType<void> { static constexpr JavaType value = JavaType::Void; };
template <>
struct JavaResultType<bool> { static constexpr JavaType value = JavaType::Bool; };
template <>
struct JavaResultType<std::int32_t> { static constexpr JavaType value = JavaType::Int; };
template <>
struct JavaResultType<std::int64_t> { static constexpr JavaType value = JavaType::Long; };
template <>
struct JavaResultType<std::string> { static constexpr JavaType value = JavaType::String; };
template <>
struct JavaResultType<JavaObject> { static constexpr JavaType value = JavaType::Object; };

// C++ arguments as Java values; text never decays to boolean.
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(const char* v) { return std::string(v ? v : ""); }
inline JavaValue ToJava(std::string v) { return v; }
inline JavaValue ToJava(JavaObject v) { return v; }
template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
JavaValue ToJava(T v) {
    if constexpr (sizeof(T) <= 4) return static_cast<std::int32_t>(v);
    else return static_cast<std::int64_t>(v);
}

template <typename... A>
JavaArgs MakeArgs(A&&... args) {
    JavaArgs out;
    out.reserve(sizeof...(A));
    (out.push_back(ToJava(std::forward<A>(args))), ...);
    return out;
}

// Readable form of a value for logs and test failures ("\"abc\"", "12", "null").
std::string ToDisplayString(const JavaValue& value);

}  // namespace engine::java
