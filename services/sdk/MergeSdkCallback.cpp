/*
 * Passes each SDK answer from a scene component to the callback held by the platform back end.
 * Awake must have registered the message name before an answer can arrive.
 */
#include "services/sdk/MergeSdkCallback.h"

#include "platform/core/Debug.h"
#include "services/sdk/MergeSdkPlatform.h"
#include "services/sdk/SdkReceiver.h"

void MergeSdkCallback::InitCallback() {
    if (!_instance) _instance = FindOrMakeReceiver<MergeSdkCallback>(CB_OBJ);
}

MergeSdkCallback* MergeSdkCallback::Instance() {
    // Creates the receiver on first use, so callers need not run InitCallback beforehand.
    if (!_instance) InitCallback();
    return _instance.get();
}

void MergeSdkCallback::Awake() {
    RegisterMessage(kMethod, [this](const std::string& msg) { OnMergeSdkCallback(msg); });
}

void MergeSdkCallback::OnMergeSdkCallback(const std::string& msg) {
    const OnMergeSdkDelegate& callback = MergeSdkPlatform::Sdk().mergeCallback();
    if (!callback) {
        engine::Debug::LogError("MergeSdkBridge.Sdk().callback is null");
        return;
    }
    OnMergeSdkDelegate keep = callback;  // the answer may start a new request that replaces it
    keep(msg);
}
