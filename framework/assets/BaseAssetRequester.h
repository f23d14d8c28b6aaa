#pragma once
// A request for one file: a bundle opened from disk, or any file fetched by URL.
#include <memory>
#include <string>

#include "framework/assets/ResourceAsyncOperation.h"
#include "platform/assets/AssetBundle.h"

namespace AssetBundles {

class BaseAssetRequester : public ResourceAsyncOperation {
public:
    // The name the manager knows the request by (a bundle name or a file path).
    std::string assetbundleName;
    int Sequence = 0;
    // The result is not put into the bundle cache; whoever asked disposes the requester.
    bool noCache = false;

    // The loaded bundle, or null.
    virtual std::shared_ptr<engine::AssetBundle> assetbundle() const { return assetbundle_; }
    virtual void SetAssetbundle(std::shared_ptr<engine::AssetBundle> bundle) { assetbundle_ = std::move(bundle); }

    // Begins the work; the manager calls it when its queue admits the request.
    virtual void Start() = 0;

    void Dispose() override {
        assetbundleName.clear();
        assetbundle_.reset();
    }

protected:
    std::shared_ptr<engine::AssetBundle> assetbundle_;
};

}  // namespace AssetBundles
