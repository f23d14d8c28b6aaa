/*
 * Parses the text that pairs bundle names with package paths and answers lookups in both
 * directions. Initialize cuts the text with NextLine and hands each non-empty line to AddLine,
 * which checks it and files the pair in three hash maps: path to record, bundle to its paths, path
 * to bundle. The maps must change together, because each query reads just one of them. Initialize
 * adds to what is held, so loading the same text again without Clear stops at the first pair it
 * repeats.
 */
#include "framework/assets/AssetsPathMapping.h"

#include <algorithm>

#include "framework/assets/AssetBundleConfig.h"
#include "framework/assets/AssetBundleUtility.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"

namespace AssetBundles {

namespace {
// The next line of `text` from `at`; a CR that ends a line before its LF is no part of it.
bool NextLine(const std::string& text, size_t& at, std::string_view& line) {
    // at == text.size() still yields one empty line, and the step past the end then stops the
    // loop: "a,b\n" gives "a,b", then "", then false.
    if (at > text.size()) return false;
    size_t end = text.find('\n', at);
    bool lastLine = end == std::string::npos;
    if (lastLine) end = text.size();
    size_t stop = end;
    // Without stop > at, an LF at position 0 would read before the start of the text.
    if (!lastLine && stop > at && text[stop - 1] == '\r') --stop;
    line = std::string_view(text).substr(at, stop - at);
    at = end + 1;
    return true;
}
}  // namespace

// assetbundleName_ is computed from assetName_, so assetName_ must stay declared first in the
// class.
AssetsPathMapping::AssetsPathMapping()
    : assetName_(AssetBundleUtility::PackagePathToAssetsPath(AssetBundleConfig::AssetsPathMapFileName)),
      assetbundleName_(AssetBundleUtility::AssetBundlePathToAssetBundleName(assetName_)) {}

void AssetsPathMapping::Initialize(const std::string& text) {
    if (text.empty()) {
        engine::Debug::LogError("ResourceNameMap empty!!");
        return;
    }
    // An upper bound on the new pairs, so the two per-path maps need not rehash while filling;
    // assetsLookup has an entry per bundle and is left to grow.
    size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    pathLookup.reserve(pathLookup.size() + lines);
    assetbundleLookup.reserve(assetbundleLookup.size() + lines);
    size_t at = 0;
    std::string_view line;
    while (NextLine(text, at, line)) {
        if (line.empty()) continue;
        if (!AddLine(line)) return;
    }
}

// Only the first two fields count: "ui,A/b.png,x" gives bundle "ui" and path "A/b.png".
bool AssetsPathMapping::AddLine(std::string_view line) {
    size_t first = line.find(PATTREN[0]);
    if (first == std::string_view::npos) {
        engine::Debug::LogError("splitArr length < 2 : " + std::string(line));
        return true;
    }
    size_t second = line.find(PATTREN[0], first + 1);
    std::string bundle(line.substr(0, first));
    std::string path(line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    if (!AssetBundleUtility::CheckSafeContentName(bundle, "asset bundle") ||
        !AssetBundleUtility::CheckSafeContentName(path, "asset path"))
        return true;
    // Tested before anything is written, so a repeated path leaves all three maps as they were.
    if (pathLookup.count(path)) {
        engine::Debug::LogError("ResourceNameMap repeated asset path, reading stopped : " + std::string(line));
        return false;
    }
    // A package path is on one line only (a repeat ends the reading above), so a bundle's list
    // cannot already hold it.
    assetsLookup[bundle].push_back(path);
    assetbundleLookup.emplace(path, bundle);
    // The item copies `path` because the next line moves it into the key; `bundle` can be moved
    // here since the other two maps already have their copies.
    ResourcesMapItem item{std::move(bundle), path};
    pathLookup.emplace(std::move(path), std::move(item));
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

// The reference points into the map: Clear destroys a found list, and a further Initialize may
// lengthen it.
const std::vector<std::string>& AssetsPathMapping::GetAllAssetNames(const std::string& assetbundleName) const {
    auto it = assetsLookup.find(assetbundleName);
    return it == assetsLookup.end() ? emptyList : it->second;
}

std::string AssetsPathMapping::GetAssetBundleName(const std::string& assetPath) const {
    auto it = assetbundleLookup.find(assetPath);
    return it == assetbundleLookup.end() ? std::string() : it->second;
}

}  // namespace AssetBundles
