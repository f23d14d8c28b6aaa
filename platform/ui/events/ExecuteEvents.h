#pragma once
// Delivering one pointer event to an object: every active, enabled component of the object that
// handles it is called, in component order; an exception in one is logged and the rest still run.
#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/events/EventHandlers.h"

namespace ui::ExecuteEvents {

template <typename H>
bool HasHandler(const engine::SceneObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return false;
    for (const auto& c : obj->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// Calls fn(handler, e) on each handler of obj; true when there was at least one.
template <typename H, typename F>
bool Execute(engine::SceneObject* obj, const PointerEventData& e, F fn) {
    if (!obj || !obj->activeInHierarchy()) return false;
    bool any = false;
    const auto& comps = obj->components();
    // By index: a handler may add components to its own object.
    for (size_t i = 0; i < comps.size(); ++i) {
        engine::Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(c);
        if (!h) continue;
        any = true;
        try {
            fn(*h, e);
        } catch (...) {
            engine::Debug::LogCurrentException("pointer event on " + obj->Path());
        }
    }
    return any;
}

// The object itself or the nearest parent that handles H; null when none does.
template <typename H>
engine::SceneObject* GetEventHandler(engine::SceneObject* obj) {
    for (engine::SceneObject* o = obj; o; o = o->parent())
        if (HasHandler<H>(o)) return o;
    return nullptr;
}

// Delivers to the nearest object up the hierarchy that handles H; returns that object.
template <typename H, typename F>
engine::SceneObject* ExecuteHierarchy(engine::SceneObject* obj, const PointerEventData& e, F fn) {
    engine::SceneObject* target = GetEventHandler<H>(obj);
    if (target) Execute<H>(target, e, fn);
    return target;
}

}  // namespace ui::ExecuteEvents
