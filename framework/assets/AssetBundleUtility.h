#pragma once
// Package paths, bundle names and where content files are read from. An empty text stands for
// "none" wherever a name or path may be missing.
#include <string>

#include "platform/core/Application.h"

namespace AssetBundles {

class AssetBundleUtility {
public:
    // The naming rule: "Assets/AssetsPackage/UI/My Window.prefab" -> "ui/mywindow_prefab.ab".
    static std::string AssetBundlePathToAssetBundleName(const std::string& path);
    // The bundle of a language's content ("Language/<key>" by the naming rule).
    static std::string LanguageAssetBundleName(const std::string& key);

    static std::string AssetsPathToPackagePath(const std::string& path);
    static std::string PackagePathToAssetsPath(const std::string& path);
    static bool IsPackagePath(const std::string& path);

    // Names read from the path map or a manifest are data: a name with "..", an absolute path,
    // a backslash or a NUL could reach outside the content folders and is refused.
    static bool IsSafeContentName(const std::string& name);
    // As above, writing the refusal line (naming `what` the name was) when it is unsafe.
    static bool CheckSafeContentName(const std::string& name, const std::string& what);

    // Persistent "AssetBundles" folder joined with `name` (the folder for an empty name);
    // empty text for a refused name.
    static std::string GetPersistentDataPath(const std::string& name);
    static std::string GetPersistentFilePath(const std::string& name);
    static bool CheckPersistentFileExsits(const std::string& name);
    // A regular file is at `path` (false for an empty path). Safe on any thread.
    static bool IsRegularFile(const std::string& path);
    // Packaged "AssetBundles" folder joined with the name; `isNexaWeb` is not used.
    static std::string GetStreamingAssetsDataPath(const std::string& assetPath);
    static std::string GetStreamingAssetsFilePath(const std::string& assetPath, bool isNexaWeb = false);
    // The persistent copy when it exists ("file://" URL when isNexaWeb), else the packaged copy.
    static std::string GetAssetBundleFileUrl(const std::string& filePath, bool isNexaWeb);

    // "Android" for Android, else empty after "Error platform!!!".
    static std::string GetPlatformName(engine::RuntimePlatform platform);
};

}  // namespace AssetBundles
