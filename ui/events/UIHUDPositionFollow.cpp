/*
 * Arms and disarms a single flag, m_CalculateState, to decide whether a placement pass runs.
 * BindTarget stores the four references and arms it, and OnChangePoint, run on enable and on each
 * update, places the element while it is armed. The same call then compares the world camera with
 * the size and position it last recorded, and that result arms or disarms the next call.
 */
#include "ui/events/UIHUDPositionFollow.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

void UIHUDPositionFollow::BindTarget(engine::SceneObject* target, ui::RectTransform* view, engine::Camera* ui,
                                     engine::Camera* world) {
    m_Target = engine::Ref<engine::SceneObject>(target);
    parentRectTransform = engine::Ref<ui::RectTransform>(view);
    uiCam = engine::Ref<engine::Camera>(ui);
    worldCam = engine::Ref<engine::Camera>(world);
    OpenCalculate();
}

void UIHUDPositionFollow::RemoveBindTarget() { m_Target.reset(); }

void UIHUDPositionFollow::OpenCalculate() {
    // With a reference missing the flag keeps its value; it is not cleared here.
    if (m_Target && parentRectTransform && uiCam && worldCam) m_CalculateState = true;
}

void UIHUDPositionFollow::OnChangePoint() {
    if (m_CalculateState) {
        if (m_Target && worldCam && uiCam && parentRectTransform && sceneObject()->activeInHierarchy()) {
            glm::vec3 screen = worldCam->WorldToScreenPoint(m_Target->transform().position());
            tempVector3 = glm::vec3(screen.x, screen.y, 0.0f);
            // The parent's layout stands by now (canvases lay out once a frame): no layout pass per label.
            glm::vec3 world(0.0f);
            // Stays (0,0) if the conversion fails, which puts the element at the parent's local
            // origin.
            glm::vec2 local(0.0f);
            if (ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(*parentRectTransform, glm::vec2(screen),
                                                                             uiCam.get(), world))
                local = glm::vec2(parentRectTransform->transform().InverseTransformPoint(world));
            transform().SetLocalPosition({local.x, local.y, 0.0f});
        } else {
            CloseCalculate();
        }
    }
    // Tested after placing, so a camera change seen here moves the element on the next call.
    if (engine::Camera* cam = worldCam.get()) {
        if (cam->orthographicSize != lastOrthographicSize) {
            m_CalculateState = true;
            lastOrthographicSize = cam->orthographicSize;
            // Returning here leaves lastWorldCamPos alone, so a move made along with the zoom is
            // still noticed next time.
            return;
        }
        glm::vec3 pos = cam->transform().position();
        m_CalculateState = pos != lastWorldCamPos;
        lastWorldCamPos = pos;
    }
}
