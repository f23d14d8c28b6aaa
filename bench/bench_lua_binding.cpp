// The binding layer's overhead against the raw Lua C API doing the same work, in the same
// process and alternating rounds:
// - a bound method's dispatch (overload choice, object look-up through its userdata, argument
//   checks, result push) against a hand-written lua_CFunction that makes the same checks on the
//   same userdata: it is one of ours, its object is alive and of the class, there are as many
//   arguments as the method takes, and the argument is a number with an exact int value. Both
//   are fetched once and called 1,000 times from a Lua loop, so the method-table look-up of
//   `o:Add` is not part of either figure;
// - the three per-frame typed callbacks against raw lua_pcall of the same globals.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "bench/BenchCompare.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaModule.h"
#include "platform/lua/LuaObject.h"

namespace {

struct Counter {
    int value = 0;
    int Add(int n) { return value += n; }
};

constexpr int kCallsPerChunk = 1000;

// What the binding checks, written by hand.
int CheckedAdd(lua_State* L) {
    using lua::detail::Box;
    if (lua_gettop(L) != 2) return luaL_error(L, "Bench.Counter.Add: no overload takes %d arguments", lua_gettop(L) - 1);
    auto* box = lua_type(L, 1) == LUA_TUSERDATA && lua_objlen(L, 1) == sizeof(Box) ? static_cast<Box*>(lua_touserdata(L, 1))
                                                                                    : nullptr;
    if (!box || box->magic != Box::kMagic)
        return luaL_error(L, "bad self for 'Bench.Counter.Add' (Bench.Counter expected, got %s)", luaL_typename(L, 1));
    void* obj = box->Get();
    if (!obj) return luaL_error(L, "bad self for 'Bench.Counter.Add' (the object was destroyed)");
    if (*box->cls->type != typeid(Counter)) return luaL_error(L, "bad self for 'Bench.Counter.Add'");
    if (lua_type(L, 2) != LUA_TNUMBER)
        return luaL_error(L, "bad argument #1 to 'Bench.Counter.Add' (number expected, got %s)", luaL_typename(L, 2));
    const double d = lua_tonumber(L, 2);
    if (!(d >= static_cast<double>(std::numeric_limits<int>::min()) &&
          d < static_cast<double>(std::numeric_limits<int>::max()) + 1.0) ||
        static_cast<double>(static_cast<int>(d)) != d)
        return luaL_error(L, "bad argument #1 to 'Bench.Counter.Add' (number has no integer representation)");
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<Counter*>(obj)->Add(static_cast<int>(d))));
    return 1;
}

std::unique_ptr<lua::LuaEnv> MakeEnv(std::shared_ptr<Counter>& counter) {
    auto env = lua::LuaEnv::Create();
    lua::Module m(*env);
    m.Class<Counter>("Bench.Counter").Method("Add", &Counter::Add);
    counter = std::make_shared<Counter>();
    env->SetGlobal("bound", counter);
    lua_State* L = env->State();
    lua_pushcfunction(L, CheckedAdd);
    lua_setglobal(L, "CheckedAdd");
    env->DoString("function CallBound(n) local o = bound local f = o.Add for i = 1, n do f(o, 1) end end\n"
                  "function CallChecked(n) local o, f = bound, CheckedAdd for i = 1, n do f(o, 1) end end\n"
                  "function Update(dt, unscaled) end\nfunction LateUpdate() end\nfunction FixedUpdate(dt) end");
    return env;
}

void BM_BoundMethodDispatch(benchmark::State& state) {
    std::shared_ptr<Counter> counter;
    auto env = MakeEnv(counter);
    lua::LuaCallback<void(int)> bound, checked;
    bound.Bind(*env, "CallBound");
    checked.Bind(*env, "CallChecked");
    lkbench::Compare(
        state, "Lua: bound method call (dispatch and checks)", "hand-written lua_CFunction, same checks", 1.0 / 1.5,
        [&] { bound(kCallsPerChunk); }, [&] { checked(kCallsPerChunk); }, kCallsPerChunk);
    state.SetItemsProcessed(state.iterations() * kCallsPerChunk * 2);
}
BENCHMARK(BM_BoundMethodDispatch);

void BM_TickThroughLuaCallbacks(benchmark::State& state) {
    std::shared_ptr<Counter> counter;
    auto env = MakeEnv(counter);
    lua::LuaCallback<void(float, float)> update;
    lua::LuaCallback<void()> late;
    lua::LuaCallback<void(float)> fixed;
    update.Bind(*env, "Update");
    late.Bind(*env, "LateUpdate");
    fixed.Bind(*env, "FixedUpdate");
    lua_State* L = env->State();
    // The typed callbacks report errors with the Lua stack, so the anchor calls through a
    // traceback handler too.
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    const int traceback = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    auto raw = [L, traceback](const char* fn, int nargs, double a, double b) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, traceback);
        lua_getglobal(L, fn);
        if (nargs > 0) lua_pushnumber(L, a);
        if (nargs > 1) lua_pushnumber(L, b);
        lua_pcall(L, nargs, 0, -nargs - 2);
        lua_pop(L, 1);
    };
    lkbench::Compare(
        state, "Lua: frame ticks through typed callbacks", "raw lua_pcall of the same globals", 0.0,
        [&] {
            fixed(0.02f);
            update(0.016f, 0.016f);
            late();
        },
        [&] {
            raw("FixedUpdate", 1, 0.02, 0.0);
            raw("Update", 2, 0.016, 0.016);
            raw("LateUpdate", 0, 0.0, 0.0);
        });
}
BENCHMARK(BM_TickThroughLuaCallbacks);

}  // namespace

BENCHMARK_MAIN();
