#pragma once
// What the atlas packer keeps of a source sprite to rebuild it on an atlas: sizes floored to
// whole pixels, with the fractions kept aside.
#include <glm/glm.hpp>
#include <string>

#include "presentation/atlas/FloatRect.h"
#include "presentation/atlas/IntRect.h"

namespace DynamicAtlas {

struct SpriteInfo {
    std::string spriteName;
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.0f};
    glm::vec4 border{0.0f};
    int realWidth = 0;
    int realHeight = 0;
    IntRect originalTextureRect;
    FloatRect originalTextureRectTail;
    glm::vec2 textureRectOffset{0.0f};
};

}  // namespace DynamicAtlas
