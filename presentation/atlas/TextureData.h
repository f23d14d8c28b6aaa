#pragma once
// The plan of one atlas: its place in atlas order, the depth band it serves and its sprites.
#include <string>
#include <utility>
#include <vector>

#include "presentation/atlas/TextureInfo.h"

namespace DynamicAtlas {

class TextureData {
public:
    explicit TextureData(std::vector<TextureInfo> assets_ = {}) : assets(std::move(assets_)) {}

    // The cache file form: public fields in declaration order, nested records as objects.
    std::string ToJson() const;

    int AtlasID = -1;
    float maxY = -1.0f;
    float minY = -1.0f;
    std::vector<TextureInfo> assets;
};

}  // namespace DynamicAtlas
