/*
 * Connects the UI's language lookups to Lua functions: the host sets a provider, OnInit asks it
 * for the environment and binds the five callbacks, and the getters forward to them. OnInit has to
 * run again after the environment changes, since the getters never ask the provider themselves.
 */
#include "ui/localisation/LanaguageTextData.h"

#include "platform/core/Engine.h"
#include "platform/lua/LuaEnv.h"

namespace {

// A static inside a function is built at first use, so the provider can be set at any point of
// start-up.
LanaguageTextData::LuaEnvProvider& Provider() {
    static LanaguageTextData::LuaEnvProvider provider;
    return provider;
}

}  // namespace

void LanaguageTextData::SetLuaEnvProvider(LuaEnvProvider provider) {
    // Each test builds its own host; a provider left from an earlier one would point at a
    // closed environment.
    static bool resetHooked = false;
    // The flag keeps the hook single however often a provider is set.
    if (!resetHooked) {
        resetHooked = true;
        engine::Engine::AddResetHook([] { Provider() = nullptr; });
    }
    Provider() = std::move(provider);
}

void LanaguageTextData::OnInit() { InitLuaCallbacks(); }

void LanaguageTextData::InitLuaCallbacks() {
    // The provider itself is tested first, because calling an empty std::function throws.
    luaenv = Provider() ? Provider()() : nullptr;
    luaGetLanguageTranslate.Bind(luaenv, "GetLanguageTranslate");
    luaGetLanguageFontPath.Bind(luaenv, "GetLanguageFontPath");
    luaGetLanguageSpareFontPath.Bind(luaenv, "GetLanguageSpareFontPath");
    luaGetLanguageFontSize.Bind(luaenv, "GetLanguageFontSize");
    luaGetCurrentLanguageFontPathList.Bind(luaenv, "GetCurrentLanguageFontPathList");
}

// Dropping the pointer alone would not unbind anything, as the getters use the callbacks; each one
// is reset too.
void LanaguageTextData::Dispose() {
    luaenv = nullptr;
    luaGetLanguageTranslate.Reset();
    luaGetLanguageFontPath.Reset();
    luaGetLanguageSpareFontPath.Reset();
    luaGetLanguageFontSize.Reset();
    luaGetCurrentLanguageFontPathList.Reset();
}

std::string LanaguageTextData::GetLanguageTranslate(const std::string& key) const { return luaGetLanguageTranslate(key); }

std::string LanaguageTextData::GetLanguageFontPath(const std::string& key) const { return luaGetLanguageFontPath(key); }

std::string LanaguageTextData::GetLanguageSpareFontPath(const std::string& key) const {
    return luaGetLanguageSpareFontPath(key);
}

int LanaguageTextData::GetLanguageFontSize(const std::string& key) const { return luaGetLanguageFontSize(key); }

std::vector<std::string> LanaguageTextData::GetCurrentLanguageFontPathList() const {
    return luaGetCurrentLanguageFontPathList();
}
