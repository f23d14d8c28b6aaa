#pragma once
// The windows' standard button: press and release animations, a press sound event shared by every
// button, the colour tint cross-faded onto its child graphics, and the release animation when the
// held finger slides off.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Rect.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClipAnimator.h"
#include "platform/ui/Event.h"
#include "ui/widgets/ChildTint.h"

namespace ui {
class RectTransform;
}

namespace Corvo {

using AudioPlayEvent = ui::Event<int>;

class QVButton : public ui::Button {
public:
    static inline const std::string DownAnimName = "Pressed";
    static inline const std::string ClickAnimName = "ui_ani_btn_onclick";

    static AudioPlayEvent& NexaEvent();
    static int BindOnClick(std::function<void(int)> callback);

    int m_AudioID = 1001;
    bool m_isPlayAudio = true;
    bool BlockText = false;
    std::vector<ui::Graphic*> _CullGraphics;
    bool isEnter = false, isPointerDown = false, isPointerUp = false;
    engine::Rect centerTargetWorldRect;

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;
    void OnPointerClick(const ui::PointerEventData& e) override;
    void RefreshCenterTargetWorldRect();
    const ChildTint& tint() const { return tint_; }

    // Fields of the button plus m_AudioID, m_isPlayAudio, BlockText.
    static void ReadFields(QVButton& b, const nlohmann::json& fields);

protected:
    void DoStateTransition(ui::SelectionState state, bool instant) override;

private:
    void Play(const std::string& state);
    ui::RectTransform* OwnRect() const;

    engine::Ref<ui::ClipAnimator> _animator;
    engine::Ref<ui::RectTransform> centerTarget;
    glm::vec2 _targetRectSize{0.0f};
    ChildTint tint_;
};

}  // namespace Corvo
