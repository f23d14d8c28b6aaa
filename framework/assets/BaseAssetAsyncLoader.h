#pragma once
// Waits for one asset.
#include "framework/assets/ResourceAsyncOperation.h"
#include "platform/assets/Asset.h"

namespace AssetBundles {

class BaseAssetAsyncLoader : public ResourceAsyncOperation {
public:
    // The loaded asset once done; null when there is none.
    engine::AssetPtr asset;
};

}  // namespace AssetBundles
