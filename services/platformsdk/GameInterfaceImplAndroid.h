#pragma once
// The phone's game operations: each is a static call of the Java method of the same name on
// NexaGameBridge. A Java failure is written to the engine's error log and the call answers its
// result type's default.
#include "platform/java/JavaClass.h"
#include "services/platformsdk/GameInterface.h"

namespace PlatformSdk {

class GameInterfaceImplAndroid : public GameInterface {
public:
    static constexpr const char* kJavaClass = "com.sdk.platform.api.nexa.NexaGameBridge";

    GameInterfaceImplAndroid();

    // Keeps the callback and makes the receiver before Java can answer.
    void initSDK(OnResultCallback resultCallback) override;
    PLATFORM_SDK_GAME_OPERATIONS(PLATFORM_SDK_DECLARE_OVERRIDE)

    const engine::java::JavaClass& javaClass() const { return javaClass_; }

private:
    engine::java::JavaClass javaClass_;
};

}  // namespace PlatformSdk
