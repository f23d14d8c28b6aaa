/*
 * Exposes the component as a Lua subclass of BaseLocalization, so the loaders bound there are not
 * listed again here.
 */
#include "platform/lua/LuaModule.h"
#include "ui/localisation/LocalizationInit.h"

void BindLocalizationInit(lua::Module& m) {
    m.Class<LocalizationInit, BaseLocalization>("LocalizationInit")
        .Property("LanguageKey", &LocalizationInit::LanguageKey)
        .Property("isInitSetText", &LocalizationInit::isInitSetText)
        .Method("SetLanguageKeyRefresh", &LocalizationInit::SetLanguageKeyRefresh);
}
