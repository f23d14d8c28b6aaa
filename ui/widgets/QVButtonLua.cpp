#include <optional>

#include "platform/lua/LuaModule.h"
#include "ui/widgets/QVButton.h"

namespace {
// Scripts pass the event data through or nothing; only the pointer id matters to the button.
ui::PointerEventData EventOf(std::optional<int> pointerId) { return {pointerId.value_or(0), ui::Pointer::primaryPosition}; }
}  // namespace

void BindQVButton(lua::Module& m) {
    m.Class<Corvo::QVButton>("Corvo.QVButton")
        .Static("BindOnClick", &Corvo::QVButton::BindOnClick)
        .Method("OnPointerClick", [](Corvo::QVButton& b, std::optional<int> id) { b.OnPointerClick(EventOf(id)); })
        .Method("OnPointerUp", [](Corvo::QVButton& b, std::optional<int> id) { b.OnPointerUp(EventOf(id)); })
        .Method("OnPointerDown", [](Corvo::QVButton& b, std::optional<int> id) { b.OnPointerDown(EventOf(id)); })
        .Method("RefreshCenterTargetWorldRect", &Corvo::QVButton::RefreshCenterTargetWorldRect)
        .Property("m_AudioID", &Corvo::QVButton::m_AudioID)
        .Property("m_isPlayAudio", &Corvo::QVButton::m_isPlayAudio)
        .Property("_CullGraphics", &Corvo::QVButton::_CullGraphics);
}
