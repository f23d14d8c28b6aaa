// The platform SDK facade as the scripts see it: its defaults, its flags, Lua functions as its
// one-shot callbacks, the code tables and the shop's records. The configuration bridge and its
// game key are out of the scripts' reach.
#include <gtest/gtest.h>

#include "services/platformsdk/PlatformSdkCodes.h"
#include "tests/services/sdk/CorvoQvSdkFixture.h"
#include "tests/support/BindingsFixture.h"

using Sdk::CorvoQv::CorvoQvSdk;

namespace {

const std::string kGame = "com.sdk.platform.api.nexa.NexaGameBridge";
// The Lua path of the facade's table. The tests paste it into script text, either bound to a local
// S or used as a prefix, as in kSdk + ".IsSdk = true".
const std::string kSdk = "Client.Sdk.CorvoQv.CorvoQvSdk";

// The SDK path is off when a test begins. A test that expects Java calls turns it on itself before
// its first script.
class CorvoQvSdkLuaTest : public lktest::WithBindings<lktest::CorvoQvSdkFixture> {};

TEST_F(CorvoQvSdkLuaTest, WithTheSdkOffScriptsGetTheDefaults) {
    // Eight answers are joined into one string so that a single comparison covers them. The
    // questionnaire query stands in brackets because its default is empty and would otherwise show
    // nothing after the last comma.
    Run("local S = " + kSdk + "\n"
        "S.Login(function() called = true end)\n"
        "S.GetProducts(function(list) products = list end)\n"
        "answers = table.concat({tostring(S.IsSdk), tostring(S.CDKeyAvailable()), tostring(S.InviteAvailable()),\n"
        "  tostring(S.BindAvailable()), tostring(S.FriendsAvailable()), S.Area(), S.GetSystemLanguage(),\n"
        "  '[' .. S.GetQuestionnaireQuery() .. ']'}, ',')");
    EXPECT_EQ(Eval<std::string>("return answers"), "false,true,true,false,false,default,zh_Hans,[]");
    // The two requests behave differently with the path off: GetProducts calls back at once with
    // an empty text, before any frame runs, while Login's function is not called.
    EXPECT_TRUE(Eval<bool>("return products == '' and called == nil"));
    EXPECT_TRUE(side->calls().empty());
}

TEST_F(CorvoQvSdkLuaTest, BuildSwitchesAreReadOnlyAndTheScriptFlagsAreTheScripts) {
    EXPECT_NE(ErrorOf(kSdk + ".IsSdk = true").find("read-only"), std::string::npos);
    EXPECT_NE(ErrorOf(kSdk + ".IsReleaseMode = false").find("read-only"), std::string::npos);
    // The flags are set through Lua and read back as C++ statics, which shows that the binding
    // writes the facade's own fields and not a copy in the Lua table.
    Run(kSdk + ".ShowPrivacyPolicy = true\n" + kSdk + ".IsOffAndroidEscapeKey = true");
    EXPECT_TRUE(CorvoQvSdk::ShowPrivacyPolicy);
    EXPECT_TRUE(CorvoQvSdk::IsOffAndroidEscapeKey);
    EXPECT_EQ(Eval<std::string>("local S = " + kSdk +
                                "\nreturn tostring(S.IsOutNetTest) .. tostring(S.IsGoogleAudit) .. "
                                "tostring(S.IsReleaseMode) .. tostring(S.IsDeviceMode) .. tostring(S.IsGooglePlayTest) "
                                ".. tostring(S.IsDebugPrivateServer)"),
              "falsefalsetruetruefalsefalse");
}

TEST_F(CorvoQvSdkLuaTest, OnTheSdkPathALuaFunctionGetsTheResultOnce) {
    Sdk::CorvoQv::CorvoQvSdkTestSwitch::TurnOn();
    // InitSdk comes first because it puts the receiver and the bridge's callback in place, and the
    // later results travel through both. The functions append to the global got, which a later
    // chunk can still read, while the local S ends with this one.
    Run("got = {}\n"
        "local S = " + kSdk + "\n"
        "S.InitSdk(function(json) got[#got + 1] = 'init ' .. json end)\n"
        "S.Login(function(json) got[#got + 1] = 'login ' .. json end)\n"
        "S.OnPay(function(json) got[#got + 1] = 'pay ' .. tostring(json) end, 'gem_60', 'order-1', '')");
    JavaSends(Result("INIT", "ok"));
    JavaSends(Result("LOGIN_SUCCESS", "u-1"));
    // The answer for u-1 has already emptied the login slot, so this one finds no callback and u-2
    // does not appear in got.
    JavaSends(Result("LOGIN_SUCCESS", "u-2"));
    // A failed payment reaches the function as nil instead of the JSON text. The script needs
    // tostring there, since joining nil to a string raises a Lua error.
    JavaSends(Result("PAY_FAILED", "declined"));
    StepFrames(1);
    EXPECT_EQ(Eval<std::string>("return table.concat(got, '|')"),
              "init " + Result("INIT", "ok") + "|login " + Result("LOGIN_SUCCESS", "u-1") + "|pay nil");
    EXPECT_TRUE(Eval<bool>("return " + kSdk + ".IsSdk"));
}

TEST_F(CorvoQvSdkLuaTest, ScriptsStartTheGameWithFourteenArgumentsAndJavaGetsFifteen) {
    Sdk::CorvoQv::CorvoQvSdkTestSwitch::TurnOn();
    Run(kSdk + ".GameStarted(false, 3, 'S3', 'r-2', 'Bo', 'knight', 1, 12, 'p-1', 'Owls', 80, 2, '900', '1700')");
    Run(kSdk + ".RoleUpdate('Bo', 'knight', 1, 13, 'p-1', 'Owls', 70, 2, '950', 'extra')");
    auto calls = side->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "gameStarted");
    // ASSERT stops the test here on a wrong count, so the index 14 below cannot run past the end.
    ASSERT_EQ(calls[0].args.size(), 15u);
    EXPECT_EQ(calls[0].args[0], engine::java::JavaValue(false));
    EXPECT_EQ(calls[0].args[1], engine::java::JavaValue(std::int32_t{3}));
    // The script's fourteen values fill indexes 0 to 13 and the facade adds this empty text as the
    // last one. RoleUpdate adds nothing: ten values go in and ten come out.
    EXPECT_EQ(calls[0].args[14], engine::java::JavaValue(std::string()));
    EXPECT_EQ(calls[1].method, "roleUpdate");
    ASSERT_EQ(calls[1].args.size(), 10u);
    EXPECT_EQ(calls[1].args[9], engine::java::JavaValue(std::string("extra")));
}

TEST_F(CorvoQvSdkLuaTest, TheCodeTablesAreVisibleAndReadOnly) {
    // The parameter is generic so that one lambda takes all four tables, whatever the container
    // type of each.
    auto check = [&](const std::string& table, const auto& entries) {
        for (const PlatformSdk::CodeEntry& e : entries)
            EXPECT_EQ(Eval<std::string>("return Client.PlatformSdk." + table + "." + std::string(e.name)), e.value)
                << table << "." << e.name;
    };
    check("AreaCode", PlatformSdk::AreaCode::All);
    check("FunctionCode", PlatformSdk::FunctionCode::All);
    check("TermsCode", PlatformSdk::TermsCode::All);
    check("ResultCode", PlatformSdk::ResultCode::All);
    // The loop compares Lua with the C++ tables, so a value changed in both would still pass. This
    // literal pins one value on its own.
    EXPECT_EQ(Eval<std::string>("return Client.PlatformSdk.ResultCode.PayFailed"), "PAY_FAILED");
    EXPECT_NE(ErrorOf("Client.PlatformSdk.AreaCode.TW = 'cn'").find("read-only"), std::string::npos);
}

TEST_F(CorvoQvSdkLuaTest, ScriptsMakeAndReadTheShopRecords) {
    // The constructor takes name, number, goods id, register id and price, so 60 comes back from
    // getGoodsNumber and 101 from getGoodsId. The description starts out as the name, which is why
    // before holds Gems. The price is formatted to two places to keep floating-point digits out of
    // the comparison.
    Run("local g = Client.Sdk.CorvoQv.Goods('Gems', 60, 101, 'store.gems60', 0.99)\n"
        "before = g:getGoodsDescribe()\n"
        "g:setGoodsDescribe('A pile of gems')\n"
        "g:setPushInfo('push-1')\n"
        "g:setGameGoodsId('gems_60')\n"
        "goods = table.concat({g:getGoodsId(), g:getGoodsRegisterId(), g:getGoodsName(), g:getGoodsNumber(),\n"
        "  string.format('%.2f', g:getGoodsPrice()), before, g:getGoodsDescribe(), g:getPushInfo(), g:getGameGoodsId()}, ',')\n"
        "local p = Client.Sdk.CorvoQv.IapProduct('gems_60', 'Gems', 'Sixty gems', 'consumable', '$0.99', 'USD')\n"
        "product = table.concat({p.GameProductId, p.DisplayName, p.DisplayDetails, p.DisplayType, p.DisplayPrice,\n"
        "  p.CurrencyCode}, ',')\n"
        "readonly = not pcall(function() p.DisplayPrice = '$0' end)");
    EXPECT_EQ(Eval<std::string>("return goods"),
              "101,store.gems60,Gems,60,0.99,Gems,A pile of gems,push-1,gems_60");
    EXPECT_EQ(Eval<std::string>("return product"), "gems_60,Gems,Sixty gems,consumable,$0.99,USD");
    EXPECT_TRUE(Eval<bool>("return readonly"));
}

TEST_F(CorvoQvSdkLuaTest, NeitherTheConfigBridgeNorItsGameKeyIsReachable) {
    Sdk::CorvoQv::CorvoQvSdkTestSwitch::TurnOn();
    // The key has an answer ready on the Java side, so a binding that did reach it would return
    // real text and leave a recorded call.
    side->SetResult("com.sdk.platform.api.nexa.NexaConfigBridge", "gameKey", std::string("k-SECRET-1"));
    // Every name under Client, searched for the key or the bridges behind it.
    Run("found = {}\n"
        "local seen = {}\n"
        "local function walk(t, path)\n"
        "  if seen[t] then return end\n"
        "  seen[t] = true\n"
        "  for k, v in pairs(t) do\n"
        "    local name = path .. '.' .. tostring(k)\n"
        "    local low = string.lower(tostring(k))\n"
        "    if low:find('gamekey') or low:find('configinterface') or low:find('platformgame') or low:find('nexaconfig') or low:find('nexagame') then\n"
        "      found[#found + 1] = name\n"
        "    end\n"
        "    if type(v) == 'table' then walk(v, name) end\n"
        "  end\n"
        "end\n"
        "walk(Client, 'Client')\n"
        "found = table.concat(found, ',')");
    // The walk compares lowercased names, so spelling in another case is still found, and the seen
    // table stops it from looping when tables refer to each other.
    EXPECT_EQ(Eval<std::string>("return found"), "");
    // A name served through a metatable may not show up in pairs, so the two likeliest names are
    // also read directly.
    EXPECT_EQ(Eval<std::string>("return tostring(" + kSdk + ".gameKey)"), "nil");
    EXPECT_EQ(Eval<std::string>("return tostring(Client.PlatformSdk.ConfigInterface)"), "nil");
    EXPECT_TRUE(side->calls().empty());
}

}  // namespace
