// The Android bridges on their own: one Java static call per operation, results as Java gives
// them, and the receiver of the results.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/core/SceneObject.h"
#include "services/platformsdk/ConfigInterfaceImplAndroid.h"
#include "services/platformsdk/GameInterfaceImplAndroid.h"
#include "services/platformsdk/ResultCallback.h"
#include "tests/services/sdk/SdkTest.h"

using namespace engine::java;
using PlatformSdk::ConfigInterfaceImplAndroid;
using PlatformSdk::GameInterfaceImplAndroid;

namespace {

// In these tests `side` plays Java: SetResult fixes what a method answers, and calls() lists the
// static calls that arrived, in order.
class NexaBridgeTest : public lktest::SdkTest {};

// One row per operation. `call` turns the result into text, so a single table can hold strings,
// ints, longs and bools and compare them all the same way.
struct BridgeCase {
    const char* method;
    JavaType resultType;
    JavaValue javaAnswer;  // what the test side answers
    std::function<std::string()> call;
    std::string expected;  // the operation's result as text
};

TEST_F(NexaBridgeTest, EveryConfigOperationIsOneStaticCallOnTheConfigBridge) {
    ConfigInterfaceImplAndroid config;
    const std::string cls = ConfigInterfaceImplAndroid::kJavaClass;
    EXPECT_EQ(cls, "com.sdk.platform.api.nexa.NexaConfigBridge");
    // The freeSpace answer, 5 << 33 = 42949672960, does not fit 32 bits; cut down to an int it
    // would become 0, so the row fails if the long is narrowed on its way. The lambdas hold
    // `config` by reference, so it has to outlive the table.
    const BridgeCase cases[] = {
        {"area", JavaType::String, std::string("jp"), [&] { return config.area(); }, "jp"},
        {"gameId", JavaType::Int, std::int32_t{1042}, [&] { return std::to_string(config.gameId()); }, "1042"},
        {"gameKey", JavaType::String, std::string("k-SECRET-1"), [&] { return config.gameKey(); }, "k-SECRET-1"},
        {"channelId", JavaType::Int, std::int32_t{7}, [&] { return std::to_string(config.channelId()); }, "7"},
        {"deviceId", JavaType::String, std::string("dev-1"), [&] { return config.deviceId(); }, "dev-1"},
        {"mediaId", JavaType::String, std::string("media-1"), [&] { return config.mediaId(); }, "media-1"},
        {"sdkHost", JavaType::String, std::string("https://sdk.example"), [&] { return config.sdkHost(); },
         "https://sdk.example"},
        {"freeSpace", JavaType::Long, std::int64_t{5} << 33, [&] { return std::to_string(config.freeSpace()); },
         std::to_string(std::int64_t{5} << 33)},
        {"language", JavaType::String, std::string("ko"), [&] { return config.language(); }, "ko"},
        {"appReview", JavaType::Bool, true, [&] { return std::string(config.appReview() ? "true" : "false"); }, "true"},
        {"appDebug", JavaType::Bool, true, [&] { return std::string(config.appDebug() ? "true" : "false"); }, "true"},
    };
    for (const BridgeCase& c : cases) {
        // The assertions are shared by all rows, so the trace adds the method's name to a failure.
        SCOPED_TRACE(c.method);
        side->SetResult(cls, c.method, c.javaAnswer);
        // The list of calls grows from row to row. Comparing with the count from before the call
        // proves that the operation made exactly one.
        const size_t before = side->calls().size();
        EXPECT_EQ(c.call(), c.expected);
        auto calls = side->calls();
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().className, cls);
        EXPECT_EQ(calls.back().method, c.method);
        // The type the bridge asked Java for, checked apart from the value, since the text
        // comparison alone could not tell an int from a long.
        EXPECT_EQ(calls.back().resultType, c.resultType);
        EXPECT_TRUE(calls.back().args.empty());
    }
    // Successful calls must leave the log empty, whichever operation made them.
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(NexaBridgeTest, GameOperationsOutsideTheFacadeAreStaticCallsToo) {
    GameInterfaceImplAndroid game;
    const std::string cls = GameInterfaceImplAndroid::kJavaClass;
    EXPECT_EQ(cls, "com.sdk.platform.api.nexa.NexaGameBridge");
    // Only shareAvailable has its result checked here, so it alone gets a prepared answer.
    side->SetResult(cls, "shareAvailable", true);
    game.roles();
    game.killGame();
    EXPECT_TRUE(game.shareAvailable());
    game.showToast("Saved");
    // The whole list is compared, so an extra call, a missing one or a changed order fails.
    EXPECT_EQ(side->callNames(),
              (std::vector<std::string>{cls + ".roles", cls + ".killGame", cls + ".shareAvailable", cls + ".showToast"}));
    // showToast was called last, so back() is its entry; the text must arrive as the single
    // argument.
    EXPECT_EQ(side->calls().back().args, (JavaArgs{std::string("Saved")}));
}

TEST_F(NexaBridgeTest, TheGameKeyIsNeverWrittenToTheLog) {
    ConfigInterfaceImplAndroid config;
    side->SetResult(ConfigInterfaceImplAndroid::kJavaClass, "gameKey", std::string("k-SECRET-1"));
    EXPECT_EQ(config.gameKey(), "k-SECRET-1");
    // A Java side that answers the wrong type: the failure line names the types, not the value.
    side->SetResult(ConfigInterfaceImplAndroid::kJavaClass, "gameKey", std::int32_t{4242});
    // A wrong answer type gives the caller an empty string, not an exception and not the number as
    // text.
    EXPECT_EQ(config.gameKey(), "");
    // The count covers both calls above, so the successful one logged no error.
    ASSERT_EQ(log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log().Contains("NexaConfigBridge.gameKey failed"));
    // Both answers are searched for: the key from the good call and the number from the failed
    // one. Anyone who adds detail to the failure line must keep the answered value out of it.
    EXPECT_FALSE(log().Contains("k-SECRET-1"));
    EXPECT_FALSE(log().Contains("4242"));
}

TEST_F(NexaBridgeTest, InitSdkKeepsTheCallbackAndMakesTheReceiverFirst) {
    GameInterfaceImplAndroid game;
    std::vector<std::string> got;
    // The callback takes an optional text; a missing one would be recorded as "nil", so it can be
    // told from an empty string.
    game.initSDK([&](const std::optional<std::string>& t) { got.push_back(t.value_or("nil")); });
    // Setting up the receiver makes no Java call of its own: initSDK is the only one that arrives.
    EXPECT_EQ(side->callNames(), std::vector<std::string>{std::string(GameInterfaceImplAndroid::kJavaClass) + ".initSDK"});
    ASSERT_TRUE(game.callback());
    // No result comes from Java in this test, so the kept callback is called by hand to show that
    // it is the function passed in.
    game.callback()(std::string("x"));
    EXPECT_EQ(got, std::vector<std::string>{"x"});
    // The test never creates this object, so its presence shows that initSDK did.
    EXPECT_NE(engine::SceneObject::Find("SDKPlatform"), nullptr);
}

TEST_F(NexaBridgeTest, AnSdkPlatformObjectWithoutTheReceiverGetsOne) {
    // The object exists beforehand without the component, so InitCallback has to add the receiver
    // to it and cannot take the object's presence as proof that the setup was done.
    engine::SceneObject* obj = engine::SceneObject::Create("SDKPlatform");
    PlatformSdk::ResultCallback::InitCallback();
    EXPECT_NE(obj->GetComponent<PlatformSdk::ResultCallback>(), nullptr);
    // Instance must be the component on this very object, not one on a second object.
    EXPECT_EQ(PlatformSdk::ResultCallback::Instance(), obj->GetComponent<PlatformSdk::ResultCallback>());
}

}  // namespace
