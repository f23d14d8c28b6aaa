#pragma once
// Press-scale effect: a press grows the target towards `pressed` over `duration` and holds it
// while pressed; a release shrinks it back. Runs on unscaled time.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/events/EventHandlers.h"

namespace engine {
class SceneObject;
}

namespace GameMain {

class ButtonScale : public engine::Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    engine::Ref<engine::SceneObject> tweenTarget;
    glm::vec3 pressed{1.1f, 1.1f, 1.1f};
    float duration = 0.1f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void OnPress(bool isPressed);
    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    float time() const { return m_time; }
    bool started() const { return m_started; }

    // Fields: pressed (3 values), duration.
    static void ReadFields(ButtonScale& b, const nlohmann::json& fields);

private:
    void Apply(bool isPressed);

    glm::vec3 m_origScale{1.0f};
    float m_time = -1.0f;
    bool m_forward = true;
    bool m_pressed = false;
    bool m_started = false;
};

}  // namespace GameMain
