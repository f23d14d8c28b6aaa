// Environments: where scripts come from, how errors read, and disposal requested from Lua.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaModule.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

using lktest::EvalLua;
using lktest::RunLua;

// Drives a real Lua environment with small scripts and checks what comes back: which loader
// answers a require, how errors read, when references are released, and what disposal does while
// Lua is still running. SetUp builds a fresh environment for each test, so loaders, globals and
// metatables do not carry over. The second fixture adds a bound class whose functions reach the
// environment through static fields. Those fields are set once the environment exists and cleared
// before it goes, so that order in SetUp and TearDown must be kept.
class LuaEnvTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
    }
    std::unique_ptr<lua::LuaEnv> env;
};

TEST_F(LuaEnvTest, PackagePathsAreEmptyAndOnlyPreloadPrecedesOurLoaders) {
    EXPECT_EQ(EvalLua<std::string>(*env, "return package.path"), "");
    EXPECT_EQ(EvalLua<std::string>(*env, "return package.cpath"), "");
    // The one loader left is the preload lookup. Each AddLoader below appends another, which makes
    // three.
    EXPECT_EQ(EvalLua<int>(*env, "return #package.loaders"), 1);

    std::vector<std::string> asked;
    // A loader returns the module's source text, or nullopt to let the next loader try.
    env->AddLoader([&](std::string& name) -> std::optional<std::string> {
        asked.push_back("first:" + name);
        if (name == "shared") return std::string("return 'from the first loader'");
        return std::nullopt;
    });
    env->AddLoader([&](std::string& name) -> std::optional<std::string> {
        asked.push_back("second:" + name);
        return std::string("return 'from the second loader'");
    });
    // Preload is filled after both loaders were added and still wins, because the search goes by
    // position in package.loaders.
    RunLua(*env, "package.preload.shared = function() return 'from preload' end");
    EXPECT_EQ(EvalLua<int>(*env, "return #package.loaders"), 3);
    EXPECT_EQ(EvalLua<std::string>(*env, "return require('shared')"), "from preload");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(EvalLua<std::string>(*env, "return require('other')"), "from the second loader");
    EXPECT_EQ(asked, (std::vector<std::string>{"first:other", "second:other"}));
}

TEST_F(LuaEnvTest, RequireNeverReadsTheFileSystem) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    auto dir = fs::temp_directory_path() / ("lk_lua_disk_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // require looks for it.
    std::ofstream(dir / "diskmod.lua") << "return 'read from disk'";
    auto cwd = fs::current_path();
    // Lua's usual search path includes the working directory, so moving here would let a default
    // file search succeed if one were still active.
    fs::current_path(dir);
    // Even a script that points package.path at the file finds nothing.
    auto plain = env->DoString("require('diskmod')", "chunk");
    auto pointed = env->DoString("package.path = '" + (dir / "?.lua").string() + "'\nrequire('diskmod')", "chunk");
    // The working directory is process-wide. It is put back before the directory is deleted and
    // before any check can fail.
    fs::current_path(cwd);
    fs::remove_all(dir);
    EXPECT_EQ(plain.status, lua::CallStatus::Error);
    EXPECT_NE(plain.error.message.find("module 'diskmod' not found"), std::string::npos) << plain.error.message;
    EXPECT_EQ(pointed.status, lua::CallStatus::Error);
    EXPECT_EQ(EvalLua<std::string>(*env, "return type(loadfile) .. type(dofile) .. type(package.loadlib)"),
              "nilnilnil");
}

TEST_F(LuaEnvTest, LoaderNamesTheChunkAfterTheFileItGives) {
    env->AddLoader([](std::string& name) -> std::optional<std::string> {
        if (name != "UI.Login.View") return std::nullopt;
        // The name is passed by reference, and what the loader leaves in it becomes the chunk
        // name. The '@' seen below marks it as a file name, so errors show the bare path instead
        // of [string "..."]. The error call is on the fourth line of the returned text, hence
        // ":4:".
        name = "UI/Login/View.lua";
        return std::string("local M = {}\nM.source = debug.getinfo(1, 'S').source\nfunction M.Boom()\n error('bad view')\nend\nreturn M");
    });
    EXPECT_EQ(EvalLua<std::string>(*env, "return require('UI.Login.View').source"), "@UI/Login/View.lua");
    auto r = env->DoString("require('UI.Login.View').Boom()", "chunk");
    EXPECT_EQ(r.error.message, "UI/Login/View.lua:4: bad view");
}

TEST_F(LuaEnvTest, LoaderFailuresFailTheRequireOnly) {
    env->AddLoader([](std::string& name) -> std::optional<std::string> {
        // The text is found but does not compile. The loader left the name alone, so the message
        // shows 'broken' both as module and as source.
        if (name == "broken") return std::string("this is not lua");
        // A C++ exception must not unwind through Lua frames; it has to arrive as a Lua error that
        // carries its what() text.
        throw std::runtime_error("asset cache unavailable");
    });
    auto broken = env->DoString("require('broken')", "chunk");
    EXPECT_NE(broken.error.message.find("error loading module 'broken' from 'broken'"), std::string::npos);
    auto thrown = env->DoString("require('other')", "chunk");
    EXPECT_NE(thrown.error.message.find("native loader failed for module 'other': asset cache unavailable"), std::string::npos);
    EXPECT_EQ(EvalLua<int>(*env, "return 40 + 2"), 42);
}

TEST_F(LuaEnvTest, ErrorsCarryMessageAndLuaStack) {
    // Neither call is a tail call, which would drop the caller's frame, so both function names
    // stay in the traceback.
    auto r = env->DoString("local function inner() error('boom') end\nlocal function outer() inner() end\nouter()", "chunk");
    ASSERT_EQ(r.status, lua::CallStatus::Error);
    EXPECT_EQ(r.error.message, "[string \"chunk\"]:1: boom");
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(r.error.stack.rfind("stack traceback:", 0), 0u) << r.error.stack;
    EXPECT_NE(r.error.stack.find("in function 'inner'"), std::string::npos) << r.error.stack;
    EXPECT_NE(r.error.stack.find("in function 'outer'"), std::string::npos) << r.error.stack;

    auto syntax = env->DoString("local = 1", "chunk");
    EXPECT_EQ(syntax.status, lua::CallStatus::Error);
    EXPECT_NE(syntax.error.message.find("[string \"chunk\"]:1:"), std::string::npos);

    // Lua adds a position only to string errors. A table is described by its type unless
    // __tostring supplies the text.
    EXPECT_EQ(env->DoString("error({})").error.message, "(error object is a table value)");
    EXPECT_EQ(env->DoString("error(setmetatable({}, {__tostring = function() return 'custom' end}))").error.message, "custom");
}

TEST_F(LuaEnvTest, GlobalsAreReadRawPastAStrictMetatable) {
    // From here on an ordinary read of an undefined global raises an error. GetGlobal must skip
    // metamethods to answer nil.
    RunLua(*env, "setmetatable(_G, {__index = function(_, k) error('undefined global ' .. k) end})");
    EXPECT_TRUE(env->GetGlobal("Missing").IsNil());
    env->SetGlobal("answer", 42);
    EXPECT_EQ(env->GetGlobal("answer").As<int>(), 42);
}

TEST_F(LuaEnvTest, DisposedEnvironmentRunsNothing) {
    // No Lua call is running, so the environment closes at once and Dispose returns true. Inside a
    // call it returns false and closes later.
    EXPECT_TRUE(env->Dispose());
    EXPECT_TRUE(env->IsDisposed());
    EXPECT_EQ(env->State(), nullptr);
    EXPECT_EQ(env->DoString("x = 1").status, lua::CallStatus::Unbound);
    EXPECT_EQ(env->Eval<int>("return 1").value, 0);
}

TEST_F(LuaEnvTest, ReferencesDroppedOnAnotherThreadAreReleasedAtTheTick) {
    // The table holds its values weakly, so watch[1] turns nil once nothing else refers to the
    // inner table. That makes the native reference's effect visible from Lua.
    RunLua(*env, "watch = setmetatable({}, {__mode = 'v'})\n watch[1] = {}");
    auto held = std::make_unique<lua::LuaRef>(EvalLua<lua::LuaRef>(*env, "return watch[1]"));
    // The join makes sure the reference has been dropped before the next line. A Lua state must
    // not be used from two threads at once, so the actual release waits for Tick.
    std::thread([&] { held.reset(); }).join();
    env->FullGC();
    EXPECT_TRUE(EvalLua<bool>(*env, "return watch[1] ~= nil"));  // still referenced until the tick
    env->Tick();
    // Tick only gives up the reference; a collection is still needed to clear the weak entry.
    env->FullGC();
    EXPECT_TRUE(EvalLua<bool>(*env, "return watch[1] == nil"));
}

// ---- disposing from inside a call ----

struct Host {
    // Does not own the environment. The bound lambdas capture nothing and read this pointer at the
    // time of the call.
    static inline lua::LuaEnv* env = nullptr;
    static inline std::vector<std::string> marks;
    // Lets a native function called from Lua call back into Lua, which gives the tests a nested
    // call.
    static inline lua::LuaCallback<void()> nested;
};

class DeferredDisposeTest : public LuaEnvTest {
protected:
    void SetUp() override {
        LuaEnvTest::SetUp();
        Host::env = env.get();
        // Static, so marks from an earlier test in the same process would otherwise still be here.
        Host::marks.clear();
        lua::Module m(*env);
        m.Class<Host>("Sample.Host")
            .Static("Dispose", [] { return Host::env->Dispose(); })
            .Static("Restart", [] { Host::env->RequestDispose(); })
            .Static("Mark", [](const std::string& s) { Host::marks.push_back(s); })
            .Static("IsOpen", [] { return !Host::env->IsDisposed(); })
            .Static("CallNested", [] { Host::nested(); });
    }
    void TearDown() override {
        // The callback is static and would outlive the fixture's environment, so it lets go of its
        // Lua function first.
        Host::nested.Reset();
        Host::env = nullptr;
        LuaEnvTest::TearDown();
    }
};

TEST_F(DeferredDisposeTest, DisposeFromLuaTakesEffectWhenTheCallReturns) {
    RunLua(*env,
           "local H = Client.Sample.Host\n"
           "H.Mark(tostring(H.Dispose()))\n"
           "H.Mark(tostring(H.IsOpen()))");
    EXPECT_EQ(Host::marks, (std::vector<std::string>{"false", "true"}));
    EXPECT_TRUE(env->IsDisposed());
}

TEST_F(DeferredDisposeTest, RequestInsideANestedCallWaitsForTheOutermost) {
    int handled = 0;
    // With a handler set, the handler does the disposing. The counter shows that one request leads
    // to one call.
    env->SetDeferredDisposeHandler([&] {
        ++handled;
        env->Dispose();
    });
    RunLua(*env, "function Inner() Client.Sample.Host.Restart() Client.Sample.Host.Mark('inner done') end");
    Host::nested.Bind(*env, "Inner");
    // The chunk is the outer call and Inner the nested one. IsOpen runs after Inner has returned
    // and still gives "true", so the end of the nested call did not trigger the disposal.
    RunLua(*env, "Client.Sample.Host.CallNested()\n Client.Sample.Host.Mark(tostring(Client.Sample.Host.IsOpen()))");
    EXPECT_EQ(Host::marks, (std::vector<std::string>{"inner done", "true"}));
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(env->IsDisposed());
}

TEST_F(DeferredDisposeTest, CallbackRunsWhileACoroutineIsActive) {
    RunLua(*env, "function Inner() Client.Sample.Host.Mark('inner') end");
    Host::nested.Bind(*env, "Inner");
    // Each resume calls Inner from the coroutine, and Inner has returned before the yield, so no
    // native frame is on the stack when the coroutine suspends.
    RunLua(*env,
           "local co = coroutine.wrap(function()\n"
           "  for i = 1, 3 do Client.Sample.Host.CallNested() coroutine.yield(i) end\n"
           "end)\n"
           "co() co() co()");
    EXPECT_EQ(Host::marks, (std::vector<std::string>{"inner", "inner", "inner"}));
    EXPECT_TRUE(log().lines.empty());
    // coroutine.resume catches the error and returns false, so the chunk itself succeeds.
    RunLua(*env, "co = coroutine.create(function() error('in coroutine') end)\n ok, err = coroutine.resume(co)");
    EXPECT_FALSE(EvalLua<bool>(*env, "return ok"));
}

TEST_F(DeferredDisposeTest, HandlerMayReplaceTheEnvironmentThatRanTheRequest) {
    std::unique_ptr<lua::LuaEnv> replaced;
    env->SetDeferredDisposeHandler([&] {
        // The handler destroys the very environment that is calling it, so nothing of the old one
        // may be needed once it returns.
        replaced = std::move(env);  // the host drops the old environment and builds a new one
        replaced.reset();
        env = lua::LuaEnv::Create();
    });
    lua::LuaCallback<void()> restart;
    RunLua(*env, "function Go() Client.Sample.Host.Restart() end");
    restart.Bind(*env, "Go");
    restart();
    ASSERT_NE(env, nullptr);
    // The callback belonged to the old environment and must report itself unbound instead of
    // pointing into a closed state.
    EXPECT_FALSE(restart.IsBound());
    EXPECT_EQ(EvalLua<int>(*env, "return 5"), 5);
}

TEST_F(DeferredDisposeTest, DestroyingTheEnvironmentDuringACallClosesItAfterwards) {
    Host::nested = {};
    env->SetDeferredDisposeHandler([&] { ADD_FAILURE() << "the handler goes with its environment"; });
    lua::LuaCallback<void()> drop;
    RunLua(*env, "function Drop() Client.Sample.Host.Mark('dropping') DropNative() Client.Sample.Host.Mark('still running') end");
    // A native function that destroys the environment object while Lua runs in it.
    lua_State* L = env->State();
    // A lua_CFunction cannot have captures, so the lambda reaches the owner through a static.
    static std::unique_ptr<lua::LuaEnv>* owner = nullptr;
    owner = &env;
    lua_pushcfunction(L, [](lua_State*) -> int {
        // Drop is still on the Lua stack here. The object goes now, but the state has to stay open
        // until Drop returns, as the second mark shows. After this point the script calls only
        // Mark, which does not touch Host::env.
        owner->reset();
        return 0;
    });
    lua_setglobal(L, "DropNative");
    drop.Bind(*env, "Drop");
    drop();
    EXPECT_EQ(env, nullptr);
    EXPECT_EQ(Host::marks, (std::vector<std::string>{"dropping", "still running"}));
    EXPECT_FALSE(drop.IsBound());
}

}  // namespace
