#include "framework/core/ComponentSingletonLua.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/lua/LuaModule.h"

// InstantiateSceneObject stays native: scripts have no binding of templates or scene objects.
void BindAssetbundleUpdater(lua::Module& m) {
    ComponentSingletonFace(m.Class<AssetbundleUpdater>("AssetbundleUpdater"))
        .Method("InitLuaCallbacks", &AssetbundleUpdater::InitLuaCallbacks)
        .Method("StartCheckUpdate", &AssetbundleUpdater::StartCheckUpdate)
        .Method("CheckMapUpdate", &AssetbundleUpdater::CheckMapUpdate)
        .Method("CheckClientVersion", &AssetbundleUpdater::CheckClientVersion)
        .Method("CloseFristLoading", &AssetbundleUpdater::CloseFristLoading)
        .Static("KBSizeToString", &AssetbundleUpdater::KBSizeToString)
        .Property("clientAppVersion", &AssetbundleUpdater::clientAppVersion)
        .Property("clientbuildVersion", &AssetbundleUpdater::clientbuildVersion)
        .Property("serverbuildVersion", &AssetbundleUpdater::serverbuildVersion)
        .Property("serverAppVersion", [](const AssetbundleUpdater& u) { return u.serverAppVersion; })
        .Property("clientResVersion", [](const AssetbundleUpdater& u) { return u.clientResVersion; })
        .Property("serverResVersion", [](const AssetbundleUpdater& u) { return u.serverResVersion; })
        .Property("isUpdateProcess", &AssetbundleUpdater::isUpdateProcess);
}
