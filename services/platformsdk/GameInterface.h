#pragma once
// The platform SDK's game operations. Requests only; results come back later as one JSON text
// ({"opcode": ..., "msg": ...}) to `callback`.
#include "services/platformsdk/NexaBridgeOperations.h"
#include "services/platformsdk/OnResultCallback.h"

namespace PlatformSdk {

class GameInterface {
public:
    virtual ~GameInterface() = default;

    // The receiver of every SDK result; empty until initSDK.
    const OnResultCallback& callback() const { return callback_; }
    void callback(OnResultCallback cb) { callback_ = std::move(cb); }

    virtual void initSDK(OnResultCallback resultCallback) = 0;
    PLATFORM_SDK_GAME_OPERATIONS(PLATFORM_SDK_DECLARE_ABSTRACT)

private:
    OnResultCallback callback_;
};

}  // namespace PlatformSdk
