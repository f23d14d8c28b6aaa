/*
 * Renders small UI scenes in software and checks single pixels of the result. The fixture sets a
 * 200 x 100 screen and builds canvases without a scaler, so the coordinates given to its helpers
 * are pixels. Scenes go either through RenderScreen straight into an RgbaImage, or through
 * RenderScreenshot into a PNG that stb_image decodes again. The UI counts y upwards while image
 * rows run from the top, so the tests flip y wherever the height matters. Exact colours are
 * compared where no blending is involved, and Near is used where a half value has to be rounded.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Texture2D.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderTexture.h"
#include "platform/display/Display.h"
#include "platform/render/RgbaImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TempDir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using render::Rgba8;
using render::RgbaImage;
using ui::RectTransform;

namespace {

// A decoded PNG, addressed with y up from the lower edge as the UI places things.
struct Png {
    // Both stay 0 until a file is decoded, so a test checks the size before it reads pixels.
    int width = 0, height = 0;
    std::vector<unsigned char> px;
    Rgba8 At(int x, int yUp) const {
        // Flips the row and then steps 4 bytes per pixel: at height 100, yUp 10 is stored row 89.
        // The point must lie inside the picture, since the index is not checked.
        size_t i = (size_t(height - 1 - yUp) * size_t(width) + size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
};

Png ReadPng(const std::string& path) {
    Png p;
    int channels = 0;
    // The last argument asks for 4 channels whatever the file holds, which is what the stride in
    // At relies on.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    // An unreadable file gives a Png without pixels instead of a failure here; the caller's size
    // checks report it.
    if (!data) return p;
    // The pixels are copied into the vector because the decoder's buffer is released on the next
    // line.
    p.px.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
    stbi_image_free(data);
    return p;
}

class UIRendererTest : public lktest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Set after the base set-up, so that this is the screen size the tests draw at.
        engine::Display::SetDevice(200, 100);
    }
    // A root canvas at scale 1 (one unit is one pixel).
    RectTransform* Canvas(const std::string& name, int order = 0) {
        RectTransform* rt = RectTransform::Create(name);
        // No CanvasScaler is added here, unlike in MakeCanvas, which keeps a unit equal to a
        // pixel.
        rt->sceneObject()->AddComponent<ui::Canvas>()->SetSortingOrder(order);
        return rt;
    }
    // An element placed by its lower-left corner in canvas pixels.
    RectTransform* Box(RectTransform* parent, const std::string& name, float x, float y, float w, float h) {
        RectTransform* rt = RectTransform::Create(name, parent->sceneObject());
        // With both anchors on the same point the size delta is the full size of the element,
        // independent of the parent's size.
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({0.0f, 0.0f});
        // The pivot in the lower-left corner makes the anchored position the place of that corner.
        rt->SetPivot({0.0f, 0.0f});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return rt;
    }
    ui::Image* Quad(RectTransform* parent, const std::string& name, float x, float y, float w, float h, ui::Color c) {
        auto* img = Box(parent, name, x, y, w, h)->sceneObject()->AddComponent<ui::Image>();
        img->SetColor(c);
        return img;
    }
    // A 40 x 40 raw image at (100, 10) on a canvas of its own.
    ui::RawImage* Raw(ui::RawImageTexture texture) {
        auto* raw = Box(Canvas("Canvas"), "Raw", 100, 10, 40, 40)->sceneObject()->AddComponent<ui::RawImage>();
        raw->SetTexture(std::move(texture));
        return raw;
    }
    // Renders to a file and returns its path. A failed render is recorded but does not stop the
    // test, so the path may name a file that was not written. A second call in the same test
    // overwrites the first picture.
    std::string Shot() {
        std::string path = (dir / "shot.png").string();
        EXPECT_TRUE(ui::RenderScreenshot(path));
        return path;
    }
    lktest::TempDir dir;
};

// Compares channel by channel, alpha included. The tolerance absorbs rounding: half of 255 is
// 127.5 and may end up as 127 or 128.
bool Near(Rgba8 a, Rgba8 b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

// Rows from the top: red upper left, green upper right, blue lower left, white lower right.
void PaintCorners(render::RgbaImage& img) {
    // Set takes the column and then the row from the top, so the image has to be at least 2 x 2.
    img.Set(0, 0, {255, 0, 0, 255});
    img.Set(1, 0, {0, 255, 0, 255});
    img.Set(0, 1, {0, 0, 255, 255});
    img.Set(1, 1, {255, 255, 255, 255});
}

// The picture of PaintCorners, upright, on a 40 x 40 element at (100, 10).
void ExpectCornersUpright(const RgbaImage& shot) {
    // Turns a y counted from the bottom into an image row: at height 100, yUp 48 is row 51.
    auto at = [&](int x, int yUp) { return shot.At(x, shot.height() - 1 - yUp); };
    // The element covers x 100 to 139 and y 10 to 49, so a texel fills 20 x 20 pixels. The four
    // points lie one or two pixels inside the corners, well away from the seams at x 120 and y 30.
    // A picture upside down or mirrored would swap the colours.
    EXPECT_EQ(at(102, 48), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(138, 48), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(102, 12), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(at(138, 12), (Rgba8{255, 255, 255, 255}));
}

TEST_F(UIRendererTest, ScreenshotShowsAColouredQuadAndATextAtTheScreenSize) {
    RectTransform* canvas = Canvas("Canvas");
    Quad(canvas, "Red", 10, 10, 40, 30, {1, 0, 0, 1});
    auto* label = Box(canvas, "Label", 60, 20, 130, 60)->sceneObject()->AddComponent<ui::Text>();
    label->SetText("Hello");
    label->SetFontSize(32);
    label->SetColor({0, 1, 0, 1});
    label->SetAlignment(ui::TextAnchor::MiddleCenter);

    Png png = ReadPng(Shot());
    // Asserted, not just expected: At would index outside the pixels if the size were wrong.
    ASSERT_EQ(png.width, 200);
    ASSERT_EQ(png.height, 100);
    EXPECT_EQ(png.At(30, 25), (Rgba8{255, 0, 0, 255}));
    // This point and the next are the first and last pixels of the quad, which covers x 10 to 49
    // and y 10 to 39. Together with the outside points at x 50 and x 9 they pin the edges to the
    // pixel.
    EXPECT_EQ(png.At(10, 10), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(png.At(49, 39), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(png.At(50, 25), (Rgba8{0, 0, 0, 255}));  // just outside
    EXPECT_EQ(png.At(9, 25), (Rgba8{0, 0, 0, 255}));
    // green counts the pixels the text touches at all, solid those it covers fully, so soft glyph
    // edges add to the first count and not to the second.
    int green = 0, solid = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 60; x < 190; ++x) {
            Rgba8 p = png.At(x, y);
            // The text is pure green on black, so any red inside the box would come from something
            // else.
            EXPECT_EQ(p.r, 0);
            green += p.g > 0;
            solid += p.g == 255;
        }
    // The limits are floors, not exact counts, so the test does not hang on the precise shape of
    // the glyphs.
    EXPECT_GT(green, 150);
    EXPECT_GT(solid, 60);
    // Nothing of the text outside its box.
    for (int x = 0; x < 200; ++x) EXPECT_EQ(png.At(x, 90).g, 0);
}

TEST_F(UIRendererTest, LongerTextCoversMorePixels) {
    RectTransform* canvas = Canvas("Canvas");
    auto* label = Box(canvas, "Label", 0, 0, 200, 100)->sceneObject()->AddComponent<ui::Text>();
    label->SetFontSize(20);
    // Renders the screen afresh and counts pixels with some red in them. The label keeps its
    // default colour, so the count relies on that colour having a red part.
    auto count = [&] {
        RgbaImage img = ui::UIRenderer::RenderScreen();
        int n = 0;
        for (int row = 0; row < img.height(); ++row)
            for (int x = 0; x < img.width(); ++x) n += img.At(x, row).r > 0;
        return n;
    };
    label->SetText("Hi");
    // Measured before the text changes on the same label, so the second count also shows that a
    // new text reaches the next render.
    int shortText = count();
    label->SetText("Hi there, player");
    EXPECT_GT(count(), shortText * 3);
}

TEST_F(UIRendererTest, SpriteIsDrawnUprightAndTinted) {
    auto tex = std::make_shared<RgbaImage>(2, 2);
    PaintCorners(*tex);
    RectTransform* canvas = Canvas("Canvas");
    // White leaves the sprite's own colours as they are.
    ui::Image* img = Quad(canvas, "Sprite", 100, 10, 40, 40, {1, 1, 1, 1});
    img->SetSprite(ui::SpriteRef::Whole(tex, "quad"));
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    // Holds shot by reference, so after shot is assigned a new render the same lambda reads the
    // new picture.
    auto at = [&](int x, int yUp) { return shot.At(x, shot.height() - 1 - yUp); };
    ExpectCornersUpright(shot);

    img->SetColor({1, 0, 0, 1});  // the tint multiplies
    shot = ui::UIRenderer::RenderScreen();
    // White times red is red, while the green corner below has no red to keep and turns black.
    EXPECT_EQ(at(138, 12), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(138, 48), (Rgba8{0, 0, 0, 255}));
}

TEST_F(UIRendererTest, RawImageShowsThePartOfItsTextureItsUvRectNamesTintedByItsColour) {
    auto tex = std::make_shared<engine::Texture2D>(2, 2);  // rows from the bottom
    // The same picture as PaintCorners with the row order reversed: y 0 is the lower row here, so
    // blue and white are set first.
    tex->SetPixel32(0, 0, {0, 0, 255, 255});
    tex->SetPixel32(1, 0, {255, 255, 255, 255});
    tex->SetPixel32(0, 1, {255, 0, 0, 255});
    tex->SetPixel32(1, 1, {0, 255, 0, 255});
    ui::RawImage* raw = Raw(tex);
    EXPECT_EQ(raw->uvRect(), engine::Rect(0, 0, 1, 1));
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    auto at = [&](int x, int yUp) { return shot.At(x, shot.height() - 1 - yUp); };
    ExpectCornersUpright(shot);
    // The element ends at x 139, so this is background.
    EXPECT_EQ(at(141, 12), (Rgba8{0, 0, 0, 255}));

    raw->SetUVRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right column over the whole element
    raw->SetColor({1, 0, 0, 1});
    shot = ui::UIRenderer::RenderScreen();
    // The right column is white below and green above. Tinted red, that gives red along the whole
    // bottom, left and right alike, and black at the top.
    EXPECT_EQ(at(102, 12), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(138, 12), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(102, 48), (Rgba8{0, 0, 0, 255}));
}

TEST_F(UIRendererTest, RawImageShowsARenderTextureAndWithoutATextureItsColour) {
    auto target = std::make_shared<render::RenderTexture>(2, 2);  // rows from the top
    PaintCorners(target->image());
    ui::RawImage* raw = Raw(target);
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    auto at = [&](int x, int yUp) { return shot.At(x, shot.height() - 1 - yUp); };
    ExpectCornersUpright(shot);

    // The null pointer is typed because a RawImageTexture can be made from more than one kind of
    // texture. Without a texture the element is filled with its plain colour.
    raw->SetTexture(std::shared_ptr<engine::Texture2D>());
    raw->SetColor({0, 0.5f, 1, 1});
    shot = ui::UIRenderer::RenderScreen();
    EXPECT_TRUE(Near(at(102, 48), Rgba8{0, 128, 255, 255}));
    EXPECT_TRUE(Near(at(138, 12), Rgba8{0, 128, 255, 255}));
}

TEST_F(UIRendererTest, CanvasesDrawBySortingOrderAndElementsInHierarchyOrder) {
    // Created first but with the higher order, so drawing in order of creation would put it
    // underneath and fail the check at x 75.
    RectTransform* top = Canvas("Top", 10);
    RectTransform* bottom = Canvas("Bottom", 0);
    Quad(top, "Blue", 0, 0, 100, 100, {0, 0, 1, 1});
    Quad(bottom, "Red", 50, 0, 100, 100, {1, 0, 0, 1});
    Quad(bottom, "Green", 120, 0, 80, 100, {0, 1, 0, 1});  // after Red in the same canvas: over it
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    // The quads all span the full height, so any row does and no flip is needed.
    auto at = [&](int x) { return shot.At(x, 50); };
    EXPECT_EQ(at(75), (Rgba8{0, 0, 255, 255}));   // the later canvas by order wins
    // Blue ends at x 99 and green starts at x 120, so red alone covers this point; at 130 green
    // lies over red.
    EXPECT_EQ(at(110), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(130), (Rgba8{0, 255, 0, 255}));
}

TEST_F(UIRendererTest, NestedCanvasThatOverridesSortingDrawsByItsOwnOrder) {
    RectTransform* layer = Canvas("Layer", 0);
    RectTransform* window = Box(layer, "Window", 0, 0, 200, 100);
    auto* own = window->sceneObject()->AddComponent<ui::Canvas>();
    // The parent canvas has order 0 and would go under Later at 100. Blue on top therefore means
    // that the window was sorted by its own settings and not with its parent.
    own->SetOverrideSorting(true);
    own->SetSortingLayerName("UI");
    own->SetSortingOrder(8001);
    Quad(window, "Bg", 0, 0, 200, 100, {0, 0, 1, 1});
    RectTransform* later = Canvas("Later", 100);
    Quad(later, "Red", 0, 0, 200, 100, {1, 0, 0, 1});
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    EXPECT_EQ(shot.At(100, 50), (Rgba8{0, 0, 255, 255}));
}

TEST_F(UIRendererTest, InactiveDisabledAndWorldSpaceContentIsNotDrawn) {
    RectTransform* canvas = Canvas("Canvas");
    // The three quads lie side by side, at x 0 to 49, 50 to 99 and 100 to 199, so the column
    // printed by a failing check tells which of them was drawn.
    Quad(canvas, "Hidden", 0, 0, 50, 100, {1, 0, 0, 1})->sceneObject()->SetActive(false);
    Quad(canvas, "Off", 50, 0, 50, 100, {1, 0, 0, 1})->SetEnabled(false);
    RectTransform* world = Canvas("World");
    world->sceneObject()->GetComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
    Quad(world, "W", 100, 0, 100, 100, {1, 0, 0, 1});
    // A graphic under no canvas has nowhere to draw.
    RectTransform* loose = RectTransform::Create("Loose");
    // Stretched, so that if it were drawn at all it could show in any of the sampled columns.
    loose->Stretch();
    loose->sceneObject()->AddComponent<ui::Image>()->SetColor({1, 0, 0, 1});
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    for (int x = 0; x < 200; x += 10) EXPECT_EQ(shot.At(x, 50), (Rgba8{0, 0, 0, 255})) << x;
}

TEST_F(UIRendererTest, CanvasGroupAlphaBlendsOverWhatIsBelow) {
    RectTransform* canvas = Canvas("Canvas");
    Quad(canvas, "Red", 0, 0, 200, 100, {1, 0, 0, 1});
    ui::Image* blue = Quad(canvas, "Blue", 0, 0, 200, 100, {0, 0, 1, 1});
    // The group sits on the blue quad's own object, so the red one below keeps its full strength.
    // Half of each gives about 128 in red and blue, and the result stays opaque.
    blue->sceneObject()->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    EXPECT_TRUE(Near(shot.At(100, 50), Rgba8{128, 0, 128, 255}));
}

TEST_F(UIRendererTest, HorizontalFillShowsOnlyItsShare) {
    RectTransform* canvas = Canvas("Canvas");
    ui::Image* bar = Quad(canvas, "Bar", 0, 0, 200, 100, {1, 1, 0, 1});
    bar->SetType(ui::ImageType::Filled);
    bar->SetFillMethod(ui::FillMethod::Horizontal);
    // A quarter of 200 pixels is 50, filled from the left: x 40 is inside the share and x 60
    // beyond it.
    bar->SetFillAmount(0.25f);
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    EXPECT_EQ(shot.At(40, 50), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(shot.At(60, 50), (Rgba8{0, 0, 0, 255}));
}

TEST_F(UIRendererTest, SlicedImageKeepsItsBordersAndStretchesItsMiddle) {
    auto tex = std::make_shared<RgbaImage>(3, 3, Rgba8{0, 255, 0, 255});  // edges green
    for (int x : {0, 2})
        for (int row : {0, 2}) tex->Set(x, row, {255, 0, 0, 255});  // corners red
    tex->Set(1, 1, {0, 0, 255, 255});                                   // middle blue
    ui::SpriteRef sprite = ui::SpriteRef::Whole(tex, "frame");
    // One texel of border on every side, which leaves the single blue texel as the middle.
    sprite.border = glm::vec4(1.0f);
    sprite.pixelsPerUnit = 10.0f;  // one texel is ten canvas units
    RectTransform* canvas = Canvas("Canvas");
    ui::Image* img = Quad(canvas, "Frame", 0, 0, 100, 60, {1, 1, 1, 1});
    img->SetSprite(sprite);
    img->SetType(ui::ImageType::Sliced);
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    auto at = [&](int x, int yUp) { return shot.At(x, shot.height() - 1 - yUp); };
    // At ten units per texel the corners are 10 x 10, and the middle stretches over x 10 to 89 and
    // y 10 to 49. The points below take two opposite corners, the lower and left edges, the
    // middle, and a spot right of the frame.
    EXPECT_EQ(at(3, 3), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(96, 56), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(at(50, 3), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(3, 30), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(at(50, 30), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(at(120, 30), (Rgba8{0, 0, 0, 255}));
}

TEST_F(UIRendererTest, ScaledCanvasMapsReferenceUnitsOntoTheScreen) {
    engine::Display::SetDevice(640, 360);
    RectTransform* canvas = MakeCanvas("Canvas", 1.0f);  // 1280 x 720 reference: scale 0.5
    RectTransform* e = RectTransform::Create("Corner", canvas->sceneObject());
    // Anchors and pivot all in the upper right corner: the element hangs from the screen's corner,
    // and a wrong scale would show at its left and lower edges.
    e->SetAnchorMin({1.0f, 1.0f});
    e->SetAnchorMax({1.0f, 1.0f});
    e->SetPivot({1.0f, 1.0f});
    e->SetSizeDelta({200.0f, 100.0f});
    e->sceneObject()->AddComponent<ui::Image>()->SetColor({1, 1, 1, 1});
    RgbaImage shot = ui::UIRenderer::RenderScreen();
    EXPECT_EQ(shot.width(), 640);
    // The row is counted from the top here. The element covers x 540 to 639 and rows 0 to 49, so x
    // 544 is inside, x 534 is left of it and row 55 is below it.
    EXPECT_EQ(shot.At(639 - 95, 5), (Rgba8{255, 255, 255, 255}));  // 100 x 50 pixels, top right
    EXPECT_EQ(shot.At(639 - 105, 5), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(shot.At(639 - 50, 55), (Rgba8{0, 0, 0, 255}));
}

TEST_F(UIRendererTest, UnwritablePathFailsWithAnErrorLine) {
    // The folder does not exist and is not created. The failure comes back as false and also
    // leaves a line in the log.
    EXPECT_FALSE(ui::RenderScreenshot((dir / "missing-folder" / "shot.png").string()));
    EXPECT_TRUE(log().Contains("Screenshot failed"));
}

}  // namespace
