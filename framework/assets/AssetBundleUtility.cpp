#include "framework/assets/AssetBundleUtility.h"

#include <sys/stat.h>

#include <filesystem>

#include "framework/assets/AssetBundleConfig.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"

namespace AssetBundles {

namespace fs = std::filesystem;
using engine::text::StartsWith;

namespace {

const std::string kPackageRoot = "Assets/" + AssetBundleConfig::AssetsFolderName + "/";

// The checked name is relative, so joining is appending after one separator (as path's
// operator/ does) without taking either side apart into components.
std::string Join(const std::string& folder, const std::string& name) {
    if (!AssetBundleUtility::CheckSafeContentName(name, "content file")) return {};
    if (name.empty()) return folder;
    if (folder.empty() || folder.back() == '/') return folder + name;
    std::string out;
    out.reserve(folder.size() + 1 + name.size());
    return out.append(folder).append(1, '/').append(name);
}

std::string FolderOf(const std::string& root) {
    const std::string& sub = AssetBundleConfig::AssetBundlesFolderName;
    if (root.empty() || root.back() == '/') return root + sub;
    return root + "/" + sub;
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
    return Join(FolderOf(engine::Application::persistentDataPath), name);
}

std::string AssetBundleUtility::GetPersistentFilePath(const std::string& name) {
    std::string path = GetPersistentDataPath(name);
    return path.empty() ? std::string() : "file://" + path;
}

bool AssetBundleUtility::CheckPersistentFileExsits(const std::string& name) {
    return IsRegularFile(GetPersistentDataPath(name));
}

bool AssetBundleUtility::IsRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string AssetBundleUtility::GetStreamingAssetsDataPath(const std::string& assetPath) {
    return Join(FolderOf(engine::Application::streamingAssetsPath), assetPath);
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

