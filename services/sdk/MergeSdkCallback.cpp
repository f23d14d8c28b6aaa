#include "services/sdk/MergeSdkCallback.h"

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "services/sdk/MergeSdkPlatform.h"

void MergeSdkCallback::InitCallback() {
    if (_instance) return;
    engine::SceneObject* obj = engine::SceneObject::Find(CB_OBJ);
    if (!obj) {
        obj = engine::SceneObject::Create(CB_OBJ);
        engine::SceneObject::DontDestroyOnLoad(obj);
        _instance = obj->AddComponent<MergeSdkCallback>();
        return;
    }
    MergeSdkCallback* found = obj->GetComponent<MergeSdkCallback>();
    // An object of that name without the receiver would swallow every answer.
    _instance = found ? found : obj->AddComponent<MergeSdkCallback>();
}

MergeSdkCallback* MergeSdkCallback::Instance() {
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
