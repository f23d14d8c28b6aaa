#include "services/platformsdk/ConfigInterfaceImplAndroid.h"

#include "services/platformsdk/PlatformGame.h"

namespace PlatformSdk {

ConfigInterfaceImplAndroid::ConfigInterfaceImplAndroid() : javaClass_(kJavaClass) {}

// The failure line names the class, the method and Java's exception; results are never logged.
#define PLATFORM_SDK_FORWARD(R, name, params, ...) \
    R ConfigInterfaceImplAndroid::name params {    \
        return javaClass_.CallStaticOrDefault<R>(PlatformGame::LOG_TAG, #name __VA_OPT__(, ) __VA_ARGS__); \
    }
PLATFORM_SDK_CONFIG_OPERATIONS(PLATFORM_SDK_FORWARD)
#undef PLATFORM_SDK_FORWARD

}  // namespace PlatformSdk
