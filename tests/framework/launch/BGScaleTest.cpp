/*
 * Puts the background scaler on a rectangle set up like the launch background and checks the size
 * and position it gives it on different screens. The device size is set first, the screen adapter
 * then decides between matching width and height, and one frame lets the scaler do its work.
 */
#include "framework/launch/BGScale.h"

#include "framework/screen/AdaptaterManager.h"
#include "platform/display/Display.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

using engine::Display;
using ui::RectTransform;

namespace {

class BGScaleTest : public lktest::EngineTest {
protected:
    // The launch background as its template sets it: 1440 wide, stretched over the height.
    RectTransform* Background() {
        // The horizontal anchors coincide, so sizeDelta.x is the width itself. The vertical ones
        // span the parent, so sizeDelta.y is only the difference to its height, and 0 means
        // exactly as tall.
        RectTransform* bg = RectTransform::Create("BgRoot");
        bg->SetAnchorMin({0.5f, 0.0f});
        bg->SetAnchorMax({0.5f, 1.0f});
        bg->SetSizeDelta({1440.0f, 0.0f});
        bg->sceneObject()->AddComponent<BGScale>();
        return bg;
    }
};

// The size is the expected sizeDelta, so a y of 80 means 80 units taller than the parent.
struct FitCase {
    int width, height;
    float match;  // what the screen adapter decides for this screen
    glm::vec2 size;
    bool moved;
};

TEST_F(BGScaleTest, TheBackgroundFollowsTheScreensAspect) {
    const FitCase cases[] = {
        {2520, 1080, 1.0f, {2520.0f, 140.0f}, true},  // 21:9: full width, proportional bleed
        {2400, 1080, 1.0f, {1600.0f, 80.0f}, true},   // 20:9, between 2 and 2.24
        {2200, 1080, 1.0f, {1600.0f, 80.0f}, true},
        {1920, 1080, 1.0f, {1440.0f, 0.0f}, false},   // 16:9 matched by height: unchanged
        {2304, 1440, 0.0f, {1600.0f, 0.0f}, false},   // 16:10 matched by width
        {2048, 1536, 0.0f, {1920.0f, 0.0f}, false},   // 4:3 matched by width
        {1440, 1080, 1.0f, {1440.0f, 0.0f}, false},   // 4:3 matched by height: unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Drops the adapter and the scene of the previous row, so that the adapter is created
        // again for the new device size. SetDevice must therefore come before the first Instance
        // call.
        engine::Engine::Reset();
        Display::SetDevice(c.width, c.height);
        // A precondition: if the adapter decided otherwise, the expected sizes would not apply to
        // this row.
        ASSERT_EQ(AdaptaterManager::Instance()->matchWidthOrHeight, c.match);
        RectTransform* bg = Background();
        StepFrames(1);
        EXPECT_NEAR(bg->sizeDelta().x, c.size.x, 1e-3f);
        EXPECT_NEAR(bg->sizeDelta().y, c.size.y, 1e-3f);
        // Only the wide screens shift the background; the others must leave x at exactly zero.
        EXPECT_EQ(bg->anchoredPosition().x != 0.0f, c.moved);
        if (c.moved) {
            // The shift is tiny, so the tolerance has to be far smaller still, or zero would pass
            // as well.
            EXPECT_NEAR(bg->anchoredPosition().x, -9.5367E-05f, 1e-9f);
        }
    }
}

TEST_F(BGScaleTest, WithoutARectangleNothingHappens) {
    Display::SetDevice(2520, 1080);
    // A plain scene object has no RectTransform, so the scaler finds nothing to fit and must leave
    // the object in place without an exception.
    auto* obj = engine::SceneObject::Create("Plain");
    obj->AddComponent<BGScale>();
    StepFrames(1);
    EXPECT_EQ(obj->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

}  // namespace
