// The scripts' "rapidjson" module, exercised from Lua.
#include <bit>
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/lua/RapidJsonModule.h"
#include "tests/platform/lua/LuaTestUtil.h"
#include "tests/support/EngineTest.h"

namespace {

using lktest::EvalLua;
using lktest::RunLua;

// Runs the JSON module from Lua and compares its results with exact text or exact bits. SetUp
// registers the module, then defines two Lua helpers that most checks use: canon encodes with
// sorted keys, and fails takes the two results of a failed call and returns the message. Lua()
// evaluates an expression to a string, and longer inputs are handed over as the global "text".
// ExactDecimal and Bits serve the number test, which needs decimal texts lying exactly on, or just
// beside, the halfway point between two doubles.
class RapidJsonTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        env = lktest::NewEnv();
        lua::RegisterRapidJson(*env);
        // The module must be registered before this require. canon sorts because Lua visits table
        // keys in no fixed order. fails answers 'no error' unless it gets nil and a string, so an
        // unexpected success shows as a text mismatch.
        RunLua(*env,
               "json = require('rapidjson')\n"
               "function canon(v) return json.encode(v, {sort_keys = true}) end\n"
               "function fails(ok, msg) return ok == nil and type(msg) == 'string' and msg or 'no error' end");
    }
    std::string Lua(const std::string& expr) { return EvalLua<std::string>(*env, "return " + expr); }
    std::unique_ptr<lua::LuaEnv> env;
};

TEST_F(RapidJsonTest, TextRoundTripsThroughLua) {
    // These texts are compact with keys already in order, so the output can be compared with the
    // input. They hold both {} and [], so a decoded empty array has to remember what it was.
    const char* cases[] = {
        R"({"a":1,"b":[true,false,null],"c":"x\"y\n","d":1.5,"e":{},"f":[]})",
        R"([[],[[]],{}])",
        R"(-0.25)",
        R"(1e300)",
        R"("caf\u00e9")",
        R"([9007199254740992,-3])",
    };
    for (const char* text : cases) {
        // Passing the text as a global avoids having to quote it again for Lua.
        env->SetGlobal("text", std::string(text));
        std::string expected = text;
        // The escape is decoded to a character, and the encoder writes that character as raw
        // UTF-8, so this one case does not come back as typed.
        if (expected == R"("caf\u00e9")") expected = "\"caf\xc3\xa9\"";
        EXPECT_EQ(Lua("canon(json.decode(text))"), expected) << text;
    }
}

TEST_F(RapidJsonTest, TablesAreArraysOnlyWithKeysOneToN) {
    EXPECT_EQ(Lua("json.encode({1, 2, 3})"), "[1,2,3]");
    EXPECT_EQ(Lua("json.encode({})"), "{}");
    // Key 2 is missing, so this is no longer an array: it becomes an object and the number keys
    // turn into strings.
    EXPECT_EQ(Lua("canon({[1] = 'a', [3] = 'c'})"), R"({"1":"a","3":"c"})");
    EXPECT_EQ(Lua("canon({1, 2, x = 3})"), R"({"1":1,"2":2,"x":3})");
    EXPECT_EQ(Lua("json.encode(json.array({}))"), "[]");
    EXPECT_EQ(Lua("json.encode(json.array())"), "[]");
    EXPECT_EQ(Lua("canon(json.object({5, 6}))"), R"({"1":5,"2":6})");
    // The mark is a metatable field, so scripts can set it without calling json.array.
    EXPECT_EQ(Lua("json.encode(setmetatable({}, {__jsontype = 'array'}))"), "[]");
}

TEST_F(RapidJsonTest, NumbersAreIntegersWhenExact) {
    // 2^53 is written as an integer. 1e20 is a whole number too, but lies beyond the 64-bit
    // integers, so it is written as a double with ".0".
    EXPECT_EQ(Lua("json.encode({3, 3.25, -0, 2^53, 1e20, 0.1})"), "[3,3.25,0,9007199254740992,100000000000000000000.0,0.1]");
    EXPECT_EQ(Lua("fails(json.encode(0/0))"), "rapidjson.encode: cannot encode NaN or infinity");
    EXPECT_EQ(Lua("fails(json.encode({math.huge}))"), "rapidjson.encode: cannot encode NaN or infinity");
}

// The exact decimal text of m * 2^e (m > 0), for numbers whose digits run into the hundreds.
std::string ExactDecimal(unsigned m, int e) {
    std::vector<int> digits{static_cast<int>(m)};  // little-endian base 10, normalised below
    auto times = [&digits](int k) {
        // Long multiplication from the lowest digit up. What is left in the carry at the end is
        // pushed one digit at a time.
        int carry = 0;
        for (int& d : digits) {
            int v = d * k + carry;
            d = v % 10;
            carry = v / 10;
        }
        for (; carry; carry /= 10) digits.push_back(carry % 10);
    };
    // Splits a starting value above 9 into digits: 12 leaves 2 and carries 1, giving {2, 1}.
    times(1);
    // m * 2^e with e < 0 is m * 5^-e / 10^-e.
    for (int i = 0; i < (e < 0 ? -e : e); ++i) times(e < 0 ? 5 : 2);
    std::string s;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) s += static_cast<char>('0' + *it);
    if (e >= 0) return s;
    const size_t places = static_cast<size_t>(-e);
    // Pads so that at least one digit stands before the point. For m = 3, e = -2 the digits are 75
    // with two places, so "75" becomes "075" and then "0.75".
    if (s.size() <= places) s.insert(0, places - s.size() + 1, '0');
    s.insert(s.size() - places, ".");
    return s;
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }

TEST_F(RapidJsonTest, NumbersDecodeToTheCorrectlyRoundedDouble) {
    const double minSub = 0x1p-1074;
    // Exactly half the smallest subnormal, so it lies midway between zero and minSub.
    const std::string halfMinSub = ExactDecimal(1, -1075);
    // DBL_MAX is (2^53 - 1) * 2^971; the halfway point to the next binade is (2^54 - 1) * 2^970.
    std::string halfway = ExactDecimal(1, 970);
    {
        // (2^54 - 1) * 2^970 = 2^1024 - 2^970, written out digit by digit.
        std::string big = ExactDecimal(1, 1024);
        std::string small = halfway;
        // Leading zeros bring both numbers to the same length, so equal indexes stand for equal
        // powers of ten.
        small.insert(0, big.size() - small.size(), '0');
        int borrow = 0;
        for (size_t i = big.size(); i-- > 0;) {
            // Schoolbook subtraction from the last digit: 3 - 7 gives -4, which sets the borrow
            // and writes 6.
            int d = (big[i] - '0') - (small[i] - '0') - borrow;
            borrow = d < 0;
            big[i] = static_cast<char>('0' + (d + 10) % 10);
        }
        halfway = big.substr(big.find_first_not_of('0'));
    }
    std::string belowHalfway = halfway;
    // 2^1024 ends in 6 and 2^970 in 4, so the difference ends in 2 and this makes it 1, with no
    // borrow to pass on.
    belowHalfway.back() = static_cast<char>(belowHalfway.back() - 1);  // it ends in an even digit > 0

    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"-0.0e-5", -0.0},
        {"0e400", 0.0},
        {"-0.000E+99999", -0.0},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"4.9406564584124654e-324", minSub},
        {"-4.9406564584124654e-324", -minSub},
        {"2.4703282292062328e-324", minSub},
        {"2.4703282292062327e-324", 0.0},
        {halfMinSub, 0.0},                                  // a tie goes to the even zero
        {halfMinSub + "000000000000000000001", minSub},     // just above the tie
        {ExactDecimal(3, -1075), 2 * minSub},               // a tie goes to the even neighbour
        {"-" + ExactDecimal(3, -1075) + "e-0", -2 * minSub},
        {ExactDecimal(1, -1022), DBL_MIN},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"2.2250738585072012e-308", DBL_MIN},
        {"1.00000000000000000000000000000000000000000000000000000000000000001e-330", 0.0},
        {"4.94065645841246544176568792868221372365059802614324764425585682500675507270208751865299836361635992379796564695445717730926656710355939796398774796010781878126300713190311404527845817167848982103688718636056998730723050006387409153564984387312473397273169615140031715385398074126238565591171026658556686768187039560310624931945271591492455329305456544401127480129709999541931989409080416563324524757147869014726780159355238611550134803526493472019379026810710749170333222684475333572083243193609238289345836806010601150616980975307834227731832924790498252473077637592724787465608477820373446969953364701797267771758512566055119913150489110145103786273816725095583738973359899366480994116420570263709027924276754456522908753868250641971826553344726562e-324", minSub},
        {"1.7976931348623157e308", DBL_MAX},
        {"-1.7976931348623158e308", -DBL_MAX},
        {belowHalfway, DBL_MAX},                            // 309 digits, just below the overflow
        {"0.1e309", 1e308},
        {"9007199254740993", 9007199254740992.0},           // ties to even
        {"9007199254740995", 9007199254740996.0},
        {"-9223372036854775808", -9223372036854775808.0},
        {"18446744073709551616", 18446744073709551616.0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.1", 0.1},
        {"-3.25E+2", -325.0},
    };
    for (const auto& c : cases) {
        env->SetGlobal("text", "[" + c.text + "]");
        // On failure decode returns nil and a message, and assert turns that into a Lua error that
        // EvalLua reports.
        double got = EvalLua<double>(*env, "local v, err = json.decode(text) assert(v, err) return v[1]");
        EXPECT_EQ(Bits(got), Bits(c.expected)) << c.text.substr(0, 80) << " gave " << got;
    }
    // Past the largest double (the tie at the top rounds away, to infinity): an error at the number.
    for (const std::string& text : {std::string("1.7976931348623159e308"), std::string("1e309"), halfway,
                                    std::string("-") + halfway + ".5"}) {
        // "[1, " takes up four characters, so the number starts at offset 4, with or without a
        // minus sign.
        env->SetGlobal("text", "[1, " + text + "]");
        EXPECT_EQ(Lua("fails(json.decode(text))"), "rapidjson.decode: Number too big to be stored in double. (at offset 4)")
            << text.substr(0, 40);
    }
}

TEST_F(RapidJsonTest, NullIsAUniqueSentinel) {
    EXPECT_EQ(Lua("type(json.null)"), "userdata");
    EXPECT_TRUE(EvalLua<bool>(*env, "return json.decode('[null, 1]')[1] == json.null"));
    // A nil would leave a hole in the table. The sentinel keeps its slot, so the length is 2.
    EXPECT_TRUE(EvalLua<bool>(*env, "return #json.decode('[null, null]') == 2"));
    EXPECT_TRUE(EvalLua<bool>(*env, "return json.decode('{\"a\": null}').a == json.null"));
    EXPECT_EQ(Lua("json.encode({json.null, 2})"), "[null,2]");
    EXPECT_EQ(Lua("json.encode(nil)"), "null");
    EXPECT_EQ(Lua("fails(json.encode({f = print}))"), "rapidjson.encode: cannot encode a function value");
}

TEST_F(RapidJsonTest, BadInputGivesNilAndAMessage) {
    // Offsets count from zero. After '{' the input ends at offset 1, where a member name was due.
    EXPECT_EQ(Lua("fails(json.decode('{'))"), "rapidjson.decode: Missing a name for object member. (at offset 1)");
    EXPECT_EQ(Lua("fails(json.decode('[1] x'))"), "rapidjson.decode: The document root must not be followed by other values. (at offset 4)");
    EXPECT_EQ(Lua("fails(json.decode(''))"), "rapidjson.decode: The document is empty. (at offset 0)");
    // Lua strings may contain NUL, so the decoder must go by length and not stop after a valid
    // "[1]".
    EXPECT_EQ(Lua("fails(json.decode('[1]\\0[2]'))"), "rapidjson.decode: unexpected NUL character (at offset 3)");
    // Even arguments of the wrong type give nil and a message; nothing is raised.
    EXPECT_EQ(Lua("fails(json.decode(42))"), "rapidjson.decode: string expected, got number");
    EXPECT_EQ(Lua("fails(json.encode(1, 'pretty'))"), "rapidjson.encode: options must be a table, got string");
}

TEST_F(RapidJsonTest, DeepNestingIsRefusedCleanly) {
    // 512 open brackets are allowed, so the 513th, at offset 512, is the one refused. The next
    // check shows that exactly 512 levels decode.
    EXPECT_EQ(Lua("fails(json.decode(string.rep('[', 100000)))"),
              "rapidjson.decode: nesting deeper than 512 levels (at offset 512)");
    EXPECT_TRUE(EvalLua<bool>(*env, "return json.decode(string.rep('[', 512) .. string.rep(']', 512)) ~= nil"));
    // Each level is the five characters {"a":, so the 513th brace stands at 512 * 5 = 2560.
    EXPECT_EQ(Lua("fails(json.decode(string.rep('{\"a\":', 600) .. '1' .. string.rep('}', 600)))"),
              "rapidjson.decode: nesting deeper than 512 levels (at offset 2560)");

    // Builds n + 1 tables, one inside the other, so 600 is over the limit and 500 is under it.
    RunLua(*env, "function nest(n) local t = {} for i = 1, n do t = {t} end return t end");
    EXPECT_EQ(Lua("fails(json.encode(nest(600)))"), "rapidjson.encode: nesting deeper than 512 levels");
    EXPECT_NE(Lua("json.encode(nest(500))"), "");
}

TEST_F(RapidJsonTest, CyclesAreRefusedButSharedTablesAreFine) {
    // The depth limit would also stop a cycle in the end, but the message must name the real
    // cause.
    EXPECT_EQ(Lua("fails(json.encode((function() local t = {} t.self = t return t end)()))"),
              "rapidjson.encode: cannot encode a table that contains itself");
    EXPECT_EQ(Lua("fails(json.encode((function() local a, b = {}, {} a[1] = b b[1] = a return a end)()))"),
              "rapidjson.encode: cannot encode a table that contains itself");
    // The same table twice side by side is no cycle and is simply written out twice.
    EXPECT_EQ(Lua("(function() local s = {1} return json.encode({s, s}) end)()"), "[[1],[1]]");
}

TEST_F(RapidJsonTest, HugeInputIsHandled) {
    RunLua(*env, "big = {} for i = 1, 200000 do big[i] = i end\n text = json.encode(big)\n back = json.decode(text)");
    EXPECT_EQ(EvalLua<int>(*env, "return #back"), 200000);
    EXPECT_EQ(EvalLua<int>(*env, "return back[200000]"), 200000);
    // The first three characters are the opening quote and two x's.
    EXPECT_EQ(Lua("json.encode(string.rep('x', 1000000)):sub(1, 3)"), "\"xx");
}

TEST_F(RapidJsonTest, PrettyOutputIsStillJson) {
    // Decoding and encoding again removes the added whitespace, so only the content is compared.
    EXPECT_EQ(Lua("canon(json.decode(json.encode({a = {1, 2}}, {pretty = true})))"), R"({"a":[1,2]})");
    EXPECT_NE(Lua("json.encode({a = 1}, {pretty = true})").find('\n'), std::string::npos);
}

}  // namespace
