#pragma once
// A graphic that never blocks pointers but reports a press on itself: it lets every pointer
// through to what lies below, and when a touch begins on it while it is the topmost element
// there, it raises onPressDown.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/events/RaycastResult.h"
#include "ui/events/UIEvents.h"

class UIPointerRaycast : public ui::Graphic {
public:
    ui::PointerEventData eventData;
    UIPlainEvent onPressDown;
    bool isRaycasted = false;
    glm::vec3 touchPosition{0.0f};
    bool isRaycastTesting = false;

    bool Raycast(const glm::vec2& screenPoint, const engine::Camera* eventCamera) override;
    void Render(ui::UIDrawContext&) const override {}

    void Start() override;
    void Update() override;

private:
    std::vector<ui::RaycastResult> results_;
};
