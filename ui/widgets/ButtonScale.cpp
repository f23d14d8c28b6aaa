#include "ui/widgets/ButtonScale.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/FieldReader.h"

namespace GameMain {

void ButtonScale::Start() {
    if (!tweenTarget) tweenTarget = sceneObject();
    m_origScale = tweenTarget->transform().localScale();
    if (duration <= 0.0f) duration = 0.1f;
    m_started = true;
}

void ButtonScale::OnPress(bool isPressed) {
    if (m_started) Apply(isPressed);
}

void ButtonScale::Apply(bool isPressed) {
    m_pressed = isPressed;
    if (!isPressed) return;
    m_forward = true;
    if (m_time < 0.0f) m_time = 0.0f;
}

void ButtonScale::OnPointerDown(const ui::PointerEventData&) { Apply(true); }
void ButtonScale::OnPointerUp(const ui::PointerEventData&) { Apply(false); }

void ButtonScale::Update() {
    if (m_time < 0.0f) return;
    if (!tweenTarget) {
        m_time = -1.0f;
        return;
    }
    // A tap shorter than the grow still grows fully; the shrink waits for the release.
    if (!m_forward && m_pressed) return;
    float dt = engine::Time::unscaledDeltaTime;
    float t = m_forward ? m_time + dt : m_time - dt;
    m_time = std::clamp(t, 0.0f, duration);
    tweenTarget->transform().SetLocalScale(m_origScale + (pressed - m_origScale) * curve.Evaluate(m_time / duration));
    if (t >= duration) m_forward = false;
    if (t <= 0.0f) m_time = -1.0f;
}

void ButtonScale::OnDisable() {
    m_forward = true;
    m_pressed = false;
    m_time = -1.0f;
    if (m_started && tweenTarget) tweenTarget->transform().SetLocalScale(m_origScale);
}

void ButtonScale::ReadFields(ButtonScale& b, const nlohmann::json& fields) {
    ui::FieldReader f(fields);
    f.Read("pressed", b.pressed);
    f.Read("duration", b.duration);
}

}  // namespace GameMain
