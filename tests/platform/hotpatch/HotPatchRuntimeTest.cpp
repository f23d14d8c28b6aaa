// The code-patch runtime through real Lua and a bound example class: what a patch can replace,
// what it sees, and that a failing patch changes nothing.
#include "platform/hotpatch/HotPatchRuntime.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaModule.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"

namespace Patchable {

// Offers a const method, a method that changes state and a static, so that patches can be tried on
// each. Unpatched, Greet("you") gives "hello you" and Twice(4) gives 8.
class Greeter {
public:
    std::string Greet(const std::string& who) const { return "hello " + who; }
    int Count() { return ++count; }
    static int Twice(int n) { return 2 * n; }
    int count = 0;
};

// Adds nothing of its own, so a changed greeting on it can only come from the base class.
class LoudGreeter : public Greeter {};

}  // namespace Patchable

namespace {

using engine::hotpatch::HotPatchRuntime;
using engine::hotpatch::PatchResult;
using Patchable::Greeter;

// Gives each test a fresh Lua environment with the two classes bound, since a patch changes the
// environment it is applied to.
class HotPatchRuntimeTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
        lua::Module m(*env);
        // Scripts reach the class as Client.Demo.Greeter, while a patch names it without the
        // Client part.
        m.Class<Greeter>("Demo.Greeter")
            .Constructor<>()
            .Method("Greet", &Greeter::Greet)
            .Method("Count", &Greeter::Count)
            .Static("Twice", &Greeter::Twice);
        m.Class<Patchable::LoudGreeter, Greeter>("Demo.LoudGreeter").Constructor<>();
        // Both objects exist before a patch is applied, so the tests also show that replacements
        // reach objects already made.
        lktest::RunLua(*env, "g = Client.Demo.Greeter() loud = Client.Demo.LoudGreeter()");
    }
    PatchResult Apply(const std::string& chunk) {
        // Log lines from the runtime and from the patch land in lines in the order they were sent.
        return HotPatchRuntime::Apply(*env, chunk, "Skeld/extra.bytes", [this](const std::string& l) { lines.push_back(l); });
    }
    std::string Eval(const std::string& chunk) { return lktest::EvalLua<std::string>(*env, chunk); }

    std::unique_ptr<lua::LuaEnv> env;
    std::vector<std::string> lines;
};

TEST_F(HotPatchRuntimeTest, AMethodAndAStaticAreReplacedAndTheOldOnesHandedBack) {
    // The patch table comes in as the chunk's argument and also as the global HotPatch; both are
    // used here. Registering returns the old function, and greet and twice are declared first so
    // that the new bodies capture them as locals instead of looking up globals.
    auto r = Apply(R"(
        local patch = ...
        local greet, twice
        greet = patch.Method("Demo.Greeter", "Greet", function(self, who) return greet(self, who) .. "!" end)
        twice = HotPatch.Static("Demo.Greeter", "Twice", function(n) return twice(n) + 1 end)
        patch.Log("greeting fixed", 2))");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.replaced, (std::vector<std::string>{"Demo.Greeter:Greet", "Demo.Greeter.Twice"}));
    EXPECT_EQ(Eval("return g:Greet('you')"), "hello you!");
    // The old function still does the doubling: 2 * 4 = 8, and the patch adds 1.
    EXPECT_EQ(lktest::EvalLua<int>(*env, "return Client.Demo.Greeter.Twice(4)"), 9);
    // A derived class sees its base's new method.
    EXPECT_EQ(Eval("return loud:Greet('all')"), "hello all!");
    // The patch's own line comes before the "replaced" lines although it is logged last in the
    // chunk: replacements are made after the chunk has finished.
    ASSERT_EQ(lines.size(), 5u);
    // Compares just the start of the line, as the part in brackets is not fixed by this test.
    EXPECT_EQ(lines[0].rfind("hotpatch: applying Skeld/extra.bytes (", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "greeting fixed\t2");
    EXPECT_EQ(lines[2], "hotpatch: replaced Demo.Greeter:Greet");
    EXPECT_EQ(lines[3], "hotpatch: replaced Demo.Greeter.Twice");
    EXPECT_EQ(lines[4], "hotpatch: Skeld/extra.bytes applied, 2 replacements");
}

TEST_F(HotPatchRuntimeTest, BytecodeIsAPatchToo) {
    std::string bytecode = Eval(R"(return string.dump(loadstring([[
        local patch = ...
        patch.Method("Demo.Greeter", "Count", function(self) return -1 end)]])))");
    // These three bytes open LuaJIT bytecode, which confirms that Apply gets a compiled chunk and
    // not source text.
    ASSERT_EQ(bytecode.substr(0, 3), "\x1bLJ");
    auto r = Apply(bytecode);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(lktest::EvalLua<int>(*env, "return g:Count()"), -1);
}

TEST_F(HotPatchRuntimeTest, APatchThatFailsHalfWayReplacesNothing) {
    // The first three register a valid Greet before they fail, through an error, an unknown class
    // and an unknown method, so applying replacements one at a time would leave Greet changed.
    const char* failing[] = {
        R"(local p = ... p.Method("Demo.Greeter", "Greet", function() return "x" end) error("boom"))",
        R"(local p = ... p.Method("Demo.Greeter", "Greet", function() return "x" end) p.Method("Demo.Nope", "A", print))",
        R"(local p = ... p.Method("Demo.Greeter", "Greet", function() return "x" end) p.Method("Demo.Greeter", "Nope", print))",
        R"(local p = ... p.Static("Demo.Greeter", "Greet", function() end))",  // a method is not a static
        R"(local p = ... p.Method("Demo.Greeter", "Greet", "not a function"))",
        "this is not lua",
    };
    for (const char* chunk : failing) {
        SCOPED_TRACE(chunk);
        lines.clear();
        auto r = Apply(chunk);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.replaced.empty());
        EXPECT_EQ(Eval("return g:Greet('you')"), "hello you");
        // One line announces the patch and one tells why it failed; no "replaced" line may appear
        // between them.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].rfind("hotpatch: Skeld/extra.bytes not applied: ", 0), 0u) << lines[1];
    }
}

TEST_F(HotPatchRuntimeTest, APatchCanReachNoLoaderNoNativeLibraryAndNoGlobalTable) {
    // The asserts run inside the patch, so a name that should be hidden but isn't makes Apply fail
    // with an error. The patch's print goes to the log callback, which is how "sandbox ok" reaches
    // lines.
    auto r = Apply(R"(
        assert(require == nil and package == nil and load == nil and loadstring == nil and debug == nil)
        assert(jit == nil and ffi == nil and io == nil and os == nil and setfenv == nil and getfenv == nil)
        assert(_G == nil and dofile == nil and loadfile == nil and module == nil)
        assert(type(string.format) == "function" and type(Client.Demo.Greeter) == "table" and HotPatch ~= nil)
        print("sandbox ok"))");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "sandbox ok"), lines.end());
}

TEST_F(HotPatchRuntimeTest, FunctionsAPatchInstallsKeepItsEnvironmentAndCannotRegisterLater) {
    auto r = Apply(R"(
        local patch = ...
        patch.Method("Demo.Greeter", "Greet", function(self, who)
          local ok, err = pcall(patch.Method, "Demo.Greeter", "Count", function() end)
          print("late log is dropped")
          return tostring(require) .. " " .. tostring(ok) .. " " .. tostring(err)
        end))");
    ASSERT_TRUE(r.ok) << r.error;
    lines.clear();
    // Greet runs here after Apply has returned. "nil" shows that require is still hidden from it,
    // and "false" with the message shows that the late registration was refused.
    EXPECT_EQ(Eval("return g:Greet('x')"), "nil false HotPatch: registrations are taken only while the patch runs");
    EXPECT_TRUE(lines.empty());
    // Count is still the original, which goes from 0 to 1; the refused empty function would have
    // returned nothing.
    EXPECT_EQ(lktest::EvalLua<int>(*env, "return g:Count()"), 1);
}

TEST_F(HotPatchRuntimeTest, ADisposedEnvironmentAppliesNothing) {
    // The environment is disposed while its object stays alive, so Apply gets a valid reference
    // and has to report the state through its result.
    env->Dispose();
    auto r = Apply("return");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

}  // namespace
