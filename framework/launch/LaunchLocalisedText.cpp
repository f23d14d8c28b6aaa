/*
 * Keeps a language key with its arguments and writes the translation to the text element on
 * request.
 */
#include "framework/launch/LaunchLocalisedText.h"

#include "platform/core/StringUtil.h"
#include "ui/localisation/LanaguageTextData.h"

void LaunchLocalisedText::SetLanguageKeyRefresh(const std::string& key, const std::vector<std::string>& args) {
    languageKey = key;
    arg = args;
    LoadText();
}

void LaunchLocalisedText::LoadText() {
    ui::Text* text = originText.get();
    if (!text) return;
    std::string translation = LanaguageTextData::instance()->GetLanguageTranslate(languageKey);
    if (translation.empty()) return;
    // Without arguments the translation skips Format and is shown exactly as stored.
    text->SetText(arg.empty() ? translation : engine::text::Format(translation, arg));
}
