#pragma once
// Calls the scripts' per-frame globals "Update", "LateUpdate" and "FixedUpdate" in the three
// engine phases. Bindings follow a rebuilt environment only when OnInit is called again.
#include "platform/core/Component.h"
#include "platform/lua/LuaCallback.h"

class LuaUpdater : public engine::Component {
public:
    void OnInit(lua::LuaEnv* luaEnv) { Restart(luaEnv); }
    void Restart(lua::LuaEnv* luaEnv);
    void OnDispose();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override { OnDispose(); }

    lua::LuaCallback<void(float, float)> luaUpdate;
    lua::LuaCallback<void()> luaLateUpdate;
    lua::LuaCallback<void(float)> luaFixedUpdate;
};
