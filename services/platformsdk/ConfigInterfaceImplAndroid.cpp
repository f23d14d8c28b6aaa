/*
 * Defines the build and device queries by expanding the config table into one forwarder per row,
 * all calling through the shared javaClass_.
 */
#include "services/platformsdk/ConfigInterfaceImplAndroid.h"

#include "services/platformsdk/PlatformGame.h"

namespace PlatformSdk {

ConfigInterfaceImplAndroid::ConfigInterfaceImplAndroid() : javaClass_(kJavaClass) {}

// Puts the class name in front of the row. The row for gameId becomes
// ConfigInterfaceImplAndroid::gameId(), which calls the Java method "gameId" and returns its
// 32-bit result.
#define PLATFORM_SDK_FORWARD(...) PLATFORM_SDK_DEFINE_FORWARDER(ConfigInterfaceImplAndroid, __VA_ARGS__)
PLATFORM_SDK_CONFIG_OPERATIONS(PLATFORM_SDK_FORWARD)
#undef PLATFORM_SDK_FORWARD

}  // namespace PlatformSdk
