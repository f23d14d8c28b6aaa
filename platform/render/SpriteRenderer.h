#pragma once
// Draws a sprite at its object: the sprite's pivot sits on the object's position.
#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"

namespace render {

class SpriteRenderer : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> sprite;
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // The world box of the drawn sprite; an empty box at the object's position without a sprite.
    engine::Bounds bounds() const;
};

}  // namespace render
