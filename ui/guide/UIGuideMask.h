#pragma once
// The tutorial's full-screen overlay. Its material darkens the screen outside a circle ("_Center",
// "_Radius"), and it catches every pointer except inside one allowed area: the rectangle of a
// target element, or a rectangle in canvas units. A press and release inside the allowed
// rectangle, or inside a separate click rectangle, raises the next-step event one frame later.
// Its press and click handlers do nothing, so a press that hits the mask ends there.
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/Rect.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/events/UIEvents.h"

namespace engine {
class SceneObject;
}

class UIGuideMask : public ui::Graphic, public ui::IPointerDownHandler, public ui::IPointerClickHandler {
public:
    static constexpr int MaskRadiusMax = 2000;
    static inline const char* const kEmptyObjectError = "引导了一个空物体";

    UIPointerEvent onClick;
    UIPointerEvent onClickRect;
    engine::Ref<ui::RectTransform> target;
    engine::Ref<ui::RectTransform> targetHighArea;

    // The material the overlay draws with; the layout's shader reads "_Center" and "_Radius".
    render::Material& material() { return *material_; }
    void SetMaterial(std::shared_ptr<render::Material> m) { material_ = m ? std::move(m) : material_; }

    void OpenHighAreaBySceneObject(engine::SceneObject* obj);
    void OpenHighAreaByRect(const engine::Rect& rect);
    void SetHighAreaCenter(const glm::vec4& center);
    void SetHighAreaRadius(int radius);
    void CloseHighArea();
    void OpenRaycastBySceneObject(engine::SceneObject* obj);
    void OpenRaycastByRect(const engine::Rect& rect);
    void OpenRaycast();
    void CloseRaycast();
    void OpenClickByRect(const engine::Rect& rect);
    void CloseClickByRect();
    void RegisterCallback() { _hadRegisterCallback = true; }
    void UnRegisterCallback() { _hadRegisterCallback = false; }

    bool Raycast(const glm::vec2& screenPoint, const engine::Camera* eventCamera) override;
    void OnPointerDown(const ui::PointerEventData&) override {}
    void OnPointerClick(const ui::PointerEventData&) override {}
    void Render(ui::UIDrawContext&) const override {}

    void Start() override;
    void Update() override;

    const glm::vec4& center() const { return _center; }
    const engine::Rect& targetRect() const { return _targetRect; }
    bool isClick() const { return isClick_; }
    bool hadRegisterCallback() const { return _hadRegisterCallback; }

private:
    // Takes the element's place, centre and radius into the highlight.
    void CaptureHighArea(ui::RectTransform& rt);
    void ApplyHighArea(int radius);
    ui::RectTransform* CanvasRect() const;
    void OnTargetClickCall() { OnNextCall(); }
    void OnNextCall();
    void OnClickRectClick();
    engine::Routine NextStep();
    engine::Routine ClickRectStep();

    glm::vec2 _local{0.0f};
    glm::vec4 _center{0.0f};
    engine::Rect _targetRect;
    bool _isPressedTarget = false;
    bool _isPressedRect = false;
    std::array<glm::vec3, 4> corners{};
    bool _hadRegisterCallback = false;
    std::function<void(const ui::PointerEventData*)> _clickHandler;
    glm::vec3 _targetRtPos{0.0f};
    glm::vec3 _targetRtPosHighArea{0.0f};
    bool isClick_ = false;
    engine::Rect _ClickRect;
    std::shared_ptr<render::Material> material_ = std::make_shared<render::Material>();
};
