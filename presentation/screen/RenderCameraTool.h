#pragma once
// Films one model with a camera of its own into a render texture and gives the picture back as
// PNG bytes (portraits in windows). Headless, the camera draws into its texture when the picture
// is asked for.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace ui {
class RawImage;
}

class RenderCameraTool {
public:
    static inline const glm::vec3 TARGET_POS{0.0f, 0.55f, 7.0f};
    static inline const glm::vec3 TARGET_ROT{0.0f, 180.0f, 0.0f};

    engine::Ref<engine::Camera> renderCamera;
    engine::Ref<engine::SceneObject> target;
    std::shared_ptr<render::RenderTexture> renderTexture;

    // A new object "ModelCamera": a perspective camera of 10 degrees over a transparent background.
    static engine::Camera* CreateCamera(int clearFlags, int layerMask);
    // The render texture (size, depth bits, format) becomes the camera's target.
    static std::shared_ptr<RenderCameraTool> CreateRender(engine::Camera* camera, int width, int height, int depth,
                                                          int format);
    // The same, and the raw image (when there is one) shows the render texture.
    static std::shared_ptr<RenderCameraTool> CreateRender(engine::Camera* camera, ui::RawImage* raw, int width,
                                                          int height, int depth, int format);
    // Any texture copied through a temporary target into a new RGBA32 texture of its size.
    static std::shared_ptr<engine::Texture2D> TextureToTexture2D(const engine::Texture2D& texture);
    static std::shared_ptr<engine::Texture2D> TextureToTexture2D(const render::RenderTexture& texture);
    static std::string GetBytes(const std::shared_ptr<render::RenderTexture>& texture);
    // The PNG of the raw image's texture, copied as TextureToTexture2D does; empty without one.
    static std::string GetBytes(const ui::RawImage* image);

    void SetTarget(engine::SceneObject* go, std::optional<glm::vec3> pos = std::nullopt,
                   std::optional<glm::vec3> rot = std::nullopt);
    // The camera draws, then its texture's PNG.
    std::string GetBytes();
    void SetVisible(bool visible);
    void Destroy();
};
