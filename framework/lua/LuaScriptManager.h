#pragma once
// The Lua host: owns the client's one Lua environment, loads compiled scripts out of the script
// bundle, runs the entry scripts, forwards the application's lifecycle to Lua, rebuilds the
// environment after a content update and collects garbage every 2000 frames.
#include <memory>
#include <optional>
#include <string>

#include "framework/core/ComponentSingleton.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaEnv.h"

class LuaUpdater;

class LuaScriptManager : public ComponentSingleton<LuaScriptManager> {
public:
    static inline const std::string luaAssetbundleAssetName = "Lua";
    static inline const std::string luaScriptsFolder = "LuaScripts";
    static inline const std::string commonMainScriptName = "Common.Main";
    static inline const std::string gameMainScriptName = "GameMain";
    static inline const std::string hotfixMainScriptName = "Vela.HotfixMain";

    // The folder of compiled scripts inside "Lua", chosen by pointer width.
    static inline std::string runtimeLuaScriptsFolder;

    void Init() override;
    void Dispose() override;

    void InitLuaEnv();
    void OnInit();
    void LoadScript(const std::string& name);
    void SafeDoString(const std::string& text);
    void StartGame();
    void FindLuaRef();
    void Restart();
    void StartHotfix(bool restart);
    void StopHotfix();
    void ReloadScript(const std::string& name);
    void FullGC();
    lua::LuaEnv* GetLuaEnv() const { return luaEnv.get(); }
    // How many environments this host has built (1 after creation, one more per rebuild).
    int EnvGeneration() const { return envGeneration_; }
    // The script loader: the module's compiled chunk from the script bundle's cached assets.
    std::optional<std::string> CustomLoader(std::string& filepath);

    void InitTest();
    void DisposeTest() { Dispose(); }

    void Update() override;
    void OnSceneLoaded(const std::string& sceneName) override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    std::unique_ptr<lua::LuaEnv> luaEnv;
    engine::Ref<LuaUpdater> luaUpdater;
    lua::LuaCallback<void(bool)> onApplicationPauseLua;
    bool HasGameStart = false;
    std::string AssetbundleName;

private:
    int envGeneration_ = 0;
    void InitWithFolder(const std::string& folder);
    void DisposeNow();
    void RestartNow();
};
