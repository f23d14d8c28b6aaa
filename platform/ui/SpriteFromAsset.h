#pragma once
// A sprite asset as what an image draws. Asset textures keep the bottom row first and images
// draw from top-first pictures, so the texture is turned over once and shared by every sprite
// cut from it while any of them is alive.
#include "platform/assets/Sprite.h"
#include "platform/ui/SpriteRef.h"

namespace ui {

// None for a destroyed sprite or one without a texture.
SpriteRef SpriteFromAsset(const engine::Sprite& sprite);

}  // namespace ui
