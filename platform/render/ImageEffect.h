#pragma once
// A camera component that gets the camera's finished picture before it reaches the camera's
// target (the post-render image hook). While any enabled effect exists the frame loop draws the
// screen every frame, so the effect runs in the frame after it was enabled.
#include "platform/core/Component.h"
#include "platform/render/RenderTexture.h"

namespace render {

class ImageEffect : public engine::Component {
public:
    // Must write every pixel of `destination` (a plain pass-through copies `source`).
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled effects of active objects.
    static int liveCount();
};

}  // namespace render
