#pragma once
// An on/off element with its value-change listener list.
#include "platform/core/Component.h"
#include "platform/ui/Event.h"

namespace ui {

class Toggle : public engine::Component {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Listeners hear of real changes only.
    void SetIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        onValueChanged.Invoke(on);
    }

private:
    bool isOn_ = false;
};

}  // namespace ui
