#include "framework/assets/AssetBundleUtility.h"

#include <filesystem>

#include "framework/assets/AssetBundleConfig.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"

namespace AssetBundles {

namespace fs = std::filesystem;
using engine::text::StartsWith;

namespace {

const std::string kPackageRoot = "Assets/" + AssetBundleConfig::AssetsFolderName + "/";

std::string Join(const std::string& folder, const std::string& name) {
    if (!AssetBundleUtility::CheckSafeContentName(name, "content file")) return {};
    if (name.empty()) return folder;
    return (fs::path(folder) / name).string();
}

std::string Printable(const std::string& name) {
    std::string out;
    for (char c : name) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

}  // namespace

std::string AssetBundleUtility::AssetBundlePathToAssetBundleName(const std::string& path) {
    if (path.empty()) return {};
    std::string name = StartsWith(path, "Assets/") ? AssetsPathToPackagePath(path) : path;
    std::string out;
    out.reserve(name.size() + AssetBundleConfig::AssetBundleSuffix.size());
    for (char c : name) {
        if (c == ' ') continue;
        out += c == '.' ? '_' : c;
    }
    return engine::text::ToLower(out + AssetBundleConfig::AssetBundleSuffix);
}

std::string AssetBundleUtility::LanguageAssetBundleName(const std::string& key) {
    return AssetBundlePathToAssetBundleName("Language/" + key);
}

std::string AssetBundleUtility::AssetsPathToPackagePath(const std::string& path) {
    if (StartsWith(path, kPackageRoot)) return path.substr(kPackageRoot.size());
    engine::Debug::LogError("Asset path is not a package path!" + path);
    return path;
}

std::string AssetBundleUtility::PackagePathToAssetsPath(const std::string& path) { return kPackageRoot + path; }

bool AssetBundleUtility::IsPackagePath(const std::string& path) { return StartsWith(path, kPackageRoot); }

bool AssetBundleUtility::IsSafeContentName(const std::string& name) {
    if (name.find("..") != std::string::npos) return false;
    if (name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    if (!name.empty() && name[0] == '/') return false;
    return true;
}

bool AssetBundleUtility::CheckSafeContentName(const std::string& name, const std::string& what) {
    if (IsSafeContentName(name)) return true;
    engine::Debug::LogError("Refused " + what + " name \"" + Printable(name) +
                            "\": a content name must be a relative path without \"..\", \"\\\" or NUL");
    return false;
}

std::string AssetBundleUtility::GetPersistentDataPath(const std::string& name) {
    return Join((fs::path(engine::Application::persistentDataPath) / AssetBundleConfig::AssetBundlesFolderName).string(), name);
}

std::string AssetBundleUtility::GetPersistentFilePath(const std::string& name) {
    std::string path = GetPersistentDataPath(name);
    return path.empty() ? std::string() : "file://" + path;
}

bool AssetBundleUtility::CheckPersistentFileExsits(const std::string& name) {
    std::string path = GetPersistentDataPath(name);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string AssetBundleUtility::GetStreamingAssetsDataPath(const std::string& assetPath) {
    return Join((fs::path(engine::Application::streamingAssetsPath) / AssetBundleConfig::AssetBundlesFolderName).string(),
                assetPath);
}

std::string AssetBundleUtility::GetStreamingAssetsFilePath(const std::string& assetPath, bool) {
    return GetStreamingAssetsDataPath(assetPath);
}

std::string AssetBundleUtility::GetAssetBundleFileUrl(const std::string& filePath, bool isNexaWeb) {
    if (!CheckSafeContentName(filePath, "content file")) return {};
    if (CheckPersistentFileExsits(filePath))
        return isNexaWeb ? GetPersistentFilePath(filePath) : GetPersistentDataPath(filePath);
    return GetStreamingAssetsFilePath(filePath);
}

std::string AssetBundleUtility::GetPlatformName(engine::RuntimePlatform platform) {
    if (platform == engine::RuntimePlatform::Android) return "Android";
    engine::Debug::LogError("Error platform!!!");
    return {};
}

}  // namespace AssetBundles

