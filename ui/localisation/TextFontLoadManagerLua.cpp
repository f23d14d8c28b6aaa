/*
 * Gives scripts the manager's instance, its loading calls and direct access to both caches.
 * ProLoadFonts and SetAssetSource are not bound, so preloading and the choice of source stay with
 * the native side.
 */
#include "platform/lua/LuaModule.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/localisation/TextFontLoadManager.h"

void BindTextFontLoadManager(lua::Module& m) {
    m.Class<TextFontLoadManager>("TextFontLoadManager")
        .StaticProperty("Instance", &TextFontLoadManager::Instance)
        .Method("GetFontByPath", &TextFontLoadManager::GetFontByPath)
        .Method("GetImageByPath", &TextFontLoadManager::GetImageByPath)
        .Method("HasCacheFont", &TextFontLoadManager::HasCacheFont)
        .Method("HasCacheSprite", &TextFontLoadManager::HasCacheSprite)
        .Method("AddCacheFont", &TextFontLoadManager::AddCacheFont)
        .Method("AddCacheSprite", &TextFontLoadManager::AddCacheSprite)
        .Method("Dispose", &TextFontLoadManager::Dispose);
}
