#pragma once
// The software renderer of the world: each camera, in depth order (lower first), clears as it
// says and draws the sprites of the layers it sees into its target texture, or the screen.
// Sprites sort by sorting layer, then order, then back to front by world y - 0.0725 x world z
// (a larger key further back), then in the order they were enabled. A sprite is its texture
// times its renderer's colour.
#include "platform/render/RgbaImage.h"

namespace engine {
class Camera;
}  // namespace engine

namespace render {

class SceneRenderer {
public:
    // Every camera; those without a target draw into `screen`.
    static void RenderCameras(RgbaImage& screen);
    // One camera into `target`.
    static void RenderCamera(const engine::Camera& camera, RgbaImage& target);
};

}  // namespace render
