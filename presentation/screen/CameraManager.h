#pragma once
// Pans its child virtual camera "CM vcam" with one-finger drags (mouse drags in the editor) and
// zooms it by pinching (the mouse wheel in the editor), easing it to the wanted position with a
// critically damped spring. The orthographic size is kept within [minOrthographicSize,
// maxOrthographicSize].
#include <glm/glm.hpp>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"

class CameraManager : public engine::Component {
public:
    static constexpr const char* kVirtualCameraName = "CM vcam";

    bool m_IsSingleFinger = true;
    float moveSpeed = 8.0f;
    engine::Ref<engine::VirtualCamera> camera;
    glm::vec2 m_oldPos0{0.0f}, m_oldPos1{0.0f};
    float m_scale = 1.0f;
    float m_scaleStep = 0.1f;
    float m_scaleMax = 2.0f;
    bool m_enable = true;
    glm::vec3 target{0.0f};
    float x = 0.0f, y = 0.0f;
    glm::vec3 currentVelocity{0.0f};
    glm::vec2 lastmousepos{0.0f};
    bool isSmooth = true;
    bool isStop = false;
    engine::Ref<engine::SceneObject> CMVCamObj;
    glm::vec3 cameraPosition{0.0f};
    float ttime = 0.1f;
    float minOrthographicSize = 0.5f;
    float maxOrthographicSize = 50.0f;

    // Adds `scale` to the orthographic size unless one finger drags; `isBig` is not read.
    void FullRenderScale(bool isBig, float scale);

    void Start() override;
    void OnEnable() override { m_enable = true; }
    void Update() override;

private:
    void ChangeSize(float delta);
    void MeasurePixel();
    // False when this frame must not move the camera.
    bool TouchFrame();
    void EditorFrame();
};
