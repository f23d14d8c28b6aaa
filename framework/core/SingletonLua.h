#pragma once
// What scripts see of every plain singleton: Client.<path>.instance and Client.<path>.Release(),
// and on the instance Init and Dispose. A class's own binding starts from this face:
//     SingletonFace(m.Class<LanaguageTextData>("LanaguageTextData")).Method("OnInit", ...);
// The instance goes to Lua as the shared object, so a script that holds it across Release keeps
// the old object alive, as native holders do.
#include "framework/core/Singleton.h"
#include "platform/lua/LuaModule.h"

template <typename T>
lua::ClassBuilder<T> SingletonFace(lua::ClassBuilder<T> cls) {
    cls.StaticProperty("instance", &T::instanceShared)
        .Static("Release", &T::Release)
        .Method("Init", &T::Init)
        .Method("Dispose", &T::Dispose);
    return cls;
}
