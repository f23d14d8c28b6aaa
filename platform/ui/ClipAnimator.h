#pragma once
// A clip animator as far as the widgets drive it: states played by name and forced evaluations.
// The clips themselves come from the window layouts; headless, the played states are recorded.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ui {

class ClipAnimator : public engine::Component {
public:
    void Play(const std::string& state) { played_.push_back(state); }
    // Evaluates the current pose after advancing by dt (0 shows the first pose).
    void Evaluate(float dt) {
        (void)dt;
        ++evaluations_;
    }

    const std::vector<std::string>& played() const { return played_; }
    int evaluations() const { return evaluations_; }

private:
    std::vector<std::string> played_;
    int evaluations_ = 0;
};

}  // namespace ui
