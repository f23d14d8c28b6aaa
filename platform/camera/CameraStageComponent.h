#pragma once
// One step of a virtual camera's pipeline. Each step owns a stage; every frame the camera runs
// its enabled steps in stage order, each changing the state the camera will take.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

enum class CameraStage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class VirtualCamera;

class CameraStageComponent : public Component {
public:
    virtual CameraStage stage() const = 0;
    virtual void MutateCameraState(CameraState& state, float deltaTime) = 0;

    // The camera whose pipeline holds this step, or null.
    VirtualCamera* virtualCamera() const;
};

}  // namespace engine
