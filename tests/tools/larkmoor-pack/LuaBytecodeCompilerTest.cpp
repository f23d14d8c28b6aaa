// Compiled scripts: one dump per source, which loads and runs as the source does.
#include <gtest/gtest.h>

#include <set>

#include <lua.hpp>

#include "tools/larkmoor-pack/LuaBytecodeCompiler.h"
#include "tools/larkmoor-pack/PackError.h"

namespace {

using LarkmoorPack::LuaBytecodeCompiler;

// Runs the chunk and gives its first result as text.
std::string RunAndRead(const std::string& bytecode, const std::string& expression) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string out;
    if (luaL_loadbuffer(L, bytecode.data(), bytecode.size(), "=chunk") == 0 && lua_pcall(L, 0, 1, 0) == 0) {
        lua_setglobal(L, "t");
        if (luaL_loadstring(L, ("return " + expression).c_str()) == 0 && lua_pcall(L, 0, 1, 0) == 0)
            out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "nil";
    }
    if (out.empty()) out = std::string("error: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
    lua_close(L);
    return out;
}

// String hashes are seeded afresh in every Lua state, so before the keyed pairs were put in
// order a table like this one gave several different dumps over a few compilations.
TEST(LuaBytecodeCompiler, TheSameSourceCompilesToTheSameBytesEveryTime) {
    const std::string source =
        "local function inner() return {p = 1, q = 'two', r = false, s = 0.25, [3] = 3} end\n"
        "return {alpha = 1, beta = 'b', gamma = true, delta = 4.5, epsilon = -7, zeta = 'z', eta = 2^40,\n"
        "        [1.5] = 'half', [100] = 'far', 'first', 'second', inner = inner, child = {}}\n";
    std::set<std::string> dumps;
    for (int i = 0; i < 40; ++i) dumps.insert(LuaBytecodeCompiler::Compile(source, "@T.lua"));
    ASSERT_EQ(dumps.size(), 1u);
    const std::string& code = *dumps.begin();
    EXPECT_EQ(RunAndRead(code, "table.concat({t.alpha, t.beta, tostring(t.gamma), t.delta, t.epsilon, t.zeta, t.eta}, ',')"),
              "1,b,true,4.5,-7,z,1099511627776");
    EXPECT_EQ(RunAndRead(code, "t[1.5] .. t[100] .. t[1] .. t[2] .. #t .. type(t.child)"), "halffarfirstsecond2table");
    EXPECT_EQ(RunAndRead(code, "t.inner().q .. tostring(t.inner().r) .. t.inner().s .. t.inner()[3]"), "twofalse0.253");
}

TEST(LuaBytecodeCompiler, ASyntaxErrorIsAPackError) {
    EXPECT_THROW(LuaBytecodeCompiler::Compile("return {", "@Bad.lua"), LarkmoorPack::PackError);
}

}  // namespace
