#pragma once
// The Lua host. This first form names the script bundle and answers the start-up's and the hot
// update's calls; the full host replaces it.
#include <string>

#include "framework/core/ComponentSingleton.h"

class LuaScriptManager : public ComponentSingleton<LuaScriptManager> {
public:
    // The script bundle: the folder "Lua" by the bundle naming rule.
    std::string AssetbundleName = "lua.ab";
    bool HasGameStart = false;
    void OnInit() { ++initCount; }
    void Restart() { HasGameStart = false; OnInit(); }
    void StartGame() { HasGameStart = true; }
    void FullGC() {}
    void SafeDoString(const std::string&) {}
    int initCount = 0;
};
