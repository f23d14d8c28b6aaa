#pragma once
// The receivers of the SDKs' answers: a scene object found by its fixed name (or made, kept
// across scene loads) with the receiving component on it. Java sends to the name, so an object
// of that name without the component would swallow every answer: one is added then.
#include <string>

#include "platform/core/SceneObject.h"

template <typename T>
T* FindOrMakeReceiver(const std::string& objectName) {
    engine::SceneObject* obj = engine::SceneObject::Find(objectName);
    if (!obj) {
        obj = engine::SceneObject::Create(objectName);
        engine::SceneObject::DontDestroyOnLoad(obj);
        return obj->template AddComponent<T>();
    }
    T* found = obj->template GetComponent<T>();
    return found ? found : obj->template AddComponent<T>();
}
