/*
 * Applies what the language tables give for languageKey to the text and image found beside the
 * component. Register has to run first, because the loaders work on originText and originImage and
 * do nothing while the one they need is null.
 */
#include "ui/localisation/BaseLocalization.h"

#include "platform/core/SceneObject.h"
#include "platform/core/StringUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteFromAsset.h"
#include "platform/ui/Text.h"
#include "ui/localisation/LanaguageTextData.h"
#include "ui/localisation/TextFontLoadManager.h"

void BaseLocalization::Register() {
    originText = sceneObject()->GetComponent<ui::Text>();
    originImage = sceneObject()->GetComponent<ui::Image>();
    if (originText) originFontSize = originText->fontSize();
}

void BaseLocalization::LoadText() {
    const std::string translation = LanaguageTextData::instance()->GetLanguageTranslate(languageKey);
    if (translation.empty() || !originText) return;
    originText->SetText(arg.empty() ? translation : engine::text::Format(translation, arg));
}

// A cached font is set within this call; otherwise the manager loads it over later frames and sets
// it on the text itself.
void BaseLocalization::LoadFont() {
    const std::string path = LanaguageTextData::instance()->GetLanguageFontPath(languageKey);
    if (path.empty() || !originText) return;
    auto* manager = TextFontLoadManager::Instance();
    if (auto font = manager->HasCacheFont(path)) {
        originText->SetFont(font);
        return;
    }
    manager->GetFontByPath(languageKey, path, originText.get());
}

void BaseLocalization::LoadFontSize() {
    const int offset = LanaguageTextData::instance()->GetLanguageFontSize(languageKey);
    if (offset == 0 || !originText) return;
    // The sum starts from the size saved by Register, so repeated calls do not add up: with 24
    // saved and an offset of -2, each call sets 22.
    originText->SetFontSize(originFontSize + offset);
}

void BaseLocalization::LoadImage() {
    const std::string path = LanaguageTextData::instance()->GetLanguageTranslate(languageKey);
    // Nothing to load for a key without a translation.
    if (path.empty() || !originImage) return;
    auto* manager = TextFontLoadManager::Instance();
    if (auto sprite = manager->HasCacheSprite(path)) {
        originImage->SetSprite(ui::SpriteFromAsset(*sprite));
        return;
    }
    manager->GetImageByPath(path, originImage.get());
}
