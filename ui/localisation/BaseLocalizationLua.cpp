/*
 * Gives scripts the key, the arguments, the saved font size and the loading methods; originText
 * and originImage are not exposed, so scripts fill them by calling Register before a loader.
 */
#include "platform/lua/LuaModule.h"
#include "ui/localisation/BaseLocalization.h"

void BindBaseLocalization(lua::Module& m) {
    m.Class<BaseLocalization>("BaseLocalization")
        .Property("languageKey", &BaseLocalization::languageKey)
        .Property("arg", &BaseLocalization::arg)
        .Property("originFontSize", &BaseLocalization::originFontSize)
        .Method("Register", &BaseLocalization::Register)
        .Method("LoadText", &BaseLocalization::LoadText)
        .Method("LoadFont", &BaseLocalization::LoadFont)
        .Method("LoadFontSize", &BaseLocalization::LoadFontSize)
        .Method("LoadImage", &BaseLocalization::LoadImage);
}
