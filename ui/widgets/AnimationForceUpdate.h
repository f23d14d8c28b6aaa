#pragma once
// Evaluates its animators once when it wakes, so animated elements show their first pose in the
// first frame instead of a frame late. It wakes at its start, after its list has been filled by a
// template or by code.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/ClipAnimator.h"

namespace Common::UIExtens {

class AnimationForceUpdate : public engine::Component {
public:
    std::vector<engine::Ref<ui::ClipAnimator>> animator;

    void Start() override {
        for (auto& a : animator)
            if (a) a->Evaluate(0.0f);
    }
};

}  // namespace Common::UIExtens
