#pragma once
// The receiver of the channel SDK's answers: Java sends them by name to the method
// "OnMergeSdkCallback" of the scene object "MergeSdkCallbackObj".
#include <string>

#include "platform/core/Component.h"

class MergeSdkCallback : public engine::Component {
public:
    static inline const std::string CB_OBJ = "MergeSdkCallbackObj";
    static inline const std::string kMethod = "OnMergeSdkCallback";

    // Finds or makes the receiver object (kept across scene loads) and remembers its component.
    static void InitCallback();
    static MergeSdkCallback* Instance();

    void Awake() override;
    void OnMergeSdkCallback(const std::string& msg);

private:
    static inline engine::Ref<MergeSdkCallback> _instance;
};
