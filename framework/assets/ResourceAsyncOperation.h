#pragma once
// Asynchronous operations of the asset-bundle manager; a routine can wait on any of them.
#include <optional>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/Routine.h"

namespace AssetBundles {

class ResourceAsyncOperation : public engine::AsyncOperation {
public:
    virtual void Dispose() {}
    virtual void Update() {}
    virtual bool IsDone() const = 0;
    virtual float Progress() const = 0;
    bool isDone() const override { return IsDone(); }
    float progress() const override { return Progress(); }
};

// Fetches one file into memory.
class ResourceWebRequester : public ResourceAsyncOperation {
public:
    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }
    // The file's text, or nothing when it could not be read.
    const std::optional<std::string>& text() const { return text_; }
    const std::string& error() const { return error_; }
    void Dispose() override { text_.reset(); }

    void Finish(std::optional<std::string> text, std::string error = {}) {
        text_ = std::move(text);
        error_ = std::move(error);
        done_ = true;
    }

private:
    bool done_ = false;
    std::optional<std::string> text_;
    std::string error_;
};

class BaseAssetBundleAsyncLoader : public ResourceAsyncOperation {
public:
    std::string assetbundleName;
};

class BaseAssetAsyncLoader : public ResourceAsyncOperation {
public:
    engine::AssetPtr asset;
};

}  // namespace AssetBundles
