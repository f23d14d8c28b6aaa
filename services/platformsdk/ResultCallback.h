#pragma once
// The receiver of the platform SDK's results: Java sends each one, as JSON text, to the method
// "onResult" of the scene object "SDKPlatform"; it goes on to the game bridge's callback.
#include <mutex>
#include <string>

#include "platform/core/Component.h"

namespace PlatformSdk {

class ResultCallback : public engine::Component {
public:
    static inline const std::string CB_OBJ = "SDKPlatform";
    static inline const std::string kMethod = "onResult";

    // Finds or makes the receiver object (kept across scene loads); only one is ever made.
    static void InitCallback();
    static ResultCallback* Instance();

    void Awake() override;
    // A result before initSDK has nobody to go to: it is logged here and dropped.
    void onResult(const std::string& jsonParam);

private:
    static inline engine::Ref<ResultCallback> _instance;
    static inline std::mutex _lock;
    friend struct ResultCallbackReset;
};

}  // namespace PlatformSdk
