#pragma once
// Small helpers for tests that run real Lua.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/lua/LuaEnv.h"

namespace lktest {

inline std::unique_ptr<lua::LuaEnv> NewEnv() {
    auto env = lua::LuaEnv::Create();
    EXPECT_NE(env, nullptr);
    return env;
}

// Runs a chunk that must succeed; a failure shows the Lua message and stack.
inline void RunLua(lua::LuaEnv& env, const std::string& chunk) {
    auto r = env.DoString(chunk, "test");
    ASSERT_EQ(r.status, lua::CallStatus::Ok) << r.error.message << "\n" << r.error.stack;
}

template <typename T>
T EvalLua(lua::LuaEnv& env, const std::string& chunk) {
    auto r = env.Eval<T>(chunk, "test");
    EXPECT_EQ(r.status, lua::CallStatus::Ok) << r.error.message << "\n" << r.error.stack;
    return r.value;
}

}  // namespace lktest
