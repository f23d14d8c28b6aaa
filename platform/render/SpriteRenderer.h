#pragma once
// A sprite drawn in the world. Headless: it keeps the tint that fades and colour changes write;
// drawing sprites is not done here.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

    // Template field "color": [r, g, b, a] or {"r": .., "g": .., "b": .., "a": ..}.
    static void ReadFields(SpriteRenderer& r, const nlohmann::json& fields);
};

}  // namespace engine
