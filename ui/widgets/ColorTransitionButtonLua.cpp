#include "platform/lua/LuaModule.h"
#include "ui/widgets/ColorTransitionButton.h"

void BindColorTransitionButton(lua::Module& m) {
    m.Class<Corvo::ColorTransitionButton>("Corvo.ColorTransitionButton")
        .Property("_CullGraphics", &Corvo::ColorTransitionButton::_CullGraphics);
}
