/*
 * Creates, feeds and closes the Lua environment the client shares with its scripts. Init connects
 * the services that call Lua, picks the script folder and builds the environment; OnInit then runs
 * the common script and hooks up the per-frame ticks. StartGame runs the game script and sets
 * HasGameStart, the flag that lets scene, pause and quit events through to Lua. A script's require
 * comes back into CustomLoader, which reads the bundle cache. Restart and Dispose close the
 * environment at once or, while Lua is running, after the outermost call.
 */
#include "framework/lua/LuaScriptManager.h"

#include <algorithm>

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleUtility.h"
#include "framework/log/Logger.h"
#include "framework/lua/LuaBindings.h"
#include "framework/lua/LuaUpdater.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"
#include "platform/core/Time.h"
#include "platform/lua/RapidJsonModule.h"
#include "ui/localisation/LanaguageTextData.h"

namespace {
const char* const kExceptionPrefix = "LuaJIT exception : ";
const long long kFullGcEveryFrames = 2000;

// Looks the host up on each call instead of keeping a pointer, so a service that asks after a
// rebuild gets the new environment, and null when there is no host.
lua::LuaEnv* CurrentEnv() {
    LuaScriptManager* host = LuaScriptManager::ExistingInstance();
    return host ? host->GetLuaEnv() : nullptr;
}

// Services that call Lua read their globals from this host's environment when they bind.
void ConnectServices() {
    LanaguageTextData::SetLuaEnvProvider(CurrentEnv);
    AssetbundleUpdater::luaEnvProvider = CurrentEnv;
    // Each run looks up the global in the environment of that moment. A failed bind gives an empty
    // function, which the caller can test; otherwise the returned lambda holds its own copy of the
    // callback.
    AssetBundles::AssetBundleManager::luaLoadCallBackBinder = []() -> AssetBundles::AssetBundleManager::LoadCallBack {
        lua::LuaCallback<void(int, engine::AssetPtr, int)> cb;
        if (!cb.Bind(CurrentEnv(), "LoadCallBack")) return {};
        return [cb](int id, engine::AssetPtr asset, int callback) { cb(id, std::move(asset), callback); };
    };
}
}  // namespace

void LuaScriptManager::Init() {
    ConnectServices();
    // Only the pointer width counts, not the processor: a 64-bit ARM build also takes the x64
    // folder.
    InitWithFolder(sizeof(void*) == 4 ? "LuaScriptsJit_x86" : "LuaScriptsJit_x64");
}

void LuaScriptManager::InitTest() { InitWithFolder(luaScriptsFolder); }

// Folder and bundle name are set here once; a rebuild goes straight to InitLuaEnv and keeps them.
void LuaScriptManager::InitWithFolder(const std::string& folder) {
    runtimeLuaScriptsFolder = folder;
    AssetbundleName = AssetBundles::AssetBundleUtility::AssetBundlePathToAssetBundleName(luaAssetbundleAssetName);
    InitLuaEnv();
}

// The generation goes up even when creation fails, and HasGameStart drops to false so that
// lifecycle events stay away from scripts that have not been started in the new environment.
void LuaScriptManager::InitLuaEnv() {
    luaEnv = lua::LuaEnv::Create();
    ++envGeneration_;
    HasGameStart = false;
    if (!luaEnv) {
        Logger::LogError("InitLuaEnv null!!!");
        return;
    }
    // The loader lives inside the environment, so it holds a checked reference to the host and
    // finds no script once the host is gone.
    engine::Ref<LuaScriptManager> self(this);
    luaEnv->AddLoader([self](std::string& filepath) -> std::optional<std::string> {
        LuaScriptManager* me = self.get();
        return me ? me->CustomLoader(filepath) : std::nullopt;
    });
    lua::RegisterRapidJson(*luaEnv);
    try {
        // The first faulty declaration ends the list: the classes after it stay undeclared, but
        // the environment is kept and the error logged.
        RegisterAllBindings(*luaEnv);
    } catch (const std::exception& e) {
        Logger::LogError(std::string(kExceptionPrefix) + e.what() + "\n ");
    }
}

void LuaScriptManager::OnInit() {
    if (!luaEnv) return;
    LoadScript(commonMainScriptName);
    if (!luaEnv) return;  // the common script may have asked for a rebuild that failed
    // A rebuild finds the updater added the first time and only rebinds it; a second one would run
    // every tick twice. Binding comes after the common script so that the globals it defines are
    // there to be found.
    LuaUpdater* updater = sceneObject()->GetComponent<LuaUpdater>();
    if (!updater) updater = sceneObject()->AddComponent<LuaUpdater>();
    luaUpdater = updater;
    updater->OnInit(luaEnv.get());
}

// Lua's require remembers loaded modules, so asking again for the same name does not run the file
// again; ReloadScript exists for that.
void LuaScriptManager::LoadScript(const std::string& name) { SafeDoString("require('" + name + "')"); }

// Script errors end here in the log with their stack; callers get no result and carry on.
void LuaScriptManager::SafeDoString(const std::string& text) {
    if (!luaEnv) return;
    lua::CallResult r = luaEnv->DoString(text, "chunk");
    if (r.status == lua::CallStatus::Error)
        Logger::LogError(std::string(kExceptionPrefix) + r.error.message + "\n " + r.error.stack);
}

void LuaScriptManager::StartGame() {
    if (!luaEnv) return;
    LoadScript(gameMainScriptName);
    SafeDoString("GameMain.Start()");
    HasGameStart = true;
}

void LuaScriptManager::FindLuaRef() {
    if (!luaEnv) return;
    LoadScript(gameMainScriptName);
    SafeDoString("GameMain.OnFindFef()");
}

void LuaScriptManager::Restart() {
    // Asked from a script: the environment must not close under the running call, so the
    // rebuild happens as soon as the outermost call returns.
    if (luaEnv && luaEnv->InCall()) {
        engine::Ref<LuaScriptManager> self(this);
        luaEnv->SetDeferredDisposeHandler([self] {
            if (LuaScriptManager* me = self.get()) me->RestartNow();
        });
        luaEnv->RequestDispose();
        return;
    }
    RestartNow();
}

// The order matters: the script hook needs the old environment still open, and the callbacks must
// be released before a new one replaces it. The game itself is not started here, so HasGameStart
// stays false until StartGame runs.
void LuaScriptManager::RestartNow() {
    FindLuaRef();
    DisposeNow();
    InitLuaEnv();
    OnInit();
}

// With restart the running hotfix is stopped first and its main module is run afresh; without it
// an already loaded module is reused. HotfixMain.Start runs either way.
void LuaScriptManager::StartHotfix(bool restart) {
    if (!luaEnv) return;
    if (restart) {
        StopHotfix();
        ReloadScript(hotfixMainScriptName);
    } else {
        LoadScript(hotfixMainScriptName);
    }
    SafeDoString("HotfixMain.Start()");
}

void LuaScriptManager::StopHotfix() { SafeDoString("HotfixMain.Stop()"); }

// Clearing the package.loaded entry makes the next require run the file again. Only this module is
// cleared; those it requires itself stay cached.
void LuaScriptManager::ReloadScript(const std::string& name) {
    SafeDoString("package.loaded['" + name + "'] = nil");
    LoadScript(name);
}

void LuaScriptManager::FullGC() {
    if (!luaEnv) return;
    luaEnv->Tick();
    luaEnv->FullGC();
}

void LuaScriptManager::Dispose() {
    if (luaEnv && luaEnv->InCall()) {
        engine::Ref<LuaScriptManager> self(this);
        luaEnv->SetDeferredDisposeHandler([self] {
            if (LuaScriptManager* me = self.get()) me->DisposeNow();
        });
        luaEnv->RequestDispose();
        return;
    }
    DisposeNow();
}

// Lets go of the tick and pause callbacks before closing the environment they are bound to. The
// empty pause callback also makes the next pause event bind again, in the new environment.
void LuaScriptManager::DisposeNow() {
    if (LuaUpdater* u = luaUpdater.get()) u->OnDispose();
    onApplicationPauseLua.Reset();
    if (luaEnv) {
        try {
            luaEnv->Dispose();
            luaEnv.reset();
        } catch (const std::exception& e) {
            Logger::LogError(std::string(kExceptionPrefix) + e.what() + "\n ");
        }
    }
    // The managed collector has nothing to do here; the log line marks the point as before.
    engine::Debug::Log("GC");
}

// Turns a module name into a bundle path: on a 64-bit build "Common.Main" becomes
// "Lua/LuaScriptsJit_x64/Common/Main.lua.bytes". The argument is changed in place, so the caller
// is left with "Common/Main.lua".
std::optional<std::string> LuaScriptManager::CustomLoader(std::string& filepath) {
    std::replace(filepath.begin(), filepath.end(), '.', '/');
    filepath += ".lua";
    const std::string path = engine::text::Format("{0}/{1}/{2}.bytes", {luaAssetbundleAssetName, runtimeLuaScriptsFolder, filepath});
    auto* manager = AssetBundles::AssetBundleManager::Instance();
    std::string bundle, assetName;
    if (!manager->MapAssetPath(path, bundle, assetName)) {
        Logger::LogError("MapAssetPath failed : " + path);
        return std::nullopt;
    }
    if (auto text = engine::AssetAs<engine::TextAsset>(manager->GetAssetCache(path))) return text->bytes();
    Logger::LogError("Load lua script failed : " + path + ", You should preload lua assetbundle first!!!");
    return std::nullopt;
}

void LuaScriptManager::Update() {
    if (luaEnv && engine::Time::frameCount % kFullGcEveryFrames == 0) FullGC();
}

void LuaScriptManager::OnSceneLoaded(const std::string&) {
    if (luaEnv && HasGameStart) SafeDoString("GameMain.OnLevelWasLoaded()");
}

void LuaScriptManager::OnApplicationQuit() {
    if (luaEnv && HasGameStart) SafeDoString("GameMain.OnApplicationQuit()");
}

void LuaScriptManager::OnApplicationPause(bool paused) {
    if (!luaEnv || !HasGameStart) return;
    // The first event after a (re)start only binds the callback; later events reach Lua.
    if (onApplicationPauseLua) onApplicationPauseLua(paused);
    else onApplicationPauseLua.Bind(luaEnv.get(), "OnApplicationPause");
}

void LuaScriptManager::OnDestroy() {
    if (luaEnv && !luaEnv->InCall()) DisposeNow();
}
