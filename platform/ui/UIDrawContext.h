#pragma once
// What a graphic needs to draw itself: the target and the opacity of the canvas groups above it.
#include "platform/render/Rasterizer.h"

namespace ui {

struct UIDrawContext {
    render::Rasterizer& raster;
    float groupAlpha = 1.0f;
};

}  // namespace ui
