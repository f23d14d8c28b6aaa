#pragma once
// The asset-path map "AssetsResMap.bytes": one "bundle name,package path" pair per line. It is
// the only authority on which bundle holds an asset.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/assets/ResourcesMapItem.h"

namespace AssetBundles {

class AssetsPathMapping {
public:
    static inline const std::string PATTREN = ",";

    AssetsPathMapping();

    // Adds the lines of a map text. Malformed and refused lines are logged and skipped; a
    // package path that a second line repeats ends the reading there (earlier lines stay).
    void Initialize(const std::string& text);
    void Clear();

    // Both outputs are cleared first; false when the path is not in the map.
    bool MapAssetPath(const std::string& assetPath, std::string& assetbundleName, std::string& assetName) const;
    // Package paths of a bundle in the order of the map; a shared empty list for an unknown one.
    const std::vector<std::string>& GetAllAssetNames(const std::string& assetbundleName) const;
    // Empty text for a path that is not in the map.
    std::string GetAssetBundleName(const std::string& assetPath) const;

    // The map's own stored name, and the bundle that holds it.
    const std::string& AssetName() const { return assetName_; }
    const std::string& AssetbundleName() const { return assetbundleName_; }
    size_t Count() const { return pathLookup.size(); }

private:
    // False when reading must stop (a repeated package path).
    bool AddLine(std::string_view line);

    std::unordered_map<std::string, ResourcesMapItem> pathLookup;
    std::unordered_map<std::string, std::vector<std::string>> assetsLookup;
    std::unordered_map<std::string, std::string> assetbundleLookup;
    std::vector<std::string> emptyList;
    std::string assetName_;
    std::string assetbundleName_;
};

}  // namespace AssetBundles
