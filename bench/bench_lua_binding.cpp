// The binding layer's overhead, as ratios against the raw Lua C API doing the same work:
// a bound method called from Lua vs a raw lua_CFunction, and the three per-frame typed
// callbacks vs raw lua_pcall of the same globals.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaModule.h"

namespace {

struct Counter {
    int value = 0;
    int Add(int n) { return value += n; }
};

constexpr int kCallsPerChunk = 1000;

int RawAdd(lua_State* L) {
    auto* c = *static_cast<Counter**>(lua_touserdata(L, 1));
    lua_pushinteger(L, c->Add(static_cast<int>(lua_tointeger(L, 2))));
    return 1;
}

std::unique_ptr<lua::LuaEnv> MakeEnv(std::shared_ptr<Counter>& counter) {
    auto env = lua::LuaEnv::Create();
    lua::Module m(*env);
    m.Class<Counter>("Bench.Counter").Method("Add", &Counter::Add);
    counter = std::make_shared<Counter>();
    env->SetGlobal("bound", counter);
    lua_State* L = env->State();
    *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = counter.get();
    lua_setglobal(L, "raw");
    lua_pushcfunction(L, RawAdd);
    lua_setglobal(L, "RawAdd");
    env->DoString("function CallBound(n) local o = bound for i = 1, n do o:Add(1) end end\n"
                  "function CallRaw(n) local o, f = raw, RawAdd for i = 1, n do f(o, 1) end end\n"
                  "function Update(dt, unscaled) end\nfunction LateUpdate() end\nfunction FixedUpdate(dt) end");
    return env;
}

void RunLoop(benchmark::State& state, const char* fn) {
    std::shared_ptr<Counter> counter;
    auto env = MakeEnv(counter);
    lua::LuaCallback<void(int)> loop;
    loop.Bind(*env, fn);
    for (auto _ : state) loop(kCallsPerChunk);
    state.SetItemsProcessed(state.iterations() * kCallsPerChunk);
}

void BM_BoundMethodFromLua(benchmark::State& state) { RunLoop(state, "CallBound"); }
void BM_RawCFunctionFromLua(benchmark::State& state) { RunLoop(state, "CallRaw"); }

void BM_TickThroughLuaCallbacks(benchmark::State& state) {
    std::shared_ptr<Counter> counter;
    auto env = MakeEnv(counter);
    lua::LuaCallback<void(float, float)> update;
    lua::LuaCallback<void()> late;
    lua::LuaCallback<void(float)> fixed;
    update.Bind(*env, "Update");
    late.Bind(*env, "LateUpdate");
    fixed.Bind(*env, "FixedUpdate");
    for (auto _ : state) {
        fixed(0.02f);
        update(0.016f, 0.016f);
        late();
    }
}

void BM_TickThroughRawPcall(benchmark::State& state) {
    std::shared_ptr<Counter> counter;
    auto env = MakeEnv(counter);
    lua_State* L = env->State();
    for (auto _ : state) {
        lua_getglobal(L, "FixedUpdate");
        lua_pushnumber(L, 0.02);
        lua_pcall(L, 1, 0, 0);
        lua_getglobal(L, "Update");
        lua_pushnumber(L, 0.016);
        lua_pushnumber(L, 0.016);
        lua_pcall(L, 2, 0, 0);
        lua_getglobal(L, "LateUpdate");
        lua_pcall(L, 0, 0, 0);
    }
}

BENCHMARK(BM_BoundMethodFromLua);
BENCHMARK(BM_RawCFunctionFromLua);
BENCHMARK(BM_TickThroughLuaCallbacks);
BENCHMARK(BM_TickThroughRawPcall);

}  // namespace

BENCHMARK_MAIN();
