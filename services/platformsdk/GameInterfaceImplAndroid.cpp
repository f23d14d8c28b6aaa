#include "services/platformsdk/GameInterfaceImplAndroid.h"

#include "services/platformsdk/PlatformGame.h"
#include "services/platformsdk/ResultCallback.h"

namespace PlatformSdk {

GameInterfaceImplAndroid::GameInterfaceImplAndroid() : javaClass_(kJavaClass) {}

void GameInterfaceImplAndroid::initSDK(OnResultCallback resultCallback) {
    callback(std::move(resultCallback));
    ResultCallback::InitCallback();
    javaClass_.CallStaticOrDefault<void>(PlatformGame::LOG_TAG, "initSDK");
}

#define PLATFORM_SDK_FORWARD(R, name, params, ...) \
    R GameInterfaceImplAndroid::name params {      \
        return javaClass_.CallStaticOrDefault<R>(PlatformGame::LOG_TAG, #name __VA_OPT__(, ) __VA_ARGS__); \
    }
PLATFORM_SDK_GAME_OPERATIONS(PLATFORM_SDK_FORWARD)
#undef PLATFORM_SDK_FORWARD

}  // namespace PlatformSdk
