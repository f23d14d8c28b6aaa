#pragma once
// An open content bundle: a zip archive whose entries are assets under their stored names. The
// whole archive is read into memory when it opens, so an open bundle holds no file descriptor.
// Loaded assets own their data; they stay usable after the bundle is unloaded unless it is
// unloaded together with its objects.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace engine {

class AssetBundleCreateRequest;
class ZipArchiveReader;

class AssetBundle {
public:
    // Opens the file in later frames, skipping `offset` leading bytes that are not archive data.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint32_t offset = 0);
    // Opens at once; null with the reason in `error` when the bytes are not a bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, uint32_t offset = 0,
                                                       std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, uint32_t offset = 0,
                                                     std::string* error = nullptr);
    ~AssetBundle();

    // The file it came from ("" for memory).
    const std::string& name() const { return name_; }
    bool Contains(const std::string& storedName) const;
    // Stored names of the assets, in archive order; ".meta.json" siblings are not assets.
    std::vector<std::string> GetAllAssetNames() const;

    // The asset stored under `storedName` as `type` (Any: the file's own kind, by its extension
    // and meta; an image whose meta describes a sprite is a sprite). Loading
    // the same name and kind again gives the same object while it lives. Null when the bundle
    // lacks it, it is not of that kind, or it is damaged (logged).
    AssetPtr LoadAsset(const std::string& storedName, AssetType type = AssetType::Any);
    std::vector<AssetPtr> LoadAllAssets(AssetType type = AssetType::Any);

    // Closes the archive. With `unloadAllLoadedObjects` every asset loaded from it is destroyed.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return !archive_; }

private:
    friend class AssetBundleCreateRequest;
    AssetBundle() = default;
    bool IsMeta(const std::string& entry) const;

    std::string name_;
    std::unique_ptr<ZipArchiveReader> archive_;
    std::map<std::pair<std::string, AssetType>, std::weak_ptr<Asset>> loaded_;
};

}  // namespace engine
