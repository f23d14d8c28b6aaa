#pragma once
// Holders of a window's widgets, filled in by the window layout so that the scripts read the
// widgets by field name. UIFinder<T> publishes the one live holder of each type: the newest to
// wake is Instance, and a destroyed holder leaves Instance empty unless a newer one took it.
// UIFinder<> is the common base.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

template <typename T = void>
class UIFinder;

template <>
class UIFinder<void> : public engine::Component {
public:
    virtual void Init() {}
};

template <typename T>
class UIFinder : public UIFinder<void> {
public:
    static T* Instance() { return instance_.get(); }

    void Awake() override { Init(); }
    void Init() override {
        RegisterReset();
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_.get() == static_cast<T*>(this)) instance_.reset();
    }

private:
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        engine::Engine::AddResetHook([] { instance_.reset(); });
    }
    static inline engine::Ref<T> instance_;
};
