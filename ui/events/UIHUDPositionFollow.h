#pragma once
// Keeps a UI element over a world object: the target's world position is projected through the
// world camera and placed in the parent rectangle through the UI camera. The element is placed
// again in the update after the world camera moved or zoomed, and once after binding; a target
// that moves while the camera stands still is not followed.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {
class Camera;
}
namespace ui {
class RectTransform;
}

class UIHUDPositionFollow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> m_Target;  // its transform is followed
    engine::Ref<ui::RectTransform> parentRectTransform;
    bool m_CalculateState = false;
    engine::Ref<engine::Camera> uiCam;
    engine::Ref<engine::Camera> worldCam;

    void BindTarget(engine::SceneObject* target, ui::RectTransform* view, engine::Camera* ui, engine::Camera* world);
    void RemoveBindTarget();
    void OpenCalculate();
    void CloseCalculate() { m_CalculateState = false; }
    void OnChangePoint();

    void OnEnable() override { OnChangePoint(); }
    void Update() override { OnChangePoint(); }

    const glm::vec3& lastScreenPoint() const { return tempVector3; }

private:
    glm::vec3 tempVector3{0.0f};
    glm::vec3 lastWorldCamPos{1.0f, 1.0f, 1.0f};
    float lastOrthographicSize = -3.4028235e38f;
};
