/*
 * Sends the game operations to Java. The table supplies the plain forwarders, and initSDK is
 * written out because it has to prepare the way for results first.
 */
#include "services/platformsdk/GameInterfaceImplAndroid.h"

#include "services/platformsdk/PlatformGame.h"
#include "services/platformsdk/ResultCallback.h"

namespace PlatformSdk {

GameInterfaceImplAndroid::GameInterfaceImplAndroid() : javaClass_(kJavaClass) {}

void GameInterfaceImplAndroid::initSDK(OnResultCallback resultCallback) {
    // Replaces a callback stored earlier. It stays stored even when the Java call below fails,
    // since that failure is logged and not thrown.
    callback(std::move(resultCallback));
    ResultCallback::InitCallback();
    javaClass_.CallStaticOrDefault<void>(PlatformGame::LOG_TAG, "initSDK");
}

// Adds the class name to each row, so a new row in the game table needs no change here.
#define PLATFORM_SDK_FORWARD(...) PLATFORM_SDK_DEFINE_FORWARDER(GameInterfaceImplAndroid, __VA_ARGS__)
PLATFORM_SDK_GAME_OPERATIONS(PLATFORM_SDK_FORWARD)
#undef PLATFORM_SDK_FORWARD

}  // namespace PlatformSdk
