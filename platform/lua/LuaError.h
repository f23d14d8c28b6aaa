#pragma once
// What a call into Lua gives back, and the exceptions the binding layer throws on the native side.
#include <stdexcept>
#include <string>
#include <type_traits>

namespace lua {

// A failure the binding layer reports to its caller; turned into a Lua error at the binding edge.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Lua value that does not convert to the native type asked for ("number expected, got string").
class ConvertError : public Error {
public:
    using Error::Error;
};

// A Lua error as a person reads it: the message and the Lua stack at the point it was raised.
struct ScriptError {
    std::string message;
    std::string stack;
};

enum class CallStatus {
    Unbound,  // nothing to call: no function, or its environment is gone
    Ok,
    Error,
};

namespace detail {
struct NoValue {};
}  // namespace detail

// `value` holds the neutral R{} unless the call succeeded with a non-nil result.
template <typename R>
struct LuaResult {
    static_assert(!std::is_reference_v<R>, "Lua results are returned by value");
    CallStatus status = CallStatus::Unbound;
    R value{};
    ScriptError error;
    bool ok() const { return status == CallStatus::Ok; }
};

template <>
struct LuaResult<void> {
    CallStatus status = CallStatus::Unbound;
    ScriptError error;
    bool ok() const { return status == CallStatus::Ok; }
};

using CallResult = LuaResult<void>;

}  // namespace lua
