#include "framework/assets/ResourceAssetBundleRequester.h"

#include "framework/assets/BuildUtils.h"

#include <filesystem>

#include "framework/log/Logger.h"

namespace AssetBundles {

void ResourceAssetBundleRequester::Init(const std::string& name, const std::string& path, const std::string&,
                                        bool noCacheFlag) {
    assetbundleName = name;
    url = path;
    noCache = noCacheFlag;
    offest = BuildUtils::GetPassWordOffest(name);
    isOver = false;
    assetBundleRequest.reset();
    assetbundle_.reset();
    expectedSha256.clear();
    fallbackUrl.clear();
}

// An empty location is a name that was refused as a content path: nothing is opened, and the
// request ends at once without a bundle, so whoever waits for it goes on.
void ResourceAssetBundleRequester::Start() {
    if (url.empty()) {
        isOver = true;
        return;
    }
    assetBundleRequest = engine::AssetBundleCreateRequest::Start(url, offest, expectedSha256);
}

// A bundle of code changed on disk after its install is not run: it is removed, so that the next
// update check finds it missing and downloads it again, and the packaged copy opens instead.
void ResourceAssetBundleRequester::Update() {
    if (isOver || !assetBundleRequest) return;
    if (!assetBundleRequest->isDone()) return;
    if (assetBundleRequest->digestMismatch()) {
        Logger::LogError("Refused " + url + ": it changed after it was installed and is not run; it is downloaded again");
        std::error_code ec;
        std::filesystem::remove(url, ec);
        url = fallbackUrl;
        expectedSha256.clear();
        fallbackUrl.clear();
        Start();
        return;
    }
    isOver = true;
}

float ResourceAssetBundleRequester::Progress() const {
    if (isOver) return 1.0f;
    return assetBundleRequest ? assetBundleRequest->progress() : 0.0f;
}

std::shared_ptr<engine::AssetBundle> ResourceAssetBundleRequester::assetbundle() const {
    if (assetbundle_) return assetbundle_;
    if (assetBundleRequest && assetBundleRequest->isDone()) return assetBundleRequest->assetBundle();
    return nullptr;
}

void ResourceAssetBundleRequester::Dispose() {
    assetBundleRequest.reset();
    isOver = false;
    url.clear();
    BaseAssetRequester::Dispose();
    if (auto self = weak_from_this().lock()) Recycle(std::static_pointer_cast<ResourceAssetBundleRequester>(self));
}

}  // namespace AssetBundles
