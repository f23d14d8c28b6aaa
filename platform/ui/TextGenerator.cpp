/*
 * Turns a UTF-8 string into glyphs with pen positions, or only measures it. Prepare runs the
 * shared steps: it picks the fonts, decodes the string, gives each character a font and an
 * advance, and splits the result into lines. Layout then places those lines in the rectangle,
 * while the preferred-size functions just measure them. Nothing is kept between calls. Glyphs
 * refer to fonts by raw pointer, so Layout returns the owning pointers beside them. The y axis
 * points up: later lines get smaller y values.
 */
#include "platform/ui/TextGenerator.h"

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

// The font pointer is borrowed from Prepared. It is null for a "\n" marker, which BreakLines takes
// out before the font is ever used.
struct Shaped {
    char32_t ch;
    const Font* font;
    float advance;
};

using Line = std::vector<Shaped>;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Each character with the font that has it; characters no font has are left out.
Line Shape(const std::u32string& text, const Font* primary, const Font* fallback, float size, bool& usedFallback) {
    Line out;
    for (char32_t c : text) {
        if (c == U'\n') {
            out.push_back({c, nullptr, 0.0f});
            continue;
        }
        // With "\r\n" the "\r" is dropped here and only the "\n" above breaks the line, so the
        // pair counts once.
        if (c < 0x20 && c != U'\t') continue;
        const Font* f = primary && primary->HasCharacter(c) ? primary : nullptr;
        if (!f && fallback && fallback->HasCharacter(c)) {
            f = fallback;
            usedFallback = true;
        }
        // A tab needs no glyph of its own, as its advance is four spaces of the chosen font, so it
        // is kept even when neither font has it.
        if (c == U'\t' && !f) f = primary ? primary : fallback;
        if (!f) continue;
        float adv = c == U'\t' ? f->Advance(U' ', size) * 4.0f : f->Advance(c, size);
        out.push_back({c, f, adv});
    }
    return out;
}

float Width(const Line& line) {
    size_t end = line.size();
    while (end > 0 && IsSpace(line[end - 1].ch)) --end;  // trailing spaces take no room
    float w = 0.0f;
    for (size_t i = 0; i < end; ++i) w += line[i].advance;
    return w;
}

// Fills lines greedily. With a limit of 50 and advances of 10, "ab cdef" overflows at "e" (60), is
// cut after the space into "ab ", and "cd" moves on to become "cdef".
void Wrap(const Line& para, float maxWidth, std::vector<Line>& lines) {
    Line cur;
    float w = 0.0f;
    for (const Shaped& g : para) {
        // Spaces never force a break, since Width ignores them at a line's end. The test for an
        // empty line lets a character wider than the limit still have a line, and the small
        // tolerance keeps text from wrapping through rounding when it fits exactly.
        if (!cur.empty() && !IsSpace(g.ch) && w + g.advance > maxWidth + 1e-3f) {
            // Break after the last space if there is one, else before this character.
            size_t cut = cur.size();
            while (cut > 0 && !IsSpace(cur[cut - 1].ch)) --cut;
            if (cut == 0) cut = cur.size();
            lines.emplace_back(cur.begin(), cur.begin() + long(cut));
            cur.erase(cur.begin(), cur.begin() + long(cut));
            w = 0.0f;
            for (auto& c : cur) w += c.advance;
        }
        cur.push_back(g);
        w += g.advance;
    }
    lines.push_back(std::move(cur));
}

// The last flush runs even for an empty paragraph, so "a\n" gives two lines, the second empty. A
// rectangle without a width cannot wrap, so each paragraph then stays one line.
std::vector<Line> BreakLines(const Line& shaped, const TextGenerationSettings& s, bool wrap) {
    std::vector<Line> lines;
    Line para;
    auto flush = [&] {
        if (wrap && s.rect.width > 0.0f) Wrap(para, s.rect.width, lines);
        else lines.push_back(para);
        para.clear();
    };
    for (const Shaped& g : shaped) {
        if (g.ch == U'\n') flush();
        else para.push_back(g);
    }
    flush();
    return lines;
}

struct Prepared {
    std::vector<Line> lines;
    std::shared_ptr<Font> primary, fallback;
    float lineHeight = 0.0f;
    bool usedFallback = false;
};

Prepared Prepare(const std::string& utf8, const TextGenerationSettings& s, bool wrap) {
    Prepared p;
    p.fallback = Font::BuiltIn();
    p.primary = s.font ? s.font : p.fallback;
    float size = float(s.fontSize);
    const Font* metrics = p.primary ? p.primary.get() : nullptr;
    p.lineHeight = metrics ? metrics->LineHeight(size) * s.lineSpacing : 0.0f;
    // Empty text stops here because BreakLines would make one empty line of it; its preferred
    // height is therefore 0, not one line.
    if (!metrics || utf8.empty()) return p;
    Line shaped = Shape(DecodeUtf8(utf8), p.primary.get(), p.fallback.get(), size, p.usedFallback);
    p.lines = BreakLines(shaped, s, wrap);
    return p;
}

}  // namespace

TextLayoutResult TextGenerator::Layout(const std::string& utf8, const TextGenerationSettings& s) {
    TextLayoutResult out;
    Prepared p = Prepare(utf8, s, s.horizontalOverflow == HorizontalWrapMode::Wrap);
    if (p.primary) out.fonts.push_back(p.primary);
    if (p.usedFallback) out.fonts.push_back(p.fallback);
    if (p.lines.empty()) return out;
    float size = float(s.fontSize);
    // Truncation drops the lines that would end below the rectangle; the first line always shows,
    // so a box a little too small for its font still says something.
    size_t count = p.lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate && p.lineHeight > 0.0f && s.rect.height > 0.0f) {
        // With a line height of 20, a height of 50 fits 2 lines and a height of 10 fits 0, which
        // is raised to 1.
        size_t fit = size_t((s.rect.height + 1e-3f) / p.lineHeight);
        count = std::max<size_t>(1, std::min(count, fit));
    }
    out.lineCount = int(count);
    out.height = float(count) * p.lineHeight;
    // The enum runs row by row in threes: MiddleRight is 5, so column 2 and row 1.
    int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
    float top = row == 0 ? s.rect.yMax() : row == 1 ? s.rect.center().y + out.height * 0.5f : s.rect.yMin() + out.height;
    float ascent = p.primary->Ascender(size);
    // Centre the ascent-descent box within each line's height.
    float lead = (p.lineHeight - (ascent - p.primary->Descender(size))) * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        const Line& line = p.lines[i];
        float w = Width(line);
        out.width = std::max(out.width, w);
        float x = col == 0 ? s.rect.xMin() : col == 1 ? s.rect.center().x - w * 0.5f : s.rect.xMax() - w;
        // With line height 20, ascender 12 and descender -4, lead is 2 and the first baseline lies
        // 14 below the top.
        float baseline = top - float(i) * p.lineHeight - lead - ascent;
        for (const Shaped& g : line) {
            out.glyphs.push_back({g.ch, g.font, {x, baseline}, g.advance});
            x += g.advance;
        }
    }
    return out;
}

float TextGenerator::PreferredWidth(const std::string& utf8, const TextGenerationSettings& s) {
    Prepared p = Prepare(utf8, s, false);
    float w = 0.0f;
    for (auto& line : p.lines) w = std::max(w, Width(line));
    return w;
}

// Counts every line, including those that Layout would truncate, so that the result can be used to
// size the rectangle.
float TextGenerator::PreferredHeight(const std::string& utf8, const TextGenerationSettings& s) {
    Prepared p = Prepare(utf8, s, s.horizontalOverflow == HorizontalWrapMode::Wrap);
    return float(p.lines.size()) * p.lineHeight;
}

}  // namespace ui
