/*
 * Opens zip archives held in memory and decodes their entries into assets on request. LoadFromFile
 * reads the bytes and passes them to LoadFromMemory, which reports failures through its error
 * text. LoadAsset then picks a decoder by stored name, reads the optional meta entry beside it and
 * remembers the result by name and kind. That record holds weak pointers, so the bundle itself
 * keeps no asset alive. After Unload there is no archive, and lookups find nothing.
 */
#include "platform/assets/AssetBundle.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/assets/AssetDecoders.h"
#include "platform/assets/ZipArchiveReader.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"

namespace engine {

namespace {
const char* const kMetaSuffix = ".meta.json";

// "a/b.tar.gz" gives "b.tar". With no slash, npos + 1 wraps to 0 and the whole name is used.
std::string BaseName(const std::string& storedName) {
    std::string file = storedName.substr(storedName.find_last_of('/') + 1);
    auto dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint32_t offset) {
    return AssetBundleCreateRequest::Start(path, offset);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, uint32_t offset, std::string* error) {
    try {
        // An offset equal to the size passes and leaves the archive reader empty data to judge.
        if (offset > bytes.size()) throw std::runtime_error("the leading offset lies beyond the end of the data");
        if (offset) bytes.erase(0, offset);
        // The constructor is private, so std::make_shared cannot reach it.
        std::shared_ptr<AssetBundle> b(new AssetBundle());
        b->archive_ = std::make_unique<ZipArchiveReader>(std::move(bytes));
        return b;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint32_t offset, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the file";
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    in.close();
    auto b = LoadFromMemory(ss.str(), offset, error);
    if (b) b->name_ = path;
    return b;
}

// Defined here because the header only declares ZipArchiveReader, and unique_ptr needs the full
// type to delete it.
AssetBundle::~AssetBundle() = default;

// "x.png.meta.json" is a meta entry only if "x.png" is stored too; alone it counts as an asset.
// Callers must check archive_ first.
bool AssetBundle::IsMeta(const std::string& entry) const {
    return text::EndsWith(entry, kMetaSuffix) && archive_->Contains(entry.substr(0, entry.size() - std::strlen(kMetaSuffix)));
}

bool AssetBundle::Contains(const std::string& storedName) const {
    return archive_ && archive_->Contains(storedName) && !IsMeta(storedName);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    if (!archive_) return out;
    for (auto& n : archive_->names())
        if (!IsMeta(n)) out.push_back(n);
    return out;
}

AssetPtr AssetBundle::LoadAsset(const std::string& storedName, AssetType type) {
    if (!Contains(storedName)) return nullptr;
    const AssetDecoders::Entry* entry = AssetDecoders::Find(storedName);
    if (!entry) {
        Debug::LogError("AssetBundle " + name_ + ": no asset kind reads " + storedName);
        return nullptr;
    }
    AssetPtr asset;
    try {
        nlohmann::json meta;
        bool hasMeta = archive_->Contains(storedName + kMetaSuffix);
        if (hasMeta) meta = nlohmann::json::parse(archive_->Read(storedName + kMetaSuffix));
        // Any is settled before the key is made, so asking for Any and for the natural kind share
        // one object.
        if (type == AssetType::Any) type = entry->KindOf(hasMeta ? &meta : nullptr);
        auto key = std::make_pair(storedName, type);
        if (auto it = loaded_.find(key); it != loaded_.end())
            if (auto alive = it->second.lock(); alive && !alive->IsDestroyed()) return alive;
        std::string bytes = archive_->Read(storedName);
        // The callback lets a decoder load the same entry as another kind. It refers to this
        // call's arguments, so it must not be kept. Asking for the kind being decoded would
        // recurse, as the result is recorded only afterwards.
        AssetSource src{storedName, bytes, hasMeta ? &meta : nullptr, type,
                        [this, &storedName](AssetType other) { return LoadAsset(storedName, other); }};
        asset = entry->decoder(src);
        if (!asset) return nullptr;
        asset->name = BaseName(storedName);
        asset->assetPath = storedName;
        loaded_[key] = asset;
    } catch (const std::exception& e) {
        // The kind is still Any if reading the meta failed, so the natural one is named instead.
        Debug::LogError("AssetBundle " + name_ + ": " + storedName + " cannot be loaded as " +
                        AssetTypeName(type == AssetType::Any ? entry->naturalType : type) + ": " + e.what());
        return nullptr;
    }
    return asset;
}

// Entries that cannot be loaded as this kind are left out, so the list may be shorter than the
// names.
std::vector<AssetPtr> AssetBundle::LoadAllAssets(AssetType type) {
    std::vector<AssetPtr> out;
    for (auto& n : GetAllAssetNames())
        if (auto a = LoadAsset(n, type)) out.push_back(std::move(a));
    return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // This has to come before the records are cleared, since they are the bundle's only way to its
    // live assets.
    if (unloadAllLoadedObjects)
        for (auto& [key, weak] : loaded_)
            if (auto a = weak.lock()) a->Destroy();
    loaded_.clear();
    archive_.reset();
}

}  // namespace engine
