#pragma once
// The Lua host. This first form names the script bundle and answers the start-up's calls.
#include <string>

#include "framework/core/ComponentSingleton.h"

class LuaScriptManager : public ComponentSingleton<LuaScriptManager> {
public:
    // The script bundle: the folder "Lua" by the bundle naming rule.
    std::string AssetbundleName = "lua.ab";
    void OnInit() { ++initCount; }
    int initCount = 0;
};
