#pragma once
// The client's handle on one manifest file (`localupdate.json`, `commonupdate.json`,
// `<map>update.json`). Queries on a manifest that was never loaded give neutral values.
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/CustomAssetBundleManifest.h"

namespace AssetBundles {

class Manifest {
public:
    explicit Manifest(const std::string& name = {});

    const std::string& AssetName() const { return assetName_; }
    // AssetName + ".json": the file name.
    const std::string& AssetbundleName() const { return assetbundleName_; }

    // Replaces the contents with the parsed text; false (contents kept, error logged) when the
    // text is empty or not a manifest. A caller done with the text moves it in (see ManifestJson).
    bool LoadFromAssetbundle(std::string text);
    // Writes the manifest to the persistent "AssetBundles" folder; false (logged) on failure.
    bool SaveToDiskCahce() const;

    // Adds or replaces a record; a manifest that was never loaded starts empty here.
    void AddResult(const std::string& name, const CustomBundleDetails& details);
    CustomBundleDetails GetAssetBundle(const std::string& name) const;
    // The record in place, or null: for loops over many names, where a copy each would dominate.
    const CustomBundleDetails* Find(const std::string& name) const;
    bool RemoveAssetBundle(const std::string& name);
    uint32_t GetAssetBundleCrc(const std::string& name) const;
    engine::Hash128 GetAssetBundleHash(const std::string& name) const;
    // "0" for an unknown name; empty text when no manifest is loaded.
    std::string GetAssetBundleSize(const std::string& name) const;
    std::vector<std::string> GetAllDependencies(const std::string& name) const;
    std::vector<std::string> GetDirectDependencies(const std::string& name) const;
    std::vector<std::string> GetAllAssetBundleNames() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const { return {}; }
    int Length() const;

    // Names of `other` (in its sorted order) that this manifest lacks or holds with another hash.
    std::vector<std::string> CompareTo(const Manifest& other) const;
    // Names of `other` (in its sorted order) that this manifest lacks.
    std::vector<std::string> CheckCompareTo(const Manifest& other) const;

    // Null until loaded.
    const std::shared_ptr<CustomAssetBundleManifest>& assetbundleManifest() const { return manifest; }
    // The text dump for logs.
    std::string ToString() const;

    std::shared_ptr<CustomAssetBundleManifest> manifest;
    static inline const std::vector<std::string> emptyStringArray{};

private:
    std::string assetName_;
    std::string assetbundleName_;
};

}  // namespace AssetBundles
