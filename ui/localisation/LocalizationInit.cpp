/*
 * Localises an element when it starts and again whenever a script hands it a new key, using the
 * loaders of its base class.
 */
#include "ui/localisation/LocalizationInit.h"

#include "platform/assets/ComponentRegistry.h"

void LocalizationInit::Start() {
    if (LanguageKey.empty()) return;
    // The template fills LanguageKey, while the loaders read languageKey, so the copy must come
    // before them.
    languageKey = LanguageKey;
    Register();
    if (originText) {
        LoadFont();
        LoadFontSize();
    }
    if (!isInitSetText) return;
    if (originText) LoadText();
    if (originImage) LoadImage();
}

void LocalizationInit::SetLanguageKeyRefresh(const std::string& key) {
    languageKey = key;
    // Start leaves the element unregistered when its template key is empty, so the lookup is made
    // here if no text is known yet.
    if (!originText) Register();
    if (originText) {
        LoadFont();
        LoadText();
        LoadFontSize();
    }
    if (originImage) LoadImage();
}

void LocalizationInit::RegisterTemplateType() {
    engine::ComponentRegistry::Register<LocalizationInit>(
        "LocalizationInit", [](LocalizationInit& c, const engine::TemplateFields& f) {
            f.Read("LanguageKey", c.LanguageKey);
            f.Read("isInitSetText", c.isInitSetText);
        });
}
