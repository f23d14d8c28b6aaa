#pragma once
// One sprite as placed on an atlas: enough to create its atlas sprite again, and written to the
// atlas cache files field by field in this order.
#include <glm/glm.hpp>
#include <string>

#include "presentation/atlas/FloatRect.h"
#include "presentation/atlas/IntRect.h"

namespace DynamicAtlas {

struct TextureInfo {
    std::string name;
    float pixelsPerUnit = 100.0f;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float realWidth = 0.0f;
    float realHeight = 0.0f;
    IntRect originalTextureRect;
    FloatRect originalTextureRectTail;
    glm::vec2 textureRectOffset{0.0f};
    glm::vec2 pivot{0.0f};
    glm::vec4 border{0.0f};
};

}  // namespace DynamicAtlas
