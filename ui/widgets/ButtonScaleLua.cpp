#include "platform/lua/LuaModule.h"
#include "ui/widgets/ButtonScale.h"

void BindButtonScale(lua::Module& m) {
    m.Class<GameMain::ButtonScale>("GameMain.ButtonScale").Method("OnPress", &GameMain::ButtonScale::OnPress);
}
