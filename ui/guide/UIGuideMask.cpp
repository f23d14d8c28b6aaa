/*
 * Drives two independent parts of a tutorial step: the highlight circle, held in the material, and
 * the area that lets pointers through. The OpenHighArea methods set the first; the OpenRaycast
 * methods set the second, either as a followed element in target or as the fixed _targetRect.
 * Raycast answers pointer queries and also spots a press and release in the rectangles, which
 * starts a routine that raises the event a frame later. Update captures both followed elements
 * again when they move.
 */
#include "ui/guide/UIGuideMask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace {
// A moved element is captured again only past this distance in world units.
constexpr float kFollowDistance = 0.1f;

// Takes x and y as the centre and returns the rectangle by its minimum corner: {100, 50, 40, 20}
// becomes {80, 40, 40, 20}.
engine::Rect Centred(const engine::Rect& r) { return {r.x - r.width / 2, r.y - r.height / 2, r.width, r.height}; }
}  // namespace

ui::RectTransform* UIGuideMask::CanvasRect() const {
    ui::Canvas* c = canvas();
    return c ? ui::RectTransform::Of(c->sceneObject()) : nullptr;
}

void UIGuideMask::Start() {
    _clickHandler = [this](const ui::PointerEventData*) { OnTargetClickCall(); };
}

void UIGuideMask::ApplyHighArea(int radius) {
    material_->SetVector("_Center", _center);
    material_->SetFloat("_Radius", static_cast<float>(radius));
}

void UIGuideMask::CaptureHighArea(ui::RectTransform& rt) {
    // Recorded for Update, which captures again once the element has left this position.
    _targetRtPosHighArea = rt.transform().position();
    auto c = rt.GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    glm::vec2 mid(c[0].x + (c[3].x - c[0].x) / 2, c[0].y + (c[1].y - c[0].y) / 2);
    if (ui::RectTransform* canvasRect = CanvasRect()) {
        const engine::Camera* cam = canvasRect->sceneObject()->GetComponent<engine::Camera>();
        glm::vec2 local(0.0f);
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, mid, cam, local);
        _center = glm::vec4(local.x, local.y, 0.0f, 0.0f);
    }
    engine::Rect r = rt.rect();
    // In float, as the shader's radius always was: 100 wide gives 70, not 71.
    float larger = std::floor(std::max(r.width, r.height));
    // 70% of the longer side, rounded up: 101.5 by 40 is cut to 101, gives 70.7 and ends as 71.
    ApplyHighArea(static_cast<int>(std::ceil(larger * 0.7f)));
}

void UIGuideMask::OpenHighAreaBySceneObject(engine::SceneObject* obj) {
    // Pointer catching goes off here, so a step that needs it has to call an OpenRaycast method
    // after this one.
    SetRaycastTarget(false);
    ui::RectTransform* rt = ui::RectTransform::Of(obj);
    targetHighArea = engine::Ref<ui::RectTransform>(rt);
    if (rt) CaptureHighArea(*rt);
    else ApplyHighArea(MaskRadiusMax);
}

void UIGuideMask::OpenHighAreaByRect(const engine::Rect& rect) {
    targetHighArea.reset();
    _center = glm::vec4(rect.x, rect.y, 0.0f, 0.0f);
    // The whole longer side is the radius here, without the 0.7 factor: 120.5 by 80 gives 120.
    ApplyHighArea(static_cast<int>(std::floor(std::max(rect.width, rect.height))));
}

void UIGuideMask::SetHighAreaCenter(const glm::vec4& center) {
    // targetHighArea stays set, so the next capture of a moving element replaces this centre.
    _center = center;
    material_->SetVector("_Center", _center);
}

void UIGuideMask::SetHighAreaRadius(int radius) { material_->SetFloat("_Radius", static_cast<float>(radius)); }

void UIGuideMask::CloseHighArea() {
    material_->SetFloat("_Radius", static_cast<float>(MaskRadiusMax));
    targetHighArea.reset();
}

void UIGuideMask::OpenRaycastBySceneObject(engine::SceneObject* obj) {
    if (!obj) {
        // A null object changes nothing: the previous target and area stay in force.
        engine::Debug::LogError(kEmptyObjectError);
        return;
    }
    ui::RectTransform* rt = ui::RectTransform::Of(obj);
    target = engine::Ref<ui::RectTransform>(rt);
    // target is already empty at this point, so Raycast falls back to _targetRect.
    if (!rt) return;
    _targetRtPos = rt->transform().position();
    SetRaycastTarget(true);
    corners = rt->GetWorldCorners();
    if (!_hadRegisterCallback) RegisterCallback();
}

void UIGuideMask::OpenRaycastByRect(const engine::Rect& rect) {
    SetRaycastTarget(true);
    target.reset();
    _targetRect = Centred(rect);
}

void UIGuideMask::OpenRaycast() {
    SetRaycastTarget(true);
    // _targetRect is kept, so a rectangle set earlier still lets pointers through; CloseRaycast is
    // what empties it.
    target.reset();
}

void UIGuideMask::CloseRaycast() {
    SetRaycastTarget(false);
    target.reset();
    _targetRect = engine::Rect();
}

void UIGuideMask::OpenClickByRect(const engine::Rect& rect) {
    SetRaycastTarget(true);
    isClick_ = true;
    target.reset();
    _ClickRect = Centred(rect);
}

void UIGuideMask::CloseClickByRect() {
    isClick_ = false;
    _ClickRect = engine::Rect();
}

// True means the mask catches the pointer, false lets it pass to what lies below. The query also
// updates the press flags, so calling it has side effects in frames where the button goes down or
// up.
bool UIGuideMask::Raycast(const glm::vec2& screenPoint, const engine::Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    bool down = input::Input::GetMouseButtonDown(0), up = input::Input::GetMouseButtonUp(0);
    ui::RectTransform* canvasRect = CanvasRect();
    bool a = false;
    if (target) {
        a = ui::RectTransformUtility::RectangleContainsScreenPoint(*target, screenPoint, eventCamera);
    } else {
        if (canvasRect) ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, screenPoint, eventCamera, _local);
        a = _targetRect.Contains(_local);
        if (down) _isPressedTarget = a;
        if (up) {
            if (a && _isPressedTarget) OnNextCall();
            // Cleared for a release outside as well, so a press counts only with the very next
            // release.
            _isPressedTarget = false;
        }
    }
    if (isClick_) {
        glm::vec2 local(0.0f);
        if (canvasRect) ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, screenPoint, eventCamera, local);
        bool c = _ClickRect.Contains(local);
        if (down) _isPressedRect = c;
        if (up) {
            if (c && _isPressedRect) OnClickRectClick();
            _isPressedRect = false;
        }
    }
    // The click rectangle has no say here: a point inside it alone is still caught by the mask.
    return !a;
}

void UIGuideMask::OnNextCall() {
    if (isActiveAndEnabled()) StartRoutine(NextStep(), "GuideNextStep");
}

void UIGuideMask::OnClickRectClick() {
    if (isActiveAndEnabled()) StartRoutine(ClickRectStep(), "GuideClickRect");
}

engine::Routine UIGuideMask::NextStep() {
    co_await engine::WaitForNextFrame{};
    // Must come before the event: a listener that opens the next element registers again, and
    // clearing afterwards would undo that.
    UnRegisterCallback();
    onClick.Invoke(nullptr);
}

engine::Routine UIGuideMask::ClickRectStep() {
    co_await engine::WaitForNextFrame{};
    onClickRect.Invoke(nullptr);
}

void UIGuideMask::Update() {
    // The distance is from the last captured position, not from the last frame, so slow drift adds
    // up: three moves of 0.04 the same way make 0.12 and trigger a new capture.
    if (ui::RectTransform* t = target.get())
        if (glm::distance(t->transform().position(), _targetRtPos) > kFollowDistance)
            OpenRaycastBySceneObject(t->sceneObject());
    // The highlight follows its element; what lets pointers through stays as the step set it.
    if (ui::RectTransform* h = targetHighArea.get())
        if (glm::distance(h->transform().position(), _targetRtPosHighArea) > kFollowDistance) CaptureHighArea(*h);
}
