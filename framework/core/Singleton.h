#pragma once
// Base of the client's plain-object services: built and initialised on first use.
#include <memory>

#include "platform/core/Engine.h"

template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T* instance() { return instanceShared().get(); }
    static std::shared_ptr<T> instanceShared() {
        RegisterReset();
        if (!m_instance) {
            m_instance = std::make_shared<T>();
            m_instance->Init();
        }
        return m_instance;
    }
    // Forgets the object without disposing it; whoever still holds it keeps it alive.
    static void Release() { m_instance.reset(); }

    virtual void Init() {}
    virtual void Dispose() = 0;

protected:
    static inline std::shared_ptr<T> m_instance;

private:
    static void RegisterReset() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        engine::Engine::AddResetHook([] { m_instance.reset(); });
    }
};
