#pragma once
// A UI element that takes its text, font, font size and image from a language key. The element's
// own text and image are found on its scene object when it registers.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class BaseLocalization : public engine::Component {
public:
    // Finds the text and image of this object and remembers the text's font size, to which the
    // language's font-size offset is always added.
    void Register();
    // The translation, formatted with `arg` when there are arguments; an empty translation
    // leaves the text as it is.
    void LoadText();
    // The language's font for the key: from the cache at once, else loaded.
    void LoadFont();
    void LoadFontSize();
    // The translation of the key is the sprite's package path.
    void LoadImage();

    std::string languageKey;
    std::vector<std::string> arg;
    engine::Ref<ui::Text> originText;
    engine::Ref<ui::Image> originImage;
    int originFontSize = 0;
};
