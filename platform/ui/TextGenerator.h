#pragma once
// Lays text out in a rectangle: lines break at "\n" and, when wrapping, at the last space that
// fits (or between characters when a word alone is too wide, as CJK text needs). A character the
// font lacks is taken from the built-in font, or left out when that lacks it too.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Rect.h"

namespace ui {

class Font;

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;  // none: the built-in font
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    engine::Rect rect;
};

struct PlacedGlyph {
    char32_t character = 0;
    const Font* font = nullptr;
    glm::vec2 origin{0.0f};  // pen position on the baseline, in the rectangle's space
    float advance = 0.0f;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // lines × line height
    // Keeps the fonts that `glyphs` point to alive.
    std::vector<std::shared_ptr<Font>> fonts;
};

class TextGenerator {
public:
    static TextLayoutResult Layout(const std::string& utf8, const TextGenerationSettings& settings);
    // The size the text wants: width without wrapping, height with wrapping at `settings.rect`'s
    // width when wrapping is on.
    static float PreferredWidth(const std::string& utf8, const TextGenerationSettings& settings);
    static float PreferredHeight(const std::string& utf8, const TextGenerationSettings& settings);
};

}  // namespace ui
