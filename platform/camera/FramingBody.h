#pragma once
// The 2D framing body: keeps the camera at a fixed distance behind its follow target, offset by
// a tracked-object offset, and never turns it (a flat map is framed straight on).
#include "platform/camera/CameraStageComponent.h"
#include "platform/core/Object.h"

namespace engine {

class SceneObject;

class FramingBody : public CameraStageComponent {
public:
    Ref<SceneObject> follow;
    glm::vec3 trackedObjectOffset{0.0f};
    float cameraDistance = 10.0f;

    CameraStage stage() const override { return CameraStage::Body; }
    // Without a follow target the state stays where it is.
    void MutateCameraState(CameraState& state, float deltaTime) override;
};

}  // namespace engine
