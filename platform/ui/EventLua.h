#pragma once
// Listener lists seen from scripts. A component's event field goes to Lua as a handle that holds
// the component weakly (a call after the component is destroyed is a Lua error):
//     relay.onClick:AddListener(function(data) ... end)  --> id
//     relay.onClick:RemoveListener(id); relay.onClick:RemoveAllListeners(); relay.onClick.listenerCount
// A script listener that fails is logged with its Lua stack; the others still run.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Object.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaModule.h"
#include "platform/ui/Event.h"

namespace ui {

template <typename E>
struct EventHandle {
    engine::Ref<engine::Object> owner;
    E* event = nullptr;

    E& Get() const {
        if (!owner || !event) throw std::runtime_error("the event's object has been destroyed");
        return *event;
    }
};

// A getter for Lua: component.field as a handle.
template <typename E, typename C>
auto EventProperty(E C::*field) {
    return [field](C& c) {
        auto h = std::make_shared<EventHandle<E>>();
        h->owner = engine::Ref<engine::Object>(&c);
        h->event = &(c.*field);
        return h;
    };
}

// Declares the handle class of E, whose listeners take Args.
template <typename E, typename... Args>
lua::ClassBuilder<EventHandle<E>> BindEvent(lua::Module& m, const std::string& path) {
    using H = EventHandle<E>;
    return m.Class<H>(path)
        .Method("AddListener",
                [path](H& h, lua::LuaRef fn) {
                    if (!fn.IsFunction()) throw std::invalid_argument("a function expected");
                    auto cb = lua::LuaCallback<void(Args...)>::FromRef(std::move(fn), path + " listener");
                    return h.Get().AddListener([cb](Args... a) { cb(a...); });
                })
        .Method("RemoveListener", [](H& h, int id) { h.Get().RemoveListener(id); })
        .Method("RemoveAllListeners", [](H& h) { h.Get().RemoveAllListeners(); })
        .Property("listenerCount", [](const H& h) { return static_cast<int>(h.Get().listenerCount()); });
}

}  // namespace ui
