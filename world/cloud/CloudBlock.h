#pragma once
// Scene-authoring marker of a cloud block; no behaviour.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace GameEx {

class CloudBlock : public engine::Component {
public:
    glm::ivec3 tileIndex{0, 0, 0};
};

}  // namespace GameEx
