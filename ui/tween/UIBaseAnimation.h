#pragma once
// The open and close moments of a page, for the layout's listeners.
#include "platform/core/Component.h"
#include "platform/ui/Event.h"

namespace UITweens {

class UIBaseAnimation : public engine::Component {
public:
    ui::Event<> onOpen;
    ui::Event<> onClose;

    void OnPageOpend() { onOpen.Invoke(); }
    void OnPageClosed() { onClose.Invoke(); }
};

}  // namespace UITweens
