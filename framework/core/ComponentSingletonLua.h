#pragma once
// What scripts see of every component singleton: Client.<path>.Instance, and on it Startup,
// DestroySelf and Dispose. A class's own binding starts from this face and adds its members:
//     ComponentSingletonFace(m.Class<LoggerHelper>("LoggerHelper")).Static("LogToMainThread", ...);
// The instance is held weakly, so a call on it after DestroySelf is a Lua error.
#include "framework/core/ComponentSingleton.h"
#include "platform/lua/LuaModule.h"

template <typename T>
lua::ClassBuilder<T> ComponentSingletonFace(lua::ClassBuilder<T> cls) {
    cls.StaticProperty("Instance", &T::Instance)
        .Method("Startup", &T::Startup)
        .Method("DestroySelf", &T::DestroySelf)
        .Method("Dispose", &T::Dispose);
    return cls;
}
