// Plain value conversions, both ways, through a bound echo of each kind.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/OrderedMap.h"
#include "platform/lua/LuaModule.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"

namespace {

using lktest::EvalLua;
using lktest::RunLua;

// Sends C++ values into Lua and back through bound functions, one for each kind of value, so a
// single call covers both reading an argument and writing a result. SetUp binds them in a fresh
// environment under Client.Sample.Echo. Tests that expect success read the result with EvalLua,
// while refused arguments go through ErrorOf, which turns the Lua error into text to compare.
// Several tests first store the class in a global E, which their later chunks and ErrorOf calls
// rely on.
enum class CloudKind { Lock = 0, HalfLock = 1, Unlock = 2 };

// Empty on purpose: it only gives the binding a type to attach the static functions to.
struct Echo {};

class LuaValueTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
        lua::Module m(*env);
        m.Class<Echo>("Sample.Echo")
            .Static("Bool", [](bool v) { return v; })
            .Static("Int", [](int v) { return v; })
            .Static("Int64", [](int64_t v) { return v; })
            .Static("Byte", [](uint8_t v) { return v; })
            .Static("Double", [](double v) { return v; })
            .Static("Text", [](const std::string& v) { return v; })
            .Static("Kind", [](CloudKind v) { return v; })
            .Static("Ints", [](const std::vector<int>& v) { return v; })
            .Static("Names", [](std::vector<std::string> v) { return v; })
            .Static("Map", [](const std::map<std::string, int>& v) { return v; })
            .Static("Ordered", [](const engine::OrderedMap<std::string, std::string>& v) { return v; })
            .Static("Vec2", [](glm::vec2 v) { return v * 2.0f; })
            .Static("Vec3", [](glm::vec3 v) { return v + glm::vec3(1, 1, 1); })
            .Static("Maybe", [](std::optional<int> v) { return v ? std::optional<int>(*v + 1) : std::nullopt; })
            .Static("Pair", [] { return std::make_tuple(1, std::string("two")); })
            .Static("Table", [](lua::LuaRef t) { return t.Get<int>("n"); })
            .Static("Either", [](std::variant<int, std::string> v) { return v; });
    }
    std::string ErrorOf(const std::string& call) {
        // The call is wrapped in a function so that its argument errors happen inside pcall. If
        // nothing is refused, the result is 'no error', which shows up as a plain text mismatch.
        return EvalLua<std::string>(*env, "local ok, err = pcall(function() return " + call + " end)\n"
                                          "return ok and 'no error' or err");
    }
    std::unique_ptr<lua::LuaEnv> env;
};

TEST_F(LuaValueTest, ScalarsRoundTrip) {
    RunLua(*env, "E = Client.Sample.Echo");
    // A nil counts as false, but other types are not judged by truthiness: Bool(1) is refused in
    // the next test.
    EXPECT_TRUE(EvalLua<bool>(*env, "return E.Bool(true) == true and E.Bool(nil) == false"));
    EXPECT_EQ(EvalLua<int>(*env, "return E.Int(-12)"), -12);
    // Lua numbers here are doubles, and up to 2^53 a double holds every integer exactly.
    EXPECT_EQ(EvalLua<int64_t>(*env, "return E.Int64(2^53)"), int64_t(1) << 53);
    EXPECT_EQ(EvalLua<double>(*env, "return E.Double(0.1)"), 0.1);
    // Lua sees the escape \0 inside the text. The expected string needs its length of 3, or it
    // would end at the NUL.
    EXPECT_EQ(EvalLua<std::string>(*env, "return E.Text('a\\0b')"), std::string("a\0b", 3));
    EXPECT_EQ(EvalLua<std::string>(*env, "return E.Text(12)"), "12");
    EXPECT_EQ(EvalLua<CloudKind>(*env, "return E.Kind(2)"), CloudKind::Unlock);
}

TEST_F(LuaValueTest, NumbersThatDoNotFitAreRefused) {
    // Two different refusals: 2.5 and NaN are not integers at all, while 256 and -1 are integers
    // outside a byte's 0 to 255.
    EXPECT_EQ(ErrorOf("Client.Sample.Echo.Int(2.5)"), "bad argument #1 to 'Sample.Echo.Int' (number has no integer representation)");
    EXPECT_EQ(ErrorOf("Client.Sample.Echo.Byte(256)"), "bad argument #1 to 'Sample.Echo.Byte' (number out of range)");
    EXPECT_EQ(ErrorOf("Client.Sample.Echo.Byte(-1)"), "bad argument #1 to 'Sample.Echo.Byte' (number out of range)");
    EXPECT_EQ(ErrorOf("Client.Sample.Echo.Int(0/0)"), "bad argument #1 to 'Sample.Echo.Int' (number has no integer representation)");
    EXPECT_EQ(ErrorOf("Client.Sample.Echo.Bool(1)"), "bad argument #1 to 'Sample.Echo.Bool' (boolean expected, got number)");
}

TEST_F(LuaValueTest, ContainersRoundTrip) {
    RunLua(*env, "E = Client.Sample.Echo");
    EXPECT_EQ(EvalLua<std::vector<int>>(*env, "return E.Ints({3, 1, 2})"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(EvalLua<int>(*env, "return #E.Names({'a', 'b'})"), 2);
    EXPECT_EQ(EvalLua<std::string>(*env, "return E.Names({'a', 'b'})[2]"), "b");
    auto m = EvalLua<std::map<std::string, int>>(*env, "return E.Map({x = 1, y = 2})");
    EXPECT_EQ(m, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(EvalLua<std::string>(*env, "return E.Ordered({k = 'v'}).k"), "v");
    // The prefix names the failing element by its Lua index, so 'x' in second place gives [2].
    EXPECT_EQ(ErrorOf("E.Ints({1, 'x'})"), "bad argument #1 to 'Sample.Echo.Ints' ([2]: number expected, got string)");
    // {1} stores its value under the number key 1, which a map with string keys does not accept.
    EXPECT_EQ(ErrorOf("E.Map({1})"), "bad argument #1 to 'Sample.Echo.Map' (string keys expected, got a number key)");
}

TEST_F(LuaValueTest, VectorsAreTablesWithNamedFields) {
    // The functions change the value, so the result shows it went through C++. The missing z reads
    // as 0 and comes back as 0 + 1 = 1, whereas a missing y is an error.
    RunLua(*env, "E = Client.Sample.Echo\n v2 = E.Vec2({x = 1, y = 2})\n v3 = E.Vec3({x = 1, y = 2})");
    EXPECT_EQ(EvalLua<glm::vec2>(*env, "return v2"), glm::vec2(2, 4));
    EXPECT_EQ(EvalLua<glm::vec3>(*env, "return v3"), glm::vec3(2, 3, 1));
    EXPECT_EQ(EvalLua<float>(*env, "return v3.z"), 1.0f);
    EXPECT_EQ(ErrorOf("E.Vec2({x = 1})"), "bad argument #1 to 'Sample.Echo.Vec2' (y: number expected, got nil)");
}

TEST_F(LuaValueTest, OptionalIsNilAndTuplesAreSeveralResults) {
    // Maybe() without an argument reads as an empty optional and returns nil; Maybe(4) returns 5.
    RunLua(*env, "E = Client.Sample.Echo\n a = E.Maybe()\n b = E.Maybe(4)\n one, two = E.Pair()");
    EXPECT_TRUE(env->GetGlobal("a").IsNil());
    EXPECT_EQ(EvalLua<int>(*env, "return b"), 5);
    EXPECT_EQ(EvalLua<int>(*env, "return one"), 1);
    EXPECT_EQ(EvalLua<std::string>(*env, "return two"), "two");
    EXPECT_EQ(EvalLua<int>(*env, "return E.Table({n = 8})"), 8);
}

TEST_F(LuaValueTest, AVariantIsTheFirstKindThatConverts) {
    RunLua(*env, "E = Client.Sample.Echo");
    // The order of the alternatives matters. A string parameter also accepts numbers, so with the
    // string first 5 would come back as '5' and this comparison would fail.
    EXPECT_TRUE(EvalLua<bool>(*env, "return E.Either(5) == 5"));
    EXPECT_TRUE(EvalLua<bool>(*env, "return E.Either('five') == 'five'"));
    EXPECT_NE(ErrorOf("E.Either({})").find("got table"), std::string::npos);
}

}  // namespace
