/*
 * Checks how UI rectangles get their size and place. The root canvas takes the screen divided by a
 * scale factor, children are placed inside their parent's rectangle by anchors, pivot, offsets and
 * size, and the world corners come out in screen pixels again. So the tests compare rect() in
 * canvas units and GetWorldCorners() in pixels, which differ by the scale. The corners run from
 * lower left through upper left and upper right to lower right.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Display;
using ui::RectTransform;

namespace {

class RectTransformTest : public lktest::UiTest {};

// Compares x and y; z is left out, as the layout tested here is flat.
void ExpectVec(const glm::vec3& v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-3f);
    EXPECT_NEAR(v.y, y, 1e-3f);
}

// One screen with the result expected for it. A match of 0 scales by width, 1 by height, and
// values between blend the two; canvasW and canvasH are in canvas units, not pixels.
struct ScalerCase {
    int screenW, screenH;
    float match;
    float scale, canvasW, canvasH;
};

// The fixture already has a gtest base through UiTest, so the parameter is added through the
// interface class and not through TestWithParam, which would bring in a second Test base.
class CanvasSizeTest : public lktest::UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasSizeTest, RootCanvasIsScreenDividedByScale) {
    const ScalerCase& c = GetParam();
    Display::SetDevice(c.screenW, c.screenH);
    RectTransform* canvas = MakeCanvas("Canvas", c.match);
    // The scale is the screen size over a reference of 1280 x 720, as the cases show: 2400 / 1280
    // = 1.875 by width and 1080 / 720 = 1.5 by height.
    EXPECT_NEAR(canvas->sceneObject()->GetComponent<ui::Canvas>()->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->rect().width, c.canvasW, 1e-2f);
    EXPECT_NEAR(canvas->rect().height, c.canvasH, 1e-2f);
    // Whatever the scale, the canvas covers the screen exactly.
    auto corners = canvas->GetWorldCorners();
    ExpectVec(corners[0], 0, 0);
    ExpectVec(corners[2], float(c.screenW), float(c.screenH));
}

// In each case the canvas size is the screen divided by the scale, for example 1080 / 1.875 = 576.
// The blended case is rounded to five decimals, which the tolerances in the test allow for.
INSTANTIATE_TEST_SUITE_P(MatchWidthOrHeight, CanvasSizeTest,
                         ::testing::Values(
                             // 2400 x 1080 by width: 1.875, so the canvas is 1280 wide.
                             ScalerCase{2400, 1080, 0.0f, 1.875f, 1280.0f, 576.0f},
                             // ... by height: 1.5, so the canvas is 720 tall and 1600 wide.
                             ScalerCase{2400, 1080, 1.0f, 1.5f, 1600.0f, 720.0f},
                             // 2048 x 1536 (4:3) by width: 1.6; by height: 2.1333.
                             ScalerCase{2048, 1536, 0.0f, 1.6f, 1280.0f, 960.0f},
                             ScalerCase{2048, 1536, 1.0f, 2.13333f, 960.0f, 720.0f},
                             // Halfway blends the logarithms: sqrt(1.875 * 1.5).
                             ScalerCase{2400, 1080, 0.5f, 1.67705f, 1431.08f, 643.99f}));

TEST_F(RectTransformTest, AnchoredElementKeepsItsSizeAndSitsAtItsAnchor) {
    Display::SetDevice(2400, 1080);
    RectTransform* canvas = MakeCanvas("Canvas", 1.0f);  // scale 1.5, 1600 x 720 units
    RectTransform* box = MakeElement("Box", canvas);
    box->SetAnchorMin({1.0f, 0.0f});
    box->SetAnchorMax({1.0f, 0.0f});
    // The pivot is the box's own lower-right corner, so the anchored position below moves that
    // corner.
    box->SetPivot({1.0f, 0.0f});
    box->SetSizeDelta({200.0f, 100.0f});
    box->SetAnchoredPosition({-10.0f, 20.0f});
    auto c = box->GetWorldCorners();
    // Lower-right corner anchored to the canvas's lower-right, 10 units in and 20 up, in pixels.
    ExpectVec(c[3], 2400.0f - 15.0f, 30.0f);
    // Upper left is the whole size away from the pivot: 200 * 1.5 = 300 pixels to the left and 100
    // * 1.5 = 150 up.
    ExpectVec(c[1], 2400.0f - 15.0f - 300.0f, 30.0f + 150.0f);
    EXPECT_FLOAT_EQ(box->rect().width, 200.0f);
    // rect() is measured from the pivot. With the pivot on the right edge, the box runs from -200
    // to 0.
    EXPECT_FLOAT_EQ(box->rect().x, -200.0f);
}

TEST_F(RectTransformTest, StretchedElementFollowsTheScreenWithItsOffsets) {
    Display::SetDevice(1280, 720);
    RectTransform* canvas = MakeCanvas("Canvas", 0.0f);
    RectTransform* panel = MakeElement("Panel", canvas);
    panel->SetAnchorMin({0.0f, 0.0f});
    panel->SetAnchorMax({1.0f, 1.0f});
    // With anchors on opposite corners the offsets act as margins: 10 left, 20 below, and, being
    // negative, 30 right and 40 above. The width is therefore 1280 - 10 - 30 = 1240.
    panel->SetOffsetMin({10.0f, 20.0f});
    panel->SetOffsetMax({-30.0f, -40.0f});
    EXPECT_FLOAT_EQ(panel->rect().width, 1280.0f - 40.0f);
    EXPECT_FLOAT_EQ(panel->rect().height, 720.0f - 60.0f);
    ExpectVec(panel->GetWorldCorners()[0], 10.0f, 20.0f);

    // A wider screen by width-matching keeps 1280 units across and grows the height.
    Display::SetDevice(2560, 1080);  // scale 2, canvas 1280 x 540
    EXPECT_FLOAT_EQ(panel->rect().width, 1240.0f);
    EXPECT_FLOAT_EQ(panel->rect().height, 540.0f - 60.0f);
    auto c = panel->GetWorldCorners();
    // The margins are kept in canvas units, so at scale 2 the corner (10, 20) lies at pixel (20,
    // 40).
    ExpectVec(c[0], 20.0f, 40.0f);
    ExpectVec(c[2], 2560.0f - 60.0f, 1080.0f - 80.0f);
    // A new screen size changes the rectangle but must leave the stored offsets untouched.
    EXPECT_EQ(panel->offsetMin(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(panel->offsetMax(), glm::vec2(-30.0f, -40.0f));
}

TEST_F(RectTransformTest, PivotMovesTheRectangleAroundTheAnchoredPoint) {
    RectTransform* canvas = MakeCanvas("Canvas", 0.0f);  // 1280 x 720 at scale 1
    RectTransform* a = MakeElement("A", canvas);
    a->SetSizeDelta({100.0f, 50.0f});
    // A new element has its anchors and pivot at the centre, so it starts around the middle of the
    // screen, (640, 360).
    ExpectVec(a->GetWorldCorners()[0], 640.0f - 50.0f, 360.0f - 25.0f);
    // The anchored point stays in place and the rectangle moves: with the pivot at its upper left,
    // the box now hangs right and down from the centre.
    a->SetPivot({0.0f, 1.0f});
    auto c = a->GetWorldCorners();
    ExpectVec(c[1], 640.0f, 360.0f);   // upper-left at the centre
    ExpectVec(c[3], 740.0f, 310.0f);
}

TEST_F(RectTransformTest, NestedElementsUseTheirParentsRectangleAndScale) {
    RectTransform* canvas = MakeCanvas("Canvas", 0.0f);
    RectTransform* parent = MakeElement("Parent", canvas);
    parent->SetSizeDelta({400.0f, 200.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform* child = MakeElement("Child", parent);
    child->SetAnchorMin({0.0f, 0.0f});
    child->SetAnchorMax({0.5f, 1.0f});
    child->SetSizeDelta({0.0f, 0.0f});
    // Half of the parent's 400 units and its full height of 200. The parent's scale of 2 does not
    // enter rect(); it shows in the world corners.
    EXPECT_FLOAT_EQ(child->rect().width, 200.0f);
    EXPECT_FLOAT_EQ(child->rect().height, 200.0f);
    auto c = child->GetWorldCorners();
    ExpectVec(c[0], 640.0f - 400.0f, 360.0f - 200.0f);
    // The scaled parent covers x from 240 to 1040. The child's 200 units are 400 pixels there, so
    // its right edge is 240 + 400 = 640.
    ExpectVec(c[2], 640.0f, 360.0f + 200.0f);
}

TEST_F(RectTransformTest, MovingTheTransformItselfChangesTheAnchoredPosition) {
    RectTransform* canvas = MakeCanvas("Canvas", 0.0f);
    RectTransform* a = MakeElement("A", canvas);
    a->SetAnchoredPosition({5.0f, 5.0f});
    // The anchors are at the parent's centre, so local position and anchored position have the
    // same numbers, and z passes through unchanged.
    a->transform().SetLocalPosition({25.0f, -5.0f, 3.0f});
    EXPECT_EQ(a->anchoredPosition(), glm::vec2(25.0f, -5.0f));
    EXPECT_EQ(a->anchoredPosition3D(), glm::vec3(25.0f, -5.0f, 3.0f));
    // A layout pass must keep the moved position; one that still worked from the old (5, 5) would
    // pull the element back.
    a->UpdateLayout();
    EXPECT_EQ(a->anchoredPosition(), glm::vec2(25.0f, -5.0f));
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(25.0f, -5.0f, 3.0f));
}

TEST_F(RectTransformTest, LayerUnderAPlainRootStretchesACopyToFillIt) {
    // The launch layout: a plain "UIRoot" holding layer canvases; a window is parented under a
    // layer, stretched to it and given its own canvas that overrides the sorting.
    Display::SetDevice(2400, 1080);
    auto* root = engine::SceneObject::Create("UIRoot");
    RectTransform* layer = MakeCanvas("TopTopLayer", 0.0f, root);
    auto* scaler = layer->sceneObject()->GetComponent<ui::CanvasScaler>();
    // The canvas was made to match by width; switching to height gives a scale of 1.5 and a layer
    // of 1600 x 720 units.
    scaler->SetMatchWidthOrHeight(1.0f);
    ASSERT_EQ(engine::SceneObject::Find("UIRoot/TopTopLayer"), layer->sceneObject());

    RectTransform* window = RectTransform::Create("UILaunch");
    // Parenting comes first, so that the anchors and offsets set next are worked out against the
    // layer's rectangle.
    window->sceneObject()->SetParent(layer->sceneObject());
    window->SetAnchorMin({0.0f, 0.0f});
    window->SetAnchorMax({1.0f, 1.0f});
    window->SetOffsetMin({0.0f, 0.0f});
    window->SetOffsetMax({0.0f, 0.0f});
    window->transform().SetLocalScale(glm::vec3(1.0f));
    // With a centred pivot and full stretch, position zero agrees with the zero offsets, so this
    // does not shift the window.
    window->transform().SetLocalPosition(glm::vec3(0.0f));
    auto* own = window->sceneObject()->AddComponent<ui::Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingLayerName("UI");
    own->SetSortingOrder(8001);

    // Overriding the sorting does not make the canvas a root. The window still gets its rectangle
    // from its anchors in the layer, and the layer's scale applies once, as the corners at the end
    // confirm.
    EXPECT_FALSE(own->isRootCanvas());
    EXPECT_EQ(own->rootCanvas(), layer->sceneObject()->GetComponent<ui::Canvas>());
    EXPECT_FLOAT_EQ(window->rect().width, 1600.0f);
    EXPECT_FLOAT_EQ(window->rect().height, 720.0f);
    auto c = window->GetWorldCorners();
    ExpectVec(c[0], 0.0f, 0.0f);
    ExpectVec(c[2], 2400.0f, 1080.0f);
}

TEST_F(RectTransformTest, ElementUnderAPlainObjectHasAParentOfNoSize) {
    auto* plain = engine::SceneObject::Create("Plain");
    RectTransform* a = RectTransform::Create("A", plain);
    a->SetAnchorMin({0.0f, 0.0f});
    a->SetAnchorMax({1.0f, 1.0f});
    a->SetSizeDelta({10.0f, 20.0f});
    a->SetAnchoredPosition({3.0f, 4.0f});
    // Stretching over a parent without a rectangle adds nothing, so the size is the size delta
    // alone, and the anchored position becomes the local position directly.
    EXPECT_FLOAT_EQ(a->rect().width, 10.0f);
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(3.0f, 4.0f, 0.0f));
}

}  // namespace
