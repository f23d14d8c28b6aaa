/*
 * Declares the script face of the Lua host on top of what its singleton base offers. Scripts reach
 * the host's own methods directly, so a Restart called from Lua arrives during a running call and
 * takes the deferred path.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "framework/lua/LuaScriptManager.h"

// HasGameStart and AssetbundleName go through getters that return copies, so changing the result
// leaves the host as it was; the folder is bound to the static variable itself.
void BindLuaScriptManager(lua::Module& m) {
    ComponentSingletonFace(m.Class<LuaScriptManager>("LuaScriptManager"))
        .Method("InitTest", &LuaScriptManager::InitTest)
        .Method("DisposeTest", &LuaScriptManager::DisposeTest)
        .Method("OnInit", &LuaScriptManager::OnInit)
        .Method("Restart", &LuaScriptManager::Restart)
        .Method("SafeDoString", &LuaScriptManager::SafeDoString)
        .Method("StartHotfix", &LuaScriptManager::StartHotfix)
        .Method("StopHotfix", &LuaScriptManager::StopHotfix)
        .Method("FindLuaRef", &LuaScriptManager::FindLuaRef)
        .Method("StartGame", &LuaScriptManager::StartGame)
        .Method("ReloadScript", &LuaScriptManager::ReloadScript)
        .Method("CustomLoader", &LuaScriptManager::CustomLoader)
        .Method("FullGC", &LuaScriptManager::FullGC)
        .Property("HasGameStart", [](LuaScriptManager& h) { return h.HasGameStart; })
        .Property("AssetbundleName", [](LuaScriptManager& h) { return h.AssetbundleName; })
        .StaticProperty("runtimeLuaScriptsFolder", &LuaScriptManager::runtimeLuaScriptsFolder);
}
