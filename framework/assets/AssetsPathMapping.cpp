#include "framework/assets/AssetsPathMapping.h"

#include "framework/assets/AssetBundleConfig.h"
#include "framework/assets/AssetBundleUtility.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"

namespace AssetBundles {

namespace {
std::string WithLfOnly(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}
}  // namespace

AssetsPathMapping::AssetsPathMapping()
    : assetName_(AssetBundleUtility::PackagePathToAssetsPath(AssetBundleConfig::AssetsPathMapFileName)),
      assetbundleName_(AssetBundleUtility::AssetBundlePathToAssetBundleName(assetName_)) {}

void AssetsPathMapping::Initialize(const std::string& text) {
    if (text.empty()) {
        engine::Debug::LogError("ResourceNameMap empty!!");
        return;
    }
    for (auto& line : engine::text::Split(WithLfOnly(text), '\n')) {
        if (line.empty()) continue;
        if (!AddLine(line)) return;
    }
}

bool AssetsPathMapping::AddLine(const std::string& line) {
    auto fields = engine::text::Split(line, PATTREN[0]);
    if (fields.size() < 2) {
        engine::Debug::LogError("splitArr length < 2 : " + line);
        return true;
    }
    const std::string& bundle = fields[0];
    const std::string& path = fields[1];
    if (!AssetBundleUtility::CheckSafeContentName(bundle, "asset bundle") ||
        !AssetBundleUtility::CheckSafeContentName(path, "asset path"))
        return true;
    if (pathLookup.count(path)) {
        engine::Debug::LogError("ResourceNameMap repeated asset path, reading stopped : " + line);
        return false;
    }
    pathLookup.emplace(path, ResourcesMapItem{bundle, path});
    // A package path is on one line only (a repeat ends the reading above), so a bundle's list
    // cannot already hold it.
    assetsLookup[bundle].push_back(path);
    assetbundleLookup.emplace(path, bundle);
    return true;
}

void AssetsPathMapping::Clear() {
    pathLookup.clear();
    assetsLookup.clear();
    assetbundleLookup.clear();
    emptyList.clear();
}

bool AssetsPathMapping::MapAssetPath(const std::string& assetPath, std::string& assetbundleName,
                                     std::string& assetName) const {
    assetbundleName.clear();
    assetName.clear();
    auto it = pathLookup.find(assetPath);
    if (it == pathLookup.end()) return false;
    assetbundleName = it->second.assetbundleName;
    assetName = it->second.assetName;
    return true;
}

const std::vector<std::string>& AssetsPathMapping::GetAllAssetNames(const std::string& assetbundleName) const {
    auto it = assetsLookup.find(assetbundleName);
    return it == assetsLookup.end() ? emptyList : it->second;
}

std::string AssetsPathMapping::GetAssetBundleName(const std::string& assetPath) const {
    auto it = assetbundleLookup.find(assetPath);
    return it == assetbundleLookup.end() ? std::string() : it->second;
}

}  // namespace AssetBundles
