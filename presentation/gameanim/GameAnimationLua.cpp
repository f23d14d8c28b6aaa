/*
 * Exposes the animation manager, the callback lists and the clip-event listener to Lua. Most
 * entries bind a C++ method directly under its own name, so a changed signature here changes what
 * scripts must pass.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/lua/LuaModule.h"
#include "presentation/gameanim/AnimEventListener.h"
#include "presentation/gameanim/GameAnimationManager.h"

void BindGameAnimations(lua::Module& m) {
    ComponentSingletonFace(m.Class<GameAnimationManager>("GameAnimationManager"))
        .Method("PlayDropAnim", &GameAnimationManager::PlayDropAnim);
    // Invoke is overloaded, so a lambda selects the form without arguments, which passes the
    // stored arg0.
    m.Class<AnimEvent>("AnimEvent")
        .Method("Invoke", [](AnimEvent& e) { e.Invoke(); })
        .Method("AddListener", &AnimEvent::AddListener)
        .Method("RemoveListener", &AnimEvent::RemoveListener)
        .Method("RemoveAllListeners", &AnimEvent::RemoveAllListeners);
    m.Class<AnimEventListener>("AnimEventListener")
        .Method("AddEvent", &AnimEventListener::AddEvent)
        .Method("AddAnimEndEvent", &AnimEventListener::AddAnimEndEvent)
        .Method("AddQVAnimEndEvent", &AnimEventListener::AddQVAnimEndEvent)
        .Method("RemoveAnimEndEvent", &AnimEventListener::RemoveAnimEndEvent)
        .Method("RemoveEvent", &AnimEventListener::RemoveEvent)
        .Method("OnAnimEvent", &AnimEventListener::OnAnimEvent)
        .Method("OnAnimEventTest", &AnimEventListener::OnAnimEventTest)
        .Method("OnAnimationEvent", &AnimEventListener::OnAnimationEvent);
    // Registered as a static: scripts call it on the class with an object, and get the listener on
    // which the methods above work.
    m.Class<AnimEventManager>("AnimEventManager").Static("GetListener", &AnimEventManager::GetListener);
}
