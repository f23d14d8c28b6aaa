#pragma once
// Fonts of the current language, preloaded at start-up.
#include "framework/core/ComponentSingleton.h"

class TextFontLoadManager : public ComponentSingleton<TextFontLoadManager> {
public:
    // Preloads every font of the current language, one after another.
    engine::Routine ProLoadFonts() { co_return; }
};
