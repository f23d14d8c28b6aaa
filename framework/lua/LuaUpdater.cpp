/*
 * Drives the scripts from the engine's frame phases. Restart binds the three globals, each phase
 * then invokes its own callback if bound, and failures go to the log.
 */
#include "framework/lua/LuaUpdater.h"

#include "framework/log/Logger.h"
#include "platform/core/Time.h"

namespace {
template <typename Result>
void LogTickError(const char* prefix, const Result& r) {
    if (r.status == lua::CallStatus::Error) Logger::LogError(prefix + r.error.message + "\n" + r.error.stack);
}
}  // namespace

void LuaUpdater::Restart(lua::LuaEnv* luaEnv) {
    luaUpdate.Bind(luaEnv, "Update");
    luaLateUpdate.Bind(luaEnv, "LateUpdate");
    luaFixedUpdate.Bind(luaEnv, "FixedUpdate");
}

// Emptied callbacks test false, so the phases do nothing between a disposal and the next OnInit.
void LuaUpdater::OnDispose() {
    luaUpdate.Reset();
    luaLateUpdate.Reset();
    luaFixedUpdate.Reset();
}

// A failing tick stays bound, so its error is logged every frame until the script is mended.
void LuaUpdater::Update() {
    if (luaUpdate) LogTickError("luaUpdate err : ", luaUpdate.Invoke(engine::Time::deltaTime, engine::Time::unscaledDeltaTime));
}

void LuaUpdater::LateUpdate() {
    if (luaLateUpdate) LogTickError("luaLateUpdate err : ", luaLateUpdate.Invoke());
}

void LuaUpdater::FixedUpdate() {
    if (luaFixedUpdate) LogTickError("luaFixedUpdate err : ", luaFixedUpdate.Invoke(engine::Time::fixedDeltaTime));
}
