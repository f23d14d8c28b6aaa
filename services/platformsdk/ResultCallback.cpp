#include "services/platformsdk/ResultCallback.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "services/platformsdk/PlatformGame.h"
#include "services/sdk/SdkReceiver.h"

namespace PlatformSdk {

namespace {
// The receiver's own text for a result nobody asked for; the result itself is not logged, as
// login and payment results carry the player's credentials.
const char* const kNoCallback = "error code: a platform SDK result arrived before initSDK and was dropped";
}  // namespace

struct ResultCallbackReset {
    static void Run() { ResultCallback::_instance.reset(); }
};

namespace {
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { ResultCallbackReset::Run(); });
    return true;
}();
}  // namespace

void ResultCallback::InitCallback() {
    std::lock_guard<std::mutex> lock(_lock);
    if (!_instance) _instance = FindOrMakeReceiver<ResultCallback>(CB_OBJ);
}

ResultCallback* ResultCallback::Instance() {
    if (!_instance) InitCallback();
    return _instance.get();
}

void ResultCallback::Awake() {
    RegisterMessage(kMethod, [this](const std::string& jsonParam) { onResult(jsonParam); });
}

void ResultCallback::onResult(const std::string& jsonParam) {
    GameInterface* game = PlatformGame::game();
    if (!game || !game->callback()) {
        engine::Debug::LogError(kNoCallback);
        return;
    }
    OnResultCallback keep = game->callback();  // the result may start a new initSDK that replaces it
    keep(jsonParam);
}

}  // namespace PlatformSdk
