#pragma once
// Base of the client's services that live on a scene object: found in the loaded scenes or
// created under the persistent "Boot" object on first use.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace detail {
// The persistent parent of every created component singleton.
engine::SceneObject* BootObject();
}  // namespace detail

template <typename T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        RegisterReset();
        if (T* cur = mInstance.get()) return cur;
        if (T* found = engine::SceneObject::FindObjectOfType<T>()) {
            mInstance = found;  // adopted where it stands
            return found;
        }
        auto* obj = engine::SceneObject::Create(engine::TypeShortName<T>());
        T* created = obj->template AddComponent<T>();  // wakes: Init runs here
        mInstance = created;
        obj->SetParent(detail::BootObject(), true);
        return created;
    }

    // The live instance, or null; never creates one (for code that runs during teardown).
    static T* ExistingInstance() { return mInstance.get(); }

    // Callers write T::Instance()->Startup() to force creation at a chosen moment.
    void Startup() {}

    virtual void Init() {}
    virtual void Dispose() {}

    void DestroySelf() {
        Dispose();
        // A second component of the same type must not clear the live instance.
        if (mInstance.get() == static_cast<T*>(this)) mInstance.reset();
        engine::SceneObject::Destroy(sceneObject());
    }

    void Awake() final {
        RegisterReset();
        if (!mInstance) mInstance = static_cast<T*>(this);
        engine::SceneObject::DontDestroyOnLoad(sceneObject());
        Init();
    }

protected:
    static inline engine::Ref<T> mInstance;

private:
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        engine::Engine::AddResetHook([] { mInstance.reset(); });
    }
};
