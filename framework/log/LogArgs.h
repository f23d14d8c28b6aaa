#pragma once
// Turns the arguments of a formatted log call into the texts the "{0}" formatter takes, with
// the spellings the scripts' side uses ("True", "1.5").
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace logargs {

using Args = std::vector<std::string>;

inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(bool b) { return b ? "True" : "False"; }

template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToText(T v) {
    return std::to_string(v);
}
inline std::string ToText(char c) { return std::string(1, c); }

template <std::floating_point T>
std::string ToText(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest text that reads back the same
    return std::string(buf, r.ptr);
}

// One argument of a variadic log call; an argument list itself takes the non-variadic form.
template <typename T>
concept Arg = !std::same_as<std::remove_cvref_t<T>, Args> && requires(const T& v) {
    { ToText(v) } -> std::same_as<std::string>;
};

template <typename... T>
Args Make(const T&... v) {
    return Args{ToText(v)...};
}

}  // namespace logargs
