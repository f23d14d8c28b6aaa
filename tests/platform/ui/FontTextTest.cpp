/*
 * Tests text from bytes to placed glyphs. A font comes from the built-in face, a file or raw bytes
 * and supplies advances, line heights and glyph bitmaps; a Text component turns its string, size
 * and box into generation settings; the generator lays out lines and glyphs from those. Sizes are
 * mostly compared with one another or with the font's own metrics, not with fixed pixel counts.
 * The last test covers the UTF-8 decoder by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/Utf8.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// Needs the Liberation fonts installed at this path.
const char* kMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

class FontTextTest : public lktest::UiTest {
protected:
    // Builds a label with a box of fixed size. The default box is far wider than the short strings
    // used with it, so wrapping does not come into play unless a test passes a narrow one.
    ui::Text* MakeText(const std::string& s, int size, glm::vec2 box = {1000.0f, 500.0f}) {
        auto* rt = ui::RectTransform::Create("Label");
        rt->SetSizeDelta(box);
        auto* t = rt->sceneObject()->AddComponent<ui::Text>();
        t->SetText(s);
        t->SetFontSize(size);
        return t;
    }
};

TEST_F(FontTextTest, BuiltInFontIsLiberationSansUnderItsAssetName) {
    auto f = ui::Font::BuiltIn();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "Arial.ttf");
    EXPECT_EQ(f->familyName(), "Liberation Sans");
    EXPECT_TRUE(f->HasCharacter(U'A'));
    EXPECT_FALSE(f->HasCharacter(U'中'));
    EXPECT_GT(f->Ascender(20.0f), 0.0f);
    EXPECT_LT(f->Descender(20.0f), 0.0f);
    // The line height covers at least ascender plus descender; the descender is negative, so
    // subtracting it adds its depth. The 0.01 allows for rounding.
    EXPECT_GT(f->LineHeight(20.0f), f->Ascender(20.0f) - f->Descender(20.0f) - 0.01f);
}

TEST_F(FontTextTest, FontLoadsFromTheBytesOfAnAsset) {
    // Binary mode keeps the bytes as they are on platforms that would translate line ends.
    std::ifstream in(kMono, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto f = ui::Font::FromBytes(ss.str(), "Mono.ttf");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "Mono.ttf");
    // A monospaced face: every letter advances the same.
    EXPECT_FLOAT_EQ(f->Advance(U'i', 20.0f), f->Advance(U'M', 20.0f));
    EXPECT_EQ(f->type(), engine::AssetType::Font);
}

TEST_F(FontTextTest, BytesThatAreNoFontGiveNoneAndAnErrorLine) {
    // A failed load gives null and does not throw; the log names the asset, or the path when the
    // font came from a file.
    EXPECT_EQ(ui::Font::FromBytes("not a font at all", "Broken.ttf"), nullptr);
    EXPECT_TRUE(log().Contains("Font load failed: Broken.ttf"));
    EXPECT_EQ(ui::Font::FromFile("/nonexistent/x.ttf"), nullptr);
    EXPECT_TRUE(log().Contains("Font load failed: /nonexistent/x.ttf"));
}

TEST_F(FontTextTest, GlyphRasterisesIntoCoverage) {
    auto f = ui::Font::BuiltIn();
    const ui::GlyphBitmap* g = f->Rasterize(U'H', 32);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->width, 10);
    EXPECT_GT(g->rows, 15);
    EXPECT_GT(g->top, 15);
    // Counts pixels covered completely, which the solid stems of an H must have; a bitmap of
    // nothing but soft edges would fail.
    int full = 0;
    for (uint8_t c : g->coverage) full += c == 255;
    EXPECT_GT(full, 20);
    // The same pointer comes back, so the bitmap belongs to the font and callers must not free it.
    EXPECT_EQ(f->Rasterize(U'H', 32), g);  // cached
    EXPECT_EQ(f->Rasterize(U'中', 32), nullptr);
}

TEST_F(FontTextTest, PreferredSizeGrowsWithTextAndFontSize) {
    ui::Text* t = MakeText("Hello", 20);
    float w5 = t->preferredWidth(), h20 = t->preferredHeight();
    EXPECT_GT(w5, 30.0f);
    t->SetText("Hello, world");
    float w12 = t->preferredWidth();
    EXPECT_GT(w12, w5 * 1.8f);
    t->SetFontSize(40);
    // Widths scale in proportion to the font size, with no rounding to whole pixels per glyph.
    EXPECT_NEAR(t->preferredWidth(), w12 * 2.0f, 0.01f);
    EXPECT_NEAR(t->preferredHeight(), h20 * 2.0f, 0.01f);
    t->SetText("Hello\nworld");
    // Four times the first height: the size has doubled from 20 to 40, and there are now two
    // lines.
    EXPECT_NEAR(t->preferredHeight(), h20 * 4.0f, 0.01f);
}

TEST_F(FontTextTest, WrappingBreaksAtSpacesInsideTheRectangle) {
    ui::Text* t = MakeText("one two three four five six", 20, {120.0f, 500.0f});
    float oneLine = ui::Font::BuiltIn()->LineHeight(20.0f);
    // More than 2.5 line heights means at least three lines.
    EXPECT_GT(t->preferredHeight(), oneLine * 2.5f);
    ui::TextLayoutResult r = ui::TextGenerator::Layout(t->text(), t->GetGenerationSettings());
    EXPECT_LE(r.width, 120.0f + 1e-3f);
    // With overflow the box width no longer breaks the text, so it returns to a single line.
    t->SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    EXPECT_NEAR(t->preferredHeight(), oneLine, 1e-3f);
}

TEST_F(FontTextTest, CharactersNoFontHasAreSkippedWithoutCrashing) {
    ui::Text* latin = MakeText("ABC", 20);
    // The literal is split before B because a hex escape takes as many hex digits as follow, and B
    // is one: \xADB would be read as a single escape.
    ui::Text* mixed = MakeText("A\xE4\xB8\xAD" "B\xE6\x96\x87" "C", 20);  // "A中B文C"
    EXPECT_NEAR(mixed->preferredWidth(), latin->preferredWidth(), 1e-3f);
    ui::TextLayoutResult r = ui::TextGenerator::Layout(mixed->text(), mixed->GetGenerationSettings());
    // Skipped characters leave no empty glyph behind, so index 1 is B, although it is the third
    // character of the string.
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[1].character, U'B');
}

TEST_F(FontTextTest, CjkOnlyTextInAWrappingBoxDoesNotLoop) {
    std::string cjk;
    for (int i = 0; i < 50; ++i) cjk += "\xE4\xB8\xAD";
    ui::Text* t = MakeText(cjk, 20, {50.0f, 50.0f});
    // None of the fifty characters has a glyph, so there is no width to break on; the text still
    // takes the height of one line.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), ui::Font::BuiltIn()->LineHeight(20.0f));
}

TEST_F(FontTextTest, CustomFontIsUsedForLayout) {
    ui::Text* t = MakeText("iiii", 20);
    float sans = t->preferredWidth();
    // The letter i is narrow in the sans face but has the full cell width in the monospaced one,
    // so this string shows the change of font clearly.
    t->SetFont(ui::Font::FromFile(kMono));
    EXPECT_GT(t->preferredWidth(), sans * 1.5f);
}

TEST_F(FontTextTest, AlignmentPlacesLinesInTheRectangle) {
    ui::Text* t = MakeText("Hi", 20, {200.0f, 100.0f});
    auto settings = t->GetGenerationSettings();  // rect (-100, -50, 200, 100)
    float w = t->preferredWidth();
    settings.alignment = ui::TextAnchor::UpperLeft;
    auto r = ui::TextGenerator::Layout("Hi", settings);
    // The left edge is exact, while y is the baseline and lies below the top edge at 50 by roughly
    // the ascender.
    EXPECT_FLOAT_EQ(r.glyphs[0].origin.x, -100.0f);
    EXPECT_LT(r.glyphs[0].origin.y, 50.0f - 10.0f);
    settings.alignment = ui::TextAnchor::MiddleRight;
    r = ui::TextGenerator::Layout("Hi", settings);
    // The line ends at the right edge, x = 100, so it starts one text width before it.
    EXPECT_NEAR(r.glyphs[0].origin.x, 100.0f - w, 1e-3f);
    settings.alignment = ui::TextAnchor::LowerCenter;
    r = ui::TextGenerator::Layout("Hi", settings);
    EXPECT_NEAR(r.glyphs[0].origin.x, -w / 2.0f, 1e-3f);
    // The baseline stays above the bottom edge at -50, leaving room for descenders.
    EXPECT_GT(r.glyphs[0].origin.y, -50.0f);
}

TEST_F(FontTextTest, Utf8DecodingReplacesMalformedBytes) {
    EXPECT_EQ(ui::DecodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
    EXPECT_EQ(ui::DecodeUtf8("\xF0\x9F\x98\x80"), U"\U0001F600");
    // One replacement character stands for each bad byte. That also holds for the cut sequence
    // below, where E4 B8 gives two; decoders that replace a whole broken prefix at once would give
    // one.
    EXPECT_EQ(ui::DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");        // overlong
    EXPECT_EQ(ui::DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(ui::DecodeUtf8("x\xE4\xB8"), U"x\uFFFD\uFFFD");       // cut short
}

}  // namespace
