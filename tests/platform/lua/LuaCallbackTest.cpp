// Typed callbacks into Lua: bound once by name, neutral when there is nothing to call.
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "platform/lua/LuaCallback.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"

namespace {

using lktest::EvalLua;
using lktest::RunLua;

// Each test has a fresh environment and defines its Lua functions as globals, since a callback is
// bound by global name.
class LuaCallbackTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
    }
    std::unique_ptr<lua::LuaEnv> env;
};

TEST_F(LuaCallbackTest, BoundCallbackPassesArgumentsAndReturnsTheResult) {
    RunLua(*env, "function GetLanguageTranslate(key, n) return key .. '#' .. n end\n"
                 "function Update(dt, unscaled) lastDt, lastUnscaled = dt, unscaled end");
    // The template signature fixes both directions: how the arguments are pushed and which type
    // the Lua result must have.
    lua::LuaCallback<std::string(const std::string&, int)> translate;
    lua::LuaCallback<void(float, float)> update;
    EXPECT_TRUE(translate.Bind(*env, "GetLanguageTranslate"));
    EXPECT_TRUE(update.Bind(*env, "Update"));
    EXPECT_EQ(translate("title", 3), "title#3");
    update(0.25f, 0.5f);
    // 0.25 and 0.5 are exact in binary, so the trip from float to Lua's double and back can be
    // compared for equality.
    EXPECT_EQ(EvalLua<float>(*env, "return lastDt"), 0.25f);
    EXPECT_EQ(EvalLua<float>(*env, "return lastUnscaled"), 0.5f);
}

TEST_F(LuaCallbackTest, UnboundCallbackGivesTheNeutralResult) {
    RunLua(*env, "NotAFunction = 12");
    // Three ways to have nothing to call: a name that isn't defined, a name that holds a number,
    // and a callback on which Bind was never called.
    lua::LuaCallback<int()> missing, notFunction, never;
    EXPECT_FALSE(missing.Bind(*env, "LateUpdate"));
    EXPECT_FALSE(notFunction.Bind(*env, "NotAFunction"));
    EXPECT_EQ(missing(), 0);
    EXPECT_EQ(notFunction(), 0);
    EXPECT_EQ(never(), 0);
    // The plain call hides the reason behind a neutral 0; Invoke reports it as a status.
    EXPECT_EQ(never.Invoke().status, lua::CallStatus::Unbound);
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(LuaCallbackTest, BindingIsOnceByName) {
    RunLua(*env, "function GetCellNum() return 4 end");
    lua::LuaCallback<int()> cells;
    cells.Bind(*env, "GetCellNum");
    RunLua(*env, "function GetCellNum() return 9 end");
    // The callback holds the function it found when it was bound, not the name. Redefining the
    // global has no effect until Bind is called again, which then replaces the old function.
    EXPECT_EQ(cells(), 4);
    cells.Bind(*env, "GetCellNum");
    EXPECT_EQ(cells(), 9);
}

TEST_F(LuaCallbackTest, LuaErrorIsLoggedWithStackAndGivesNeutral) {
    RunLua(*env, "function GetZValue(x)\n  local t = nil\n  return t.field + x\nend");
    lua::LuaCallback<float(float)> z;
    z.Bind(*env, "GetZValue");
    EXPECT_EQ(z(1.0f), 0.0f);
    ASSERT_EQ(log().Count(engine::LogType::Error), 1);
    const std::string& line = log().lines[0].message;
    // rfind with position 0 can match at the start alone, so this checks a prefix and leaves the
    // rest of the line, with the stack, free.
    EXPECT_EQ(line.rfind("GetZValue err : [string \"test\"]:3: attempt to index local 't' (a nil value)", 0), 0u) << line;
    EXPECT_NE(line.find("stack traceback:"), std::string::npos) << line;

    auto r = z.Invoke(1.0f);  // the caller's own account, not logged
    EXPECT_EQ(r.status, lua::CallStatus::Error);
    EXPECT_NE(r.error.stack.find("in function <[string \"test\"]:1>"), std::string::npos) << r.error.stack;
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(z.IsBound());  // a failing callback stays bound
}

TEST_F(LuaCallbackTest, NilResultIsNeutralAndWrongTypeIsAnError) {
    RunLua(*env, "function Nothing() end\nfunction Wrong() return {} end");
    lua::LuaCallback<std::string()> nothing, wrong;
    nothing.Bind(*env, "Nothing");
    wrong.Bind(*env, "Wrong");
    // No result at all counts as success, and the caller gets the empty string. A table is a real
    // value of the wrong type, so it is an error instead.
    EXPECT_EQ(nothing.Invoke().status, lua::CallStatus::Ok);
    EXPECT_EQ(nothing(), "");
    auto r = wrong.Invoke();
    EXPECT_EQ(r.status, lua::CallStatus::Error);
    EXPECT_EQ(r.error.message, "bad result: string expected, got table");
}

TEST_F(LuaCallbackTest, CallbackOfADisposedEnvironmentStaysNeutralAfterARebuild) {
    RunLua(*env, "function Update() calls = (calls or 0) + 1 end");
    lua::LuaCallback<void()> update;
    update.Bind(*env, "Update");
    update();
    env->Dispose();
    // Disposing the environment unbinds the callback by itself, with no call on the callback.
    EXPECT_FALSE(update.IsBound());
    update();  // nothing to call, nothing logged
    EXPECT_EQ(update.Invoke().status, lua::CallStatus::Unbound);

    env = lktest::NewEnv();  // may well reuse the old state's memory
    RunLua(*env, "function Update() calls = (calls or 0) + 1 end");
    update();
    // The old callback must not come to life in the new environment, even though a function of the
    // same name exists there. It counts again after a new Bind, so calls ends at 1.
    EXPECT_TRUE(env->GetGlobal("calls").IsNil());
    update.Bind(*env, "Update");
    update();
    EXPECT_EQ(EvalLua<int>(*env, "return calls"), 1);
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(LuaCallbackTest, CallFromAnotherThreadIsRefused) {
    RunLua(*env, "function Update() touched = true end");
    lua::LuaCallback<void()> update;
    update.Bind(*env, "Update");
    lua::CallStatus status = lua::CallStatus::Ok;
    // The join makes the thread finish before status is read, and keeps the locals captured by
    // reference alive while it runs.
    std::thread([&] { status = update.Invoke().status; }).join();
    EXPECT_EQ(status, lua::CallStatus::Error);
    // The function's body did not run, so the refusal comes before Lua is entered and not after.
    EXPECT_TRUE(env->GetGlobal("touched").IsNil());
}

}  // namespace

// ---- the per-call cost ----

namespace {
// Null means that nothing is counted. Being thread_local, it counts for the thread that set it,
// and allocations of other threads stay out of the figure.
thread_local long* g_newCount = nullptr;
}  // namespace

// Counting replacements of the global allocation functions (malloc/free underneath, as the
// defaults are), so a test can see every native allocation a call makes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_newCount) ++*g_newCount;
    // malloc(0) may return null, which would look like a lack of memory, so a request for 0 bytes
    // becomes one for 1.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The non-throwing form too: the standard library takes memory through it (temporary buffers),
// and a sanitizer's own version of it would not pair with the free() below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // Counted like the throwing form, so an allocation can't escape the test by using this one.
    if (g_newCount) ++*g_newCount;
    return std::malloc(n ? n : 1);
}
// Memory from both forms above comes from malloc, so each matching delete has to end in free. The
// default array forms call these, so they are covered too.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

TEST_F(LuaCallbackTest, SuccessfulCallAllocatesNothing) {
    RunLua(*env, "function Update(dt, unscaled) end");
    lua::LuaCallback<void(float, float)> update;
    update.Bind(*env, "Update");
    for (int i = 0; i < 5000; ++i) update(0.016f, 0.016f);  // once hot, LuaJIT has compiled it
    env->FullGC();
    // With garbage collected first and the collector stopped, memory use can't fall between the
    // two readings, so a collection can't hide an allocation.
    lua_gc(env->State(), LUA_GCSTOP, 0);
    // LUA_GCCOUNT gives whole kilobytes and LUA_GCCOUNTB the remaining bytes. With 3 and 100 the
    // sum is 3 * 1024 + 100 = 3172 bytes, exact enough to show even a small allocation.
    const int luaBefore = lua_gc(env->State(), LUA_GCCOUNTB, 0) + 1024 * lua_gc(env->State(), LUA_GCCOUNT, 0);
    long natives = 0;
    // Counting covers just the loop. The checks come after it is switched off, because the test
    // macros may allocate memory themselves.
    g_newCount = &natives;
    for (int i = 0; i < 1000; ++i) update(0.016f, 0.016f);
    g_newCount = nullptr;
    const int luaAfter = lua_gc(env->State(), LUA_GCCOUNTB, 0) + 1024 * lua_gc(env->State(), LUA_GCCOUNT, 0);
    EXPECT_EQ(natives, 0);
    EXPECT_EQ(luaAfter, luaBefore);

    RunLua(*env, "function Update() error('tick failed') end");
    // Needed because update still holds the empty function from before.
    update.Bind(*env, "Update");
    g_newCount = &natives;
    auto failed = update.Invoke(0.016f, 0.016f);  // only a failure builds its message
    g_newCount = nullptr;
    EXPECT_EQ(failed.status, lua::CallStatus::Error);
    // natives was 0 until here, so what it shows now came from the failing call. It also proves
    // that the counter works, without which the zero above would mean little.
    EXPECT_GT(natives, 0);
    // The environment is still alive and gets its collector back before it is torn down.
    lua_gc(env->State(), LUA_GCRESTART, 0);
}

}  // namespace
