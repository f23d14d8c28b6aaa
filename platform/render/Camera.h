#pragma once
// A camera: what it sees (culling mask by object layer), how (orthographic or perspective), where
// it draws (its target texture, else the screen, within its viewport `rect`), in which order
// (depth, lower first) and how it clears. One convention for the whole client: a camera looks
// along its transform's forward axis (+z) with +y up; camera space is right-handed with the view
// along -z (the world-to-camera matrix is the inverse of the camera's transform with z negated);
// projections map camera space to clip space with x, y and z in [-1, 1]. Screen positions are
// pixels from the lower-left corner of the target, with z the distance in world units in front
// of the camera.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Rect.h"

namespace render {
class RenderTexture;
}

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    int cullingMask = -1;           // layers drawn (bit n = layer n)
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

    const std::shared_ptr<render::RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<render::RenderTexture> t) { targetTexture_ = std::move(t); }

    // Size of the viewport in the target's pixels (the target texture, else the screen).
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    glm::mat4 projectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    // The ray through a screen pixel, starting on the near plane (z of the point is ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    // Screen x and y of a world point; z is its distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The world point at screen x and y, `screen.z` in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 forward() const;

    // Whether a world box lies at least partly inside the view.
    bool SeesBounds(const glm::vec3& min, const glm::vec3& max) const;
    // The same with the camera's matrices taken once, for walks over many boxes.
    struct View {
        glm::mat4 worldToCamera{1.0f};
        glm::mat4 projection{1.0f};
        float nearClip = 0.0f;
        float farClip = 0.0f;
    };
    View CurrentView() const { return {worldToCameraMatrix(), projectionMatrix(), nearClipPlane, farClipPlane}; }
    static bool SeesBounds(const View& view, const glm::vec3& min, const glm::vec3& max);
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }

    // The projection as the device draws with it; this client's device draws the screen and
    // textures the same way up, so it is the projection itself.
    static glm::mat4 GetGPUProjectionMatrix(const glm::mat4& projection, bool renderIntoTexture);

    // The first enabled camera in an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras of active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    // The same, into `out` (emptied first), for callers that reuse one list every frame.
    static void GetAllCameras(std::vector<Camera*>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    // The target's full size in pixels.
    float targetWidth() const;
    float targetHeight() const;

    std::shared_ptr<render::RenderTexture> targetTexture_;
};

}  // namespace engine
