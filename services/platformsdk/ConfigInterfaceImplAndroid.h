#pragma once
// The phone's build and device facts: each is a static call of the Java method of the same name
// on NexaConfigBridge. A Java failure is written to the engine's error log (never with a result
// in it) and the call answers its result type's default.
#include "platform/java/JavaClass.h"
#include "services/platformsdk/ConfigInterface.h"

namespace PlatformSdk {

class ConfigInterfaceImplAndroid : public ConfigInterface {
public:
    static constexpr const char* kJavaClass = "com.sdk.platform.api.nexa.NexaConfigBridge";

    ConfigInterfaceImplAndroid();

    PLATFORM_SDK_CONFIG_OPERATIONS(PLATFORM_SDK_DECLARE_OVERRIDE)

    const engine::java::JavaClass& javaClass() const { return javaClass_; }

private:
    engine::java::JavaClass javaClass_;
};

}  // namespace PlatformSdk
