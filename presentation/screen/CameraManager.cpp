/*
 * Each Update turns input into a new target or a new orthographic size, then moves the virtual
 * camera's object towards target. Drags are converted with x and y, the world units per pixel
 * measured when a press begins. m_IsSingleFinger links the paths: while it is true, pinch, wheel
 * and FullRenderScale do not zoom. Start has to find the child object first, as nothing moves
 * without it.
 */
#include "presentation/screen/CameraManager.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Mathf.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using input::Input;
using input::TouchPhase;

void CameraManager::Start() {
    CMVCamObj = sceneObject()->FindChild(kVirtualCameraName);
    camera = CMVCamObj ? CMVCamObj->GetComponent<engine::VirtualCamera>() : nullptr;
    // Until a finger moves it, the wanted position is where the camera stands.
    if (CMVCamObj) target = CMVCamObj->transform().position();
}

void CameraManager::ChangeSize(float delta) {
    if (engine::VirtualCamera* vc = camera.get())
        vc->m_Lens.OrthographicSize = std::clamp(vc->m_Lens.OrthographicSize + delta, minOrthographicSize, maxOrthographicSize);
}

void CameraManager::FullRenderScale(bool, float scale) {
    if (!m_IsSingleFinger) ChangeSize(scale);
}

void CameraManager::MeasurePixel() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    // If 100 pixels span 2 world units, x becomes 0.02. The ratio changes with the zoom, hence a
    // new measurement at each press.
    const glm::vec3 d = main->ScreenToWorldPoint({100.0f, 100.0f, 0.0f}) - main->ScreenToWorldPoint({0.0f, 0.0f, 0.0f});
    x = d.x / 100.0f;
    y = d.y / 100.0f;
}

bool CameraManager::TouchFrame() {
    const int count = Input::touchCount();
    if (count == 1) {
        if (!m_IsSingleFinger) {
            // The frame right after a pinch: the camera stays where it is.
            m_IsSingleFinger = true;
            return false;
        }
        const input::Touch& t = Input::GetTouch(0);
        if (t.phase == TouchPhase::Began) {
            // Restarts from where the camera really is, dropping any easing still under way.
            if (CMVCamObj) target = CMVCamObj->transform().position();
            MeasurePixel();
        } else if (t.phase == TouchPhase::Moved) {
            // Subtracting makes the scene follow the finger: 50 pixels to the right at 0.02 move
            // the target 1 unit left.
            target -= glm::vec3(t.deltaPosition.x * x, t.deltaPosition.y * y, 0.0f);
        }
        m_IsSingleFinger = true;
    } else if (count >= 2) {
        const input::Touch& a = Input::GetTouch(0);
        const input::Touch& b = Input::GetTouch(1);
        // The flag is still true on the first pinch frame, so this only records the fingers;
        // comparing with positions from an earlier pinch would cause a false zoom step.
        if (m_IsSingleFinger) {
            m_oldPos0 = a.position;
            m_oldPos1 = b.position;
        }
        if (a.phase == TouchPhase::Moved || b.phase == TouchPhase::Moved) {
            const float before = glm::distance(m_oldPos0, m_oldPos1);
            const float now = glm::distance(a.position, b.position);
            if (!m_IsSingleFinger) {
                // The step is fixed, however far the fingers moved; spreading them shrinks the
                // size and so zooms in.
                if (now > before) ChangeSize(-0.02f);
                else if (now < before) ChangeSize(0.02f);
            }
            m_oldPos0 = a.position;
            m_oldPos1 = b.position;
        }
        m_IsSingleFinger = false;
    }
    return true;
}

void CameraManager::EditorFrame() {
    if (Input::GetMouseButtonDown(0)) {
        lastmousepos = Input::mousePosition();
        if (engine::Camera* main = engine::Camera::main()) target = main->sceneObject()->transform().position();
        MeasurePixel();
    }
    if (Input::GetMouseButton(0) && Input::mousePosition() != lastmousepos) {
        const glm::vec2 d = lastmousepos - Input::mousePosition();
        target += glm::vec3(d.x * x, d.y * y, 0.0f);
        lastmousepos = Input::mousePosition();
    }
    const float wheel = Input::mouseScrollDelta().y;
    if (!m_IsSingleFinger) {
        if (wheel < 0.0f) ChangeSize(0.1f);
        else if (wheel > 0.0f) ChangeSize(-0.1f);
    }
    // The flag starts out true, so wheel zooming begins with the frame after this one.
    m_IsSingleFinger = false;
}

void CameraManager::Update() {
    // Disabling stops only the reading of input; the camera still eases to the last target.
    if (m_enable) {
        if (engine::Application::platform == engine::RuntimePlatform::WindowsEditor) {
            EditorFrame();
        } else if (!TouchFrame()) {
            return;
        }
    }
    if (isStop || !CMVCamObj) return;
    engine::Transform& t = CMVCamObj->transform();
    // Depth is pinned at -10, whatever z the target picked up.
    const glm::vec3 goal(target.x, target.y, -10.0f);
    t.SetPosition(isSmooth ? engine::Mathf::SmoothDamp(t.position(), goal, currentVelocity, ttime, engine::Time::deltaTime)
                           : goal);
}
