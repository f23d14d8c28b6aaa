#pragma once
// A text element of the launch dialogs that shows the translation of a language key, optionally
// as a format with arguments. It refreshes only when asked, as the dialogs set a new key.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class LaunchLocalisedText {
public:
    LaunchLocalisedText() = default;
    explicit LaunchLocalisedText(ui::Text* text) : originText(text) {}

    // Sets the key (and the format arguments, none by default) and shows its translation.
    void SetLanguageKeyRefresh(const std::string& key, const std::vector<std::string>& args = {});
    // Shows the translation of the current key again. An empty translation leaves the text as
    // the template wrote it.
    void LoadText();

    ui::Text* text() const { return originText.get(); }

    std::string languageKey;
    std::vector<std::string> arg;
    engine::Ref<ui::Text> originText;
};
