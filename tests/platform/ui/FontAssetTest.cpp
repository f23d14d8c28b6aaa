// TrueType files in bundles load as fonts with real glyph metrics; sprite assets become what
// images draw.
#include <memory>
#include <string>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAssetKind.h"
#include "platform/ui/SpriteFromAsset.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

using engine::AssetType;

// These tests read real font files, so the Liberation fonts have to be installed in this folder.
const std::string kFonts = "/usr/share/fonts/truetype/liberation2/";
// Files are added to the content by short path, but assets are asked for by this prefix plus that
// path.
const std::string kRoot = "Assets/AssetsPackage/";

class FontAssetTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The font kind is not built into the asset loader; it is registered before the bundle is
        // loaded, so that .ttf entries can become fonts.
        ui::RegisterFontAssetKind();
        content.Declare(R"({"bundles": {"Fonts": []}})")
            .Add("Fonts/Serif.ttf", lktest::ReadFile(kFonts + "LiberationSerif-Regular.ttf"))
            .Add("Fonts/Mono.TTF", lktest::ReadFile(kFonts + "LiberationMono-Regular.ttf"))
            .Add("Fonts/Broken.ttf", "this is not a font");
        // Packing needs the declared bundle and its files, and loading needs the packed result, so
        // the order is fixed. The bundle begins at an offset inside its file, which the loader has
        // to be given.
        content.Pack();
        bundle = engine::AssetBundle::LoadFromFile(content.BundleFile("fonts.ab").string(), content.OffsetOf("fonts.ab"));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the bundle without checking it.
        ASSERT_TRUE(bundle);
    }
    lktest::PackedContent content;
    std::shared_ptr<engine::AssetBundle> bundle;
};

TEST_F(FontAssetTest, TtfInABundleLoadsAsAFontWithGlyphMetrics) {
    auto serif = engine::AssetAs<ui::Font>(bundle->LoadAsset(kRoot + "Fonts/Serif.ttf", AssetType::Font));
    ASSERT_TRUE(serif);
    EXPECT_EQ(serif->familyName(), "Liberation Serif");
    // The asset name is the file name without folder and extension, unlike the family name, which
    // comes from the font's own data.
    EXPECT_EQ(serif->name, "Serif");
    EXPECT_TRUE(serif->HasCharacter(U'W'));
    // In a proportional face W is wider than i; the monospaced face below gives both letters the
    // same advance.
    EXPECT_GT(serif->Advance(U'W', 20.0f), serif->Advance(U'i', 20.0f));
    EXPECT_GT(serif->Ascender(20.0f), 0.0f);
    // Measured from the baseline upwards, so the part below it is negative.
    EXPECT_LT(serif->Descender(20.0f), 0.0f);
    ASSERT_NE(serif->Rasterize(U'W', 24), nullptr);
    EXPECT_GT(serif->Rasterize(U'W', 24)->width, 10);
    // Its own face, not the built-in one.
    EXPECT_LT(serif->Advance(U'a', 20.0f), ui::Font::BuiltIn()->Advance(U'a', 20.0f));

    // A font is a font's natural kind; the extension is read without regard to case.
    auto mono = engine::AssetAs<ui::Font>(bundle->LoadAsset(kRoot + "Fonts/Mono.TTF"));
    ASSERT_TRUE(mono);
    EXPECT_FLOAT_EQ(mono->Advance(U'i', 20.0f), mono->Advance(U'M', 20.0f));
    // Asking for a font as text gives null quietly; the log check that follows counts this request
    // too.
    EXPECT_EQ(bundle->LoadAsset(kRoot + "Fonts/Serif.ttf", AssetType::Text), nullptr);
    EXPECT_TRUE(log().lines.empty());
}

TEST_F(FontAssetTest, ATtfThatIsNoFontLoadsAsNothingWithOneLine) {
    EXPECT_EQ(bundle->LoadAsset(kRoot + "Fonts/Broken.ttf", AssetType::Font), nullptr);
    // Exactly one line, so the failure is not reported a second time by the layers above the font
    // loader.
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log().Contains("Font load failed: Broken.ttf"));
}

TEST_F(FontAssetTest, SpriteAssetBecomesAnImageSpriteTheRightWayUp) {
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    // Row 0 is the bottom row in a Texture2D but the top row in the picture the UI draws. The
    // conversion flips the rows, so red, stored at (0, 1), is found at (0, 0) below.
    tex->SetPixel32(0, 0, {0, 0, 255, 255});  // bottom left
    tex->SetPixel32(0, 1, {255, 0, 0, 255});  // top left
    // The rectangle {0, 1, 2, 1} is the upper row, two pixels wide.
    auto sprite = engine::Sprite::Create(tex, {0, 1, 2, 1}, {0.5f, 0.0f}, 32.0f, {1, 0, 0, 0});
    sprite->name = "top";
    ui::SpriteRef s = ui::SpriteFromAsset(*sprite);
    ASSERT_TRUE(s);
    EXPECT_EQ(s.texture->At(0, 0), (render::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(s.texture->At(0, 1), (render::Rgba8{0, 0, 255, 255}));
    // The rectangle still counts from the bottom; just the picture's rows were turned over.
    EXPECT_EQ(s.rect.y, 1.0f);
    EXPECT_EQ(s.rect.width, 2.0f);
    EXPECT_EQ(s.pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(s.pixelsPerUnit, 32.0f);
    EXPECT_EQ(s.border.x, 1.0f);
    EXPECT_EQ(s.name, "top");

    // Sprites cut from one texture share its picture.
    auto whole = engine::Sprite::Create(tex, {0, 0, 2, 2}, {0.5f, 0.5f});
    EXPECT_EQ(ui::SpriteFromAsset(*whole).texture, s.texture);
    // A destroyed sprite converts to an empty reference, even though its texture is still held
    // here.
    sprite->Destroy();
    EXPECT_FALSE(ui::SpriteFromAsset(*sprite));
}

}  // namespace
