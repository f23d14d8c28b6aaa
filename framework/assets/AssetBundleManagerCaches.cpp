// Caches, reference counts, residency and unloading of the asset-bundle manager.
#include "framework/assets/AssetBundleManager.h"

#include "framework/assets/AssetBundleUtility.h"
#include "framework/log/Logger.h"

namespace AssetBundles {

namespace {
const char* const kNoAssetbundle = "No assetbundle at asset path :";
const char* const kOnlyResident = "Only resident abs can exist with ref count 0 !!!";
}  // namespace

// ---- bundle cache: a name present with no bundle is a file that did not open ----

bool AssetBundleManager::IsAssetBundleLoaded(const std::string& assetbundleName) const {
    // A name cached with a null bundle counts as loaded, so AssetBundleAsyncLoader stops waiting
    // for a file that failed to open.
    return assetbundlesCaching.count(assetbundleName) != 0;
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::GetAssetBundleCache(const std::string& assetbundleName) const {
    auto it = assetbundlesCaching.find(assetbundleName);
    // Null has two meanings here, not cached or failed to open; IsAssetBundleLoaded tells them
    // apart.
    return it == assetbundlesCaching.end() ? nullptr : it->second;
}

void AssetBundleManager::AddAssetBundleCache(const std::string& assetbundleName, std::shared_ptr<engine::AssetBundle> bundle) {
    assetbundlesCaching[assetbundleName] = std::move(bundle);
}

// Only forgets the entry: the bundle is not told to unload, and its count, residency and cached
// assets stay as they are.
void AssetBundleManager::RemoveAssetBundleCache(const std::string& assetbundleName) { assetbundlesCaching.erase(assetbundleName); }

// ---- asset cache: a path present with no asset is one its bundle lacks ----

bool AssetBundleManager::IsAssetLoaded(const std::string& assetPath) const { return assetsCaching.count(assetPath) != 0; }

engine::AssetPtr AssetBundleManager::GetAssetCache(const std::string& assetPath) const {
    auto it = assetsCaching.find(assetPath);
    // Even this const lookup may decode the asset and change its entry, which is why assetsCaching
    // is mutable.
    return it == assetsCaching.end() ? nullptr : Resolve(it->first, it->second);
}

// Decodes an entry at most once. The pending bundle is taken out before the load, so a result of
// null is kept as the answer and later lookups do not try again.
const engine::AssetPtr& AssetBundleManager::Resolve(const std::string& assetPath, CachedAsset& entry) const {
    if (entry.pendingFrom) {
        const std::shared_ptr<engine::AssetBundle> bundle = std::move(entry.pendingFrom);
        entry.pendingFrom.reset();
        entry.asset = bundle->LoadAsset(AssetBundleUtility::PackagePathToAssetsPath(assetPath));
    }
    return entry.asset;
}

// A bundle about to close decodes what is still waiting, so those assets stay usable as if they
// had been decoded when the bundle loaded.
void AssetBundleManager::ResolvePendingOf(const std::string& assetbundleName) {
    if (!assetsPathMapping) return;
    for (const auto& path : assetsPathMapping->GetAllAssetNames(assetbundleName))
        if (auto it = assetsCaching.find(path); it != assetsCaching.end()) Resolve(it->first, it->second);
}

void AssetBundleManager::AddAssetCache(const std::string& assetPath, engine::AssetPtr asset) {
    // Replaces whatever the path held, including an entry still waiting to be decoded. A null
    // asset is stored too and makes IsAssetLoaded true.
    assetsCaching[assetPath] = CachedAsset{std::move(asset), nullptr};
}

void AssetBundleManager::ClearAssetsCache() { assetsCaching.clear(); }

// Registers paths without decoding them; Resolve does that on the first lookup. If a bundle maps
// to paths A, B and C and B is cached, an empty assetCacheName adds A and C and leaves B alone,
// while naming B replaces only B. A name the map does not list for this bundle adds nothing.
void AssetBundleManager::AddAssetbundleAssetsCache(const std::string& assetbundleName, const std::string& assetCacheName) {
    auto it = assetbundlesCaching.find(assetbundleName);
    if (it == assetbundlesCaching.end()) {
        Logger::LogError("Try to add assets cache from unloaded assetbundle : " + assetbundleName);
        return;
    }
    // This may be null for a file that did not open. Its paths are still entered, with neither
    // asset nor bundle, so they count as loaded and look up as null.
    const std::shared_ptr<engine::AssetBundle> bundle = it->second;
    if (!assetsPathMapping) return;
    for (const auto& path : assetsPathMapping->GetAllAssetNames(assetbundleName)) {
        if (assetCacheName.empty()) {
            if (!assetsCaching.count(path)) assetsCaching[path] = CachedAsset{nullptr, bundle};
        } else if (path == assetCacheName) {
            assetsCaching[path] = CachedAsset{nullptr, bundle};
            return;
        }
    }
}

// ---- reference counts: absent means 0 ----

int AssetBundleManager::GetReferenceCount(const std::string& assetbundleName) const {
    auto it = assetbundleRefCount.find(assetbundleName);
    return it == assetbundleRefCount.end() ? 0 : it->second;
}

// Every holder counts, also while the bundle's request is in flight: two loads that share a
// dependency and start together must both hold it, or unloading one closes it under the other.
int AssetBundleManager::IncreaseReferenceCount(const std::string& assetbundleName) {
    // The subscript creates a missing entry at 0, so the first holder gets 1.
    return ++assetbundleRefCount[assetbundleName];
}

// Returns the count after the drop and stores only positive ones: 2 becomes 1 and is kept, 1
// becomes 0 and the entry is erased. For an absent name the result is -1 and nothing is stored, so
// callers compare with <= 0 and the next increase starts again at 1.
int AssetBundleManager::DecreaseReferenceCount(const std::string& assetbundleName) {
    auto it = assetbundleRefCount.find(assetbundleName);
    int count = (it == assetbundleRefCount.end() ? 0 : it->second) - 1;
    if (count <= 0) {
        if (it != assetbundleRefCount.end()) assetbundleRefCount.erase(it);
    } else {
        // A count above 0 can only come from an existing entry, so the iterator is valid here.
        it->second = count;
    }
    return count;
}

// ---- residency and language ----

void AssetBundleManager::SetAssetBundleResident(const std::string& assetbundleName, bool resident) {
    // Residency is a flag and not a count: one call with false undoes any number of calls with
    // true.
    if (resident) assetbundleResident.insert(assetbundleName);
    else assetbundleResident.erase(assetbundleName);
}

void AssetBundleManager::SetAssetResident(const std::string& assetPath, bool resident) {
    if (assetPath.empty()) return;
    std::string assetbundleName = assetsPathMapping ? assetsPathMapping->GetAssetBundleName(assetPath) : std::string();
    if (assetbundleName.empty()) {
        Logger::LogError(kNoAssetbundle + assetPath);
        return;
    }
    // The flag covers the whole bundle, so clearing it for one asset clears it for the others
    // packed with it.
    SetAssetBundleResident(assetbundleName, resident);
}

bool AssetBundleManager::IsAssetBundleResident(const std::string& assetbundleName) const {
    return assetbundleResident.count(assetbundleName) != 0;
}

// Named by the naming rule, as the packer names the bundles of "Language/<key>".
void AssetBundleManager::RefreshLanguageCache(const std::vector<std::string>& keys) {
    // The old language's bundles lose their protection but are not closed here; a later unload may
    // take them.
    currentLanguageAssetbundleNameDict.clear();
    for (const auto& key : keys) currentLanguageAssetbundleNameDict.insert(AssetBundleUtility::LanguageAssetBundleName(key));
}

// ---- unloading ----

bool AssetBundleManager::UnloadAssetBundle(const std::string& assetbundleName, bool unloadResident,
                                           bool unloadAllLoadedObjects, bool unloadDependencies) {
    // Language bundles are refused first, so not even unloadResident can close them. References
    // come next and also hold against unloadResident, which overrides residency alone.
    if (currentLanguageAssetbundleNameDict.count(assetbundleName)) return false;
    if (GetReferenceCount(assetbundleName) > 0) return false;
    if (!unloadResident && IsAssetBundleResident(assetbundleName)) return false;
    if (auto it = assetbundlesCaching.find(assetbundleName); it != assetbundlesCaching.end()) {
        if (it->second) {
            // Waiting assets must be decoded while the bundle is still open. When the loaded
            // objects go too, decoding would be wasted, since DropCachedAssetsOf removes those
            // entries below.
            if (!unloadAllLoadedObjects) ResolvePendingOf(assetbundleName);
            it->second->Unload(unloadAllLoadedObjects);
        }
        assetbundlesCaching.erase(it);
        if (unloadAllLoadedObjects) DropCachedAssetsOf(assetbundleName);
    }
    if (unloadDependencies && HasManifest()) UnloadDependenciesOf(assetbundleName, unloadResident, unloadAllLoadedObjects);
    // True means that no guard refused the call; the bundle need not have been in the cache.
    return true;
}

// The objects were destroyed with their bundle; a later load must open the bundle again rather
// than hand them out.
void AssetBundleManager::DropCachedAssetsOf(const std::string& assetbundleName) {
    if (!assetsPathMapping) return;
    for (const auto& path : assetsPathMapping->GetAllAssetNames(assetbundleName)) assetsCaching.erase(path);
}

// Shared "common/" and "ui/" bundles keep the references their dependants gave them.
void AssetBundleManager::UnloadDependenciesOf(const std::string& assetbundleName, bool unloadResident,
                                              bool unloadAllLoadedObjects) {
    // The manifest is used unchecked, so the caller has to test HasManifest first.
    for (const auto& dep : manifest->GetAllDependencies(assetbundleName)) {
        if (dep.empty() || dep == assetbundleName) continue;
        // The text is matched anywhere in the name, not just at its start.
        if (dep.find("common/") != std::string::npos || dep.find("ui/") != std::string::npos) continue;
        // A dependency held twice goes from 2 to 1 and stays open; the next drop brings it to 0
        // and it is unloaded, if residency and language allow. Passing false for
        // unloadDependencies keeps the walk to this one list, so the dependency's own list is not
        // released as well.
        if (DecreaseReferenceCount(dep) <= 0) UnloadAssetBundle(dep, unloadResident, unloadAllLoadedObjects, false);
    }
}

bool AssetBundleManager::UnloadAssetBundleByAsset(const std::string& assetPath, bool unloadResident,
                                                  bool unloadAllLoadedObjects) {
    if (!assetsPathMapping || assetPath.empty()) return false;
    std::string assetbundleName = assetsPathMapping->GetAssetBundleName(assetPath);
    if (assetbundleName.empty()) return false;
    // The whole bundle is the unit of unloading, so references or residency gained through another
    // of its assets also keep this one's bundle open.
    return UnloadAssetBundle(assetbundleName, unloadResident, unloadAllLoadedObjects, true);
}

void AssetBundleManager::UnloadAssetBundleByAssetList(const std::vector<std::string>& assetPaths, bool unloadResident,
                                                      bool unloadAllLoadedObjects) {
    for (const auto& path : assetPaths) UnloadAssetBundleByAsset(path, unloadResident, unloadAllLoadedObjects);
}

bool AssetBundleManager::UnloadUnusedAssetBundle(const std::string& assetbundleName, bool unloadAllLoadedObjects,
                                                 bool unloadDependencies) {
    if (GetReferenceCount(assetbundleName) > 0) return false;
    Logger::Assert(IsAssetBundleResident(assetbundleName), std::string(kOnlyResident));
    // Passes true for unloadResident, since the bundles expected here are resident and would
    // otherwise be refused. Those of the current language still stay.
    return UnloadAssetBundle(assetbundleName, true, unloadAllLoadedObjects, unloadDependencies);
}

int AssetBundleManager::UnloadAllUnusedResidentAssetBundles(bool unloadAllLoadedObjects, bool unloadDependencies) {
    int total = 0;
    while (true) {
        // Names are gathered before anything is unloaded, because releasing dependencies can erase
        // entries from assetbundleRefCount and would break a loop running over it.
        tmpStringList.clear();
        for (const auto& [name, count] : assetbundleRefCount) {
            if (count > 0) continue;
            Logger::Assert(IsAssetBundleResident(name), std::string(kOnlyResident));
            tmpStringList.push_back(name);
        }
        int unloaded = 0;
        for (const auto& name : tmpStringList)
            if (UnloadAssetBundle(name, true, unloadAllLoadedObjects, unloadDependencies)) ++unloaded;
        total += unloaded;
        if (unloaded == 0) break;
    }
    return total;
}

}  // namespace AssetBundles

