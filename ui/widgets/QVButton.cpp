#include "ui/widgets/QVButton.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Corvo {

namespace {
// Centred between the world corners (lower-left, upper-left, upper-right, lower-right).
engine::Rect WorldRect(ui::RectTransform& rt) {
    auto c = rt.GetWorldCorners();
    float w = c[2].x - c[1].x, h = c[1].y - c[0].y;
    glm::vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}
}  // namespace

AudioPlayEvent& QVButton::NexaEvent() {
    static AudioPlayEvent event;
    return event;
}

int QVButton::BindOnClick(std::function<void(int)> callback) { return NexaEvent().AddListener(std::move(callback)); }

ui::RectTransform* QVButton::OwnRect() const { return ui::RectTransform::Of(sceneObject()); }

void QVButton::OnEnable() {
    if (auto* own = OwnRect()) centerTargetWorldRect = WorldRect(*own);
    centerTarget = nullptr;
    if (ui::Graphic* g = targetGraphic())
        if (auto* rt = g->rectTransform()) {
            centerTarget = rt;
            centerTargetWorldRect = WorldRect(*rt);
        }
    // The tint needs its graphics before the selectable shows its first state.
    if (!_animator) _animator = sceneObject()->GetComponent<ui::ClipAnimator>();
    tint_.Collect(*this, BlockText, _CullGraphics);
    ui::Button::OnEnable();
    ui::RectTransform* sized = centerTarget ? centerTarget.get() : OwnRect();
    if (sized) _targetRectSize = {sized->rect().width, sized->rect().height};
}

void QVButton::DoStateTransition(ui::SelectionState state, bool instant) {
    ui::Button::DoStateTransition(state, instant);
    tint_.Apply(*this, state, instant);
}

void QVButton::Play(const std::string& state) {
    if (_animator) _animator->Play(state);
}

void QVButton::OnPointerDown(const ui::PointerEventData& e) {
    ui::Button::OnPointerDown(e);
    isPointerUp = false;
    isEnter = true;
    isPointerDown = true;
    Play(DownAnimName);
    if (m_isPlayAudio) NexaEvent().Invoke(m_AudioID);
}

void QVButton::OnPointerUp(const ui::PointerEventData& e) {
    ui::Button::OnPointerUp(e);
    if (isPointerDown) Play(ClickAnimName);
    isPointerUp = true;
    isEnter = false;
    isPointerDown = false;
}

void QVButton::OnPointerClick(const ui::PointerEventData& e) {
    if (e.pointerId != 0) return;
    isPointerDown = false;
    isPointerUp = true;
    ui::Button::OnPointerClick(e);
    Play(ClickAnimName);
}

void QVButton::RefreshCenterTargetWorldRect() {
    ui::RectTransform* rt = centerTarget ? centerTarget.get() : OwnRect();
    if (!rt) return;
    glm::vec2 centre = WorldRect(*rt).center();
    centerTargetWorldRect.x = centre.x - centerTargetWorldRect.width * 0.5f;
    centerTargetWorldRect.y = centre.y - centerTargetWorldRect.height * 0.5f;
}

void QVButton::Update() {
    if (!isPointerDown || isPointerUp) return;
    // Headless the UI camera maps pointer positions one to one onto world points.
    glm::vec2 world = ui::Pointer::primaryPosition;
    RefreshCenterTargetWorldRect();
    bool inside = centerTargetWorldRect.Contains(world);
    if (inside && !isEnter) {
        Play(DownAnimName);
        isEnter = true;
    } else if (!inside && isEnter) {
        Play(ClickAnimName);
        isEnter = false;
    }
}

void QVButton::ReadFields(QVButton& b, const nlohmann::json& fields) {
    ui::Button::ReadFields(b, fields);
    ui::FieldReader f(fields);
    f.Read("m_AudioID", b.m_AudioID);
    f.Read("m_isPlayAudio", b.m_isPlayAudio);
    f.Read("BlockText", b.BlockText);
}

}  // namespace Corvo
