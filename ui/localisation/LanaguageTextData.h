#pragma once
// The language tables live in the scripts: every text, font path and font-size offset the client
// shows is asked of five Lua globals, bound by name in OnInit. While a lookup is unbound (the
// scripts lack it, the singleton was disposed, or its environment has been closed since) it gives
// its neutral value and the UI keeps what its template says.
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/lua/LuaCallback.h"

namespace lua {
class LuaEnv;
}

using LuaGetLanguageTranslate = lua::LuaCallback<std::string(const std::string& key)>;
using LuaGetLanguageFontPath = lua::LuaCallback<std::string(const std::string& key)>;
using LuaGetLanguageSpareFontPath = lua::LuaCallback<std::string(const std::string& key)>;
using LuaGetLanguageFontSize = lua::LuaCallback<int(const std::string& key)>;
using LuaGetCurrentLanguageFontPathList = lua::LuaCallback<std::vector<std::string>()>;

class LanaguageTextData : public Singleton<LanaguageTextData> {
public:
    // Where OnInit finds the Lua host's current environment; the host points it at its own.
    // Without a provider (or when it gives null) OnInit leaves every lookup unbound.
    using LuaEnvProvider = std::function<lua::LuaEnv*()>;
    static void SetLuaEnvProvider(LuaEnvProvider provider);

    void Init() override {}
    // Binds the five lookups from the current environment; called again after the environment
    // is rebuilt, so the bindings follow it.
    void OnInit();
    void Dispose() override;

    // The Lua result, or empty text while unbound.
    std::string GetLanguageTranslate(const std::string& key) const;
    std::string GetLanguageFontPath(const std::string& key) const;
    std::string GetLanguageSpareFontPath(const std::string& key) const;
    // An offset to the element's own font size; 0 while unbound.
    int GetLanguageFontSize(const std::string& key) const;
    // The current language's font package paths; an empty list while unbound.
    std::vector<std::string> GetCurrentLanguageFontPathList() const;

    // The environment bound last. Not owned and never called through: the callbacks themselves
    // know when it has been closed.
    lua::LuaEnv* luaenv = nullptr;
    LuaGetLanguageTranslate luaGetLanguageTranslate;
    LuaGetLanguageFontPath luaGetLanguageFontPath;
    LuaGetLanguageSpareFontPath luaGetLanguageSpareFontPath;
    LuaGetLanguageFontSize luaGetLanguageFontSize;
    LuaGetCurrentLanguageFontPathList luaGetCurrentLanguageFontPathList;

private:
    void InitLuaCallbacks();
};
