#pragma once
// Draws the UI of the loaded scenes the way the player sees it: every active screen-space canvas,
// canvases by sorting layer and order (a nested canvas that overrides the sorting counts as its
// own), graphics within a canvas in hierarchy order, back to front, each faded by the canvas
// groups above it.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/RgbaImage.h"

namespace ui {

class UIRenderer {
public:
    // Into `target`, over what it already holds.
    static void RenderUI(render::RgbaImage& target);
    // A picture of the screen's size on an opaque background: the cameras' world, then the UI.
    static render::RgbaImage RenderScreen(const glm::vec4& background = {0.0f, 0.0f, 0.0f, 1.0f});
    // Writes the screen as a PNG file; false (with an error line) when it cannot.
    static bool RenderScreenshot(const std::string& pngPath);
};

// The main job's screenshot call.
inline bool RenderScreenshot(const std::string& pngPath) { return UIRenderer::RenderScreenshot(pngPath); }

}  // namespace ui
