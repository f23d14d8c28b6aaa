#pragma once
// Raw bytes of a file (".bytes", ".txt", ".json", compiled scripts); text is their UTF-8 reading.
#include <string>

#include "platform/assets/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}
    AssetType type() const override { return AssetType::Text; }

    const std::string& bytes() const { return bytes_; }
    // The bytes as UTF-8 text, without a leading byte-order mark.
    std::string text() const;

protected:
    void ReleaseData() override { std::string().swap(bytes_); }

private:
    std::string bytes_;
};

}  // namespace engine
