#pragma once
// A video file known by where it lies; a player streams it from there, so nothing is read
// until it plays.
#include <cstdint>
#include <string>

#include "platform/assets/Asset.h"

namespace engine {

class VideoClip : public Asset {
public:
    VideoClip(std::string originalPath, uint64_t byteSize) : originalPath_(std::move(originalPath)), byteSize_(byteSize) {}
    AssetType type() const override { return AssetType::VideoClip; }

    const std::string& originalPath() const { return originalPath_; }
    uint64_t byteSize() const { return byteSize_; }

private:
    std::string originalPath_;
    uint64_t byteSize_;
};

}  // namespace engine
