// The scripts' null-safe widget setters.
#include "framework/utility/NexaUtil.h"

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/RgbaImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using GameEx::NexaUtil;

class NexaUtilTest : public lktest::EngineTest {};

TEST_F(NexaUtilTest, TextIsAssignedAndMissingTargetsAreIgnored) {
    auto* text = ui::RectTransform::Create("Label")->sceneObject()->AddComponent<ui::Text>();
    NexaUtil::SetTextContext(text, "Gold 10");
    EXPECT_EQ(text->text(), "Gold 10");
    // None of the three calls has a target, so the test passes when they return without touching
    // it.
    NexaUtil::SetTextContext(nullptr, "ignored");
    NexaUtil::SetImageSprite(nullptr, ui::SpriteRef{}, true);
    NexaUtil::BindButtonClick(nullptr, [] {});
}

TEST_F(NexaUtilTest, EmptySpriteChangesNothingAndNativeSizeFollowsTheSprite) {
    auto* rt = ui::RectTransform::Create("Icon");
    auto* image = rt->sceneObject()->AddComponent<ui::Image>();
    rt->SetSizeDelta({5.0f, 5.0f});
    // The native-size flag is set, yet the size stays 5 by 5: an empty sprite ends the call before
    // any resizing.
    NexaUtil::SetImageSprite(image, ui::SpriteRef{}, true);
    EXPECT_FALSE(image->sprite());
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(5.0f, 5.0f));

    // The sprite spans the whole 32 by 16 image, so native size turns the 5 by 5 rectangle into 32
    // by 16.
    auto pixels = std::make_shared<render::RgbaImage>(32, 16);
    NexaUtil::SetImageSprite(image, ui::SpriteRef::Whole(pixels, "icon"), true);
    EXPECT_EQ(image->sprite().name, "icon");
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(32.0f, 16.0f));
}

TEST_F(NexaUtilTest, ClickCallbackIsAddedToTheButtonOnce) {
    auto* button = ui::RectTransform::Create("Ok")->sceneObject()->AddComponent<ui::Button>();
    int clicks = 0;
    // The lambda refers to the local counter, which is fine because the button is clicked before
    // this test ends.
    NexaUtil::BindButtonClick(button, [&] { ++clicks; });
    // An empty callback must not be registered; otherwise the count would be 2 and Invoke would
    // call an empty function.
    NexaUtil::BindButtonClick(button, nullptr);
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
