/*
 * Checks how a window's root component fits its children to a notched screen. Window() builds a
 * small UI tree and adds the component; its Start, run by the first stepped frame, finds the
 * children by path, takes the inset from AdaptaterManager and moves them. Display has to be set
 * before that manager is first used, and fields have to be set before the frame that runs Start.
 */
#include "framework/screen/AdaptaterUIRoot.h"

#include <nlohmann/json.hpp>

#include "framework/screen/AdaptaterManager.h"
#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

using engine::Display;
using ui::RectTransform;

namespace {

class AdaptaterUIRootTest : public lktest::EngineTest {
protected:
    // A window with "AroundRoot" (anchored 0.1 to 0.9 by its template) and "Root".
    AdaptaterUIRoot* Window(bool isOffset) {
        auto* window = RectTransform::Create("UIWindow")->sceneObject();
        around = RectTransform::Create("AroundRoot", window);
        around->SetAnchorMin({0.1f, 0.0f});
        around->SetAnchorMax({0.9f, 1.0f});
        root = RectTransform::Create("Root", window);
        // A position other than zero, so a test can tell a root that was moved from one left
        // alone.
        root->SetAnchoredPosition({7.0f, 3.0f});
        auto* a = window->AddComponent<AdaptaterUIRoot>();
        // Setting the field after AddComponent is early enough, as Start waits for the next frame.
        a->isOffset = isOffset;
        return a;
    }
    RectTransform* around = nullptr;
    RectTransform* root = nullptr;
};

TEST_F(AdaptaterUIRootTest, TheAroundRootIsInsetByTheNotchOnBothSidesAndTheRootShiftedByHalf) {
    Display::SetDevice(2400, 1080);
    Display::SetSafeArea(engine::Rect(0, 0, 2310, 1080));
    AdaptaterUIRoot* a = Window(true);
    StepFrames(1);
    // The inset is a share of the screen width: 90 / 2400 = 0.0375 on the left and 1 - 0.0375 =
    // 0.9625 on the right. It replaces the template's 0.1 and 0.9; the vertical anchors keep their
    // values.
    EXPECT_FLOAT_EQ(around->anchorMin().x, 0.0375f);
    EXPECT_FLOAT_EQ(around->anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(around->anchorMax().x, 0.9625f);
    EXPECT_FLOAT_EQ(around->anchorMax().y, 1.0f);
    // Half of the 90 inset is 45. The y value is reset to 0 as well, so the template's 3 is lost.
    EXPECT_EQ(root->anchoredPosition(), glm::vec2(45.0f, 0.0f));
    EXPECT_EQ(a->aroundRoot.get(), around->sceneObject());
    EXPECT_EQ(a->root.get(), root->sceneObject());
}

TEST_F(AdaptaterUIRootTest, WithoutOffsetTheRootStaysWhereItsTemplatePutIt) {
    Display::SetDevice(2400, 1080);
    Display::SetSafeArea(engine::Rect(0, 0, 2310, 1080));
    Window(false);
    StepFrames(1);
    // isOffset governs the root alone; the around root is inset either way.
    EXPECT_FLOAT_EQ(around->anchorMin().x, 0.0375f);
    EXPECT_EQ(root->anchoredPosition(), glm::vec2(7.0f, 3.0f));
}

TEST_F(AdaptaterUIRootTest, AScreenNotMeasuredYetLeavesTheAnchorsAsTheTemplateSetThem) {
    Display::SetSafeArea(engine::Rect(0, 0, 1200, 720));
    AdaptaterManager::Instance();
    AdaptaterUIRoot* a = Window(true);
    // What a window sees when it starts before anyone measured the screen.
    AdaptaterManager::Instance()->screenWidth = 0;
    // Start is called directly, because stepping a frame would let the manager measure again and
    // fill in the width. The anchors need a division by that width and are skipped when it is 0.
    a->Start();
    EXPECT_EQ(around->anchorMin(), glm::vec2(0.1f, 0.0f));
    EXPECT_EQ(around->anchorMax(), glm::vec2(0.9f, 1.0f));
    // The shift needs no division, so it still happens: 1280 - 1200 = 80, and half of that is 40.
    EXPECT_EQ(root->anchoredPosition(), glm::vec2(40.0f, 0.0f));
}

TEST_F(AdaptaterUIRootTest, MissingChildrenAreSkipped) {
    Display::SetDevice(2400, 1080);
    Display::SetSafeArea(engine::Rect(0, 0, 2310, 1080));
    auto* window = RectTransform::Create("UIWindow")->sceneObject();
    auto* a = window->AddComponent<AdaptaterUIRoot>();
    a->isOffset = true;
    StepFrames(1);
    EXPECT_EQ(a->aroundRoot.get(), nullptr);
    EXPECT_EQ(a->root.get(), nullptr);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

TEST_F(AdaptaterUIRootTest, TemplateFieldsNameTheChildren) {
    Display::SetDevice(2400, 1080);
    Display::SetSafeArea(engine::Rect(0, 0, 2310, 1080));
    auto* window = RectTransform::Create("UIWindow")->sceneObject();
    auto* side = RectTransform::Create("Side", window);
    auto* a = window->AddComponent<AdaptaterUIRoot>();
    // The fields are read before the first frame, so Start already looks for "Side". No child is
    // called "Body", and that path is skipped.
    AdaptaterUIRoot::ReadFields(*a, {{"aroundRootPath", "Side"}, {"rootPath", "Body"}, {"isOffset", true},
                                     {"openViewTweenGroupId", 2}, {"closeViewTweenGroupId", 3}, {"isChangeScale", true}});
    EXPECT_EQ(a->closeViewTweenGroupId, 3);
    EXPECT_EQ(a->openViewTweenGroupId, 2);
    EXPECT_TRUE(a->isChangeScale);
    StepFrames(1);
    EXPECT_FLOAT_EQ(side->anchorMin().x, 0.0375f);
}

TEST_F(AdaptaterUIRootTest, DefaultsNameAroundRootAndRootAndCloseWithGroupOne) {
    // No frame is stepped, so these are the values before Start and without a template.
    auto* a = engine::SceneObject::Create("UIWindow")->AddComponent<AdaptaterUIRoot>();
    EXPECT_EQ(a->aroundRootPath, "AroundRoot");
    EXPECT_EQ(a->rootPath, "Root");
    EXPECT_EQ(a->closeViewTweenGroupId, 1);
    EXPECT_EQ(a->openViewTweenGroupId, 0);
    EXPECT_FALSE(a->isOffset);
}

}  // namespace
