/*
 * Checks that a Java activity method can be called from the client only after its name has been
 * put on an allow list. Allow adds a name, and FuncCall either refuses an unlisted one with a log
 * line or passes it to the Java side, whose record of calls the tests read. The list is shared
 * state, so each test allows what it needs, and an engine reset empties it.
 */
#include "services/channel/AndroidSDKHelper.h"

#include <gtest/gtest.h>

#include "tests/services/sdk/SdkTest.h"

using GameChannel::AndroidSDKHelper;
using namespace engine::java;

namespace {

class AndroidSDKHelperTest : public lktest::SdkTest {};

TEST_F(AndroidSDKHelperTest, OnlyAllowedActivityMethodsAreCalled) {
    EXPECT_TRUE(AndroidSDKHelper::AllowedMethods().empty());  // nothing in the client calls it
    EXPECT_FALSE(AndroidSDKHelper::FuncCall("exitApp", {}));
    EXPECT_TRUE(side->calls().empty());
    EXPECT_TRUE(log().Contains("AndroidSDKHelper.FuncCall: \"exitApp\" is not an allowed activity method; not called"));

    AndroidSDKHelper::Allow("openStore");
    EXPECT_TRUE(AndroidSDKHelper::FuncCall("openStore", {std::string("larkmoor"), std::int32_t{2}}));
    auto calls = side->calls();
    // Exactly one, since the refused exitApp left no record.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, JavaCallKind::Activity);
    EXPECT_EQ(calls[0].className, Activity());
    EXPECT_EQ(calls[0].method, "openStore");
    EXPECT_EQ(calls[0].args, (JavaArgs{std::string("larkmoor"), std::int32_t{2}}));
}

TEST_F(AndroidSDKHelperTest, AJavaFailureIsLoggedAndAnsweredFalse) {
    AndroidSDKHelper::Allow("openStore");
    // The name is allowed first; otherwise FuncCall would answer false before reaching Java.
    side->SetThrow(Activity(), "openStore", "android.content.ActivityNotFoundException");
    EXPECT_FALSE(AndroidSDKHelper::FuncCall("openStore", {}));
    EXPECT_TRUE(log().Contains("AndroidSDKHelper.FuncCall: " + Activity() + "#openStore failed"));
    EXPECT_TRUE(log().Contains("ActivityNotFoundException"));
}

TEST_F(AndroidSDKHelperTest, TheEngineResetEmptiesTheAllowList) {
    AndroidSDKHelper::Allow("openStore");
    engine::Engine::Reset();
    EXPECT_TRUE(AndroidSDKHelper::AllowedMethods().empty());
}

}  // namespace
