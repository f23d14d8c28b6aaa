#pragma once
// Waits until a bundle (and what it needs) is open in the manager's cache.
#include <memory>
#include <string>

#include "framework/assets/ResourceAsyncOperation.h"
#include "platform/assets/AssetBundle.h"

namespace AssetBundles {

class BaseAssetBundleAsyncLoader : public ResourceAsyncOperation {
public:
    std::string assetbundleName;
    // The open bundle once done; null when its file could not be opened.
    std::shared_ptr<engine::AssetBundle> assetbundle;
};

}  // namespace AssetBundles
