// The scripts' "rapidjson" module, exercised from Lua.
#include <string>

#include "platform/lua/RapidJsonModule.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"

namespace {

using lktest::EvalLua;
using lktest::RunLua;

class RapidJsonTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
        lua::RegisterRapidJson(*env);
        RunLua(*env,
               "json = require('rapidjson')\n"
               "function canon(v) return json.encode(v, {sort_keys = true}) end\n"
               "function fails(ok, msg) return ok == nil and type(msg) == 'string' and msg or 'no error' end");
    }
    std::string Lua(const std::string& expr) { return EvalLua<std::string>(*env, "return " + expr); }
    std::unique_ptr<lua::LuaEnv> env;
};

TEST_F(RapidJsonTest, TextRoundTripsThroughLua) {
    const char* cases[] = {
        R"({"a":1,"b":[true,false,null],"c":"x\"y\n","d":1.5,"e":{},"f":[]})",
        R"([[],[[]],{}])",
        R"(-0.25)",
        R"(1e300)",
        R"("caf\u00e9")",
        R"([9007199254740992,-3])",
    };
    for (const char* text : cases) {
        env->SetGlobal("text", std::string(text));
        std::string expected = text;
        if (expected == R"("caf\u00e9")") expected = "\"caf\xc3\xa9\"";
        EXPECT_EQ(Lua("canon(json.decode(text))"), expected) << text;
    }
}

TEST_F(RapidJsonTest, TablesAreArraysOnlyWithKeysOneToN) {
    EXPECT_EQ(Lua("json.encode({1, 2, 3})"), "[1,2,3]");
    EXPECT_EQ(Lua("json.encode({})"), "{}");
    EXPECT_EQ(Lua("canon({[1] = 'a', [3] = 'c'})"), R"({"1":"a","3":"c"})");
    EXPECT_EQ(Lua("canon({1, 2, x = 3})"), R"({"1":1,"2":2,"x":3})");
    EXPECT_EQ(Lua("json.encode(json.array({}))"), "[]");
    EXPECT_EQ(Lua("json.encode(json.array())"), "[]");
    EXPECT_EQ(Lua("canon(json.object({5, 6}))"), R"({"1":5,"2":6})");
    EXPECT_EQ(Lua("json.encode(setmetatable({}, {__jsontype = 'array'}))"), "[]");
}

TEST_F(RapidJsonTest, NumbersAreIntegersWhenExact) {
    EXPECT_EQ(Lua("json.encode({3, 3.25, -0, 2^53, 1e20, 0.1})"), "[3,3.25,0,9007199254740992,100000000000000000000.0,0.1]");
    EXPECT_EQ(Lua("fails(json.encode(0/0))"), "rapidjson.encode: cannot encode NaN or infinity");
    EXPECT_EQ(Lua("fails(json.encode({math.huge}))"), "rapidjson.encode: cannot encode NaN or infinity");
}

TEST_F(RapidJsonTest, NullIsAUniqueSentinel) {
    EXPECT_EQ(Lua("type(json.null)"), "userdata");
    EXPECT_TRUE(EvalLua<bool>(*env, "return json.decode('[null, 1]')[1] == json.null"));
    EXPECT_TRUE(EvalLua<bool>(*env, "return #json.decode('[null, null]') == 2"));
    EXPECT_TRUE(EvalLua<bool>(*env, "return json.decode('{\"a\": null}').a == json.null"));
    EXPECT_EQ(Lua("json.encode({json.null, 2})"), "[null,2]");
    EXPECT_EQ(Lua("json.encode(nil)"), "null");
    EXPECT_EQ(Lua("fails(json.encode({f = print}))"), "rapidjson.encode: cannot encode a function value");
}

TEST_F(RapidJsonTest, BadInputGivesNilAndAMessage) {
    EXPECT_EQ(Lua("fails(json.decode('{'))"), "rapidjson.decode: Missing a name for object member. (at offset 1)");
    EXPECT_EQ(Lua("fails(json.decode('[1] x'))"), "rapidjson.decode: The document root must not be followed by other values. (at offset 4)");
    EXPECT_EQ(Lua("fails(json.decode(''))"), "rapidjson.decode: The document is empty. (at offset 0)");
    EXPECT_EQ(Lua("fails(json.decode('[1]\\0[2]'))"), "rapidjson.decode: unexpected NUL character (at offset 3)");
    EXPECT_EQ(Lua("fails(json.decode(42))"), "rapidjson.decode: string expected, got number");
    EXPECT_EQ(Lua("fails(json.encode(1, 'pretty'))"), "rapidjson.encode: options must be a table, got string");
}

TEST_F(RapidJsonTest, DeepNestingIsRefusedCleanly) {
    EXPECT_EQ(Lua("fails(json.decode(string.rep('[', 100000)))"),
              "rapidjson.decode: nesting deeper than 512 levels (at offset 512)");
    EXPECT_TRUE(EvalLua<bool>(*env, "return json.decode(string.rep('[', 512) .. string.rep(']', 512)) ~= nil"));
    EXPECT_EQ(Lua("fails(json.decode(string.rep('{\"a\":', 600) .. '1' .. string.rep('}', 600)))"),
              "rapidjson.decode: nesting deeper than 512 levels (at offset 2560)");

    RunLua(*env, "function nest(n) local t = {} for i = 1, n do t = {t} end return t end");
    EXPECT_EQ(Lua("fails(json.encode(nest(600)))"), "rapidjson.encode: nesting deeper than 512 levels");
    EXPECT_NE(Lua("json.encode(nest(500))"), "");
}

TEST_F(RapidJsonTest, CyclesAreRefusedButSharedTablesAreFine) {
    EXPECT_EQ(Lua("fails(json.encode((function() local t = {} t.self = t return t end)()))"),
              "rapidjson.encode: cannot encode a table that contains itself");
    EXPECT_EQ(Lua("fails(json.encode((function() local a, b = {}, {} a[1] = b b[1] = a return a end)()))"),
              "rapidjson.encode: cannot encode a table that contains itself");
    EXPECT_EQ(Lua("(function() local s = {1} return json.encode({s, s}) end)()"), "[[1],[1]]");
}

TEST_F(RapidJsonTest, HugeInputIsHandled) {
    RunLua(*env, "big = {} for i = 1, 200000 do big[i] = i end\n text = json.encode(big)\n back = json.decode(text)");
    EXPECT_EQ(EvalLua<int>(*env, "return #back"), 200000);
    EXPECT_EQ(EvalLua<int>(*env, "return back[200000]"), 200000);
    EXPECT_EQ(Lua("json.encode(string.rep('x', 1000000)):sub(1, 3)"), "\"xx");
}

TEST_F(RapidJsonTest, PrettyOutputIsStillJson) {
    EXPECT_EQ(Lua("canon(json.decode(json.encode({a = {1, 2}}, {pretty = true})))"), R"({"a":[1,2]})");
    EXPECT_NE(Lua("json.encode({a = 1}, {pretty = true})").find('\n'), std::string::npos);
}

}  // namespace
