#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/PointerFixture.h"
#include "ui/guide/UIGuideMask.h"

namespace {

// The game below: one big button; over it the mask, covering the screen. The canvas's own
// units have their origin at the screen's centre (640, 360).
class UIGuideMaskTest : public lktest::WithPointer<lktest::WithBindings<lktest::EngineTest>> {
protected:
    void SetUp() override {
        WithPointer::SetUp();
        game = Box("Game", {640, 360}, {1280, 720})->sceneObject()->AddComponent<ui::Button>();
        game->onClick.AddListener([this] { ++gamePresses; });
        auto* rt = ui::RectTransform::Create("GuideMask", canvas->sceneObject());
        rt->Stretch();
        ui::Canvas::ForceUpdateCanvases();
        mask = rt->sceneObject()->AddComponent<UIGuideMask>();
        env->SetGlobal("mask", mask);
        Run("steps = {}\n"
            "mask.onClick:AddListener(function(e) steps[#steps + 1] = 'next ' .. tostring(e) end)\n"
            "mask.onClickRect:AddListener(function(e) steps[#steps + 1] = 'rect ' .. tostring(e) end)\n"
            "function take() local s = table.concat(steps, ','); steps = {}; return s end");
        Frame();
    }
    std::string Steps() { return Eval<std::string>("return take()"); }
    // The screen point of a point in the canvas's units.
    static glm::vec2 Screen(float x, float y) { return {640 + x, 360 + y}; }
    float Radius() { return mask->material().GetFloat("_Radius"); }

    ui::Button* game = nullptr;
    int gamePresses = 0;
    UIGuideMask* mask = nullptr;
};

TEST_F(UIGuideMaskTest, TheRectangleLetsPointersThroughOnlyInsideItsHalfOpenArea) {
    Run("mask:OpenRaycastByRect({x = 100, y = 50, width = 200, height = 80})");
    struct Case {
        float x, y;
        bool through;
    } cases[] = {{0, 10, true}, {199.5f, 89.5f, true}, {100, 50, true}, {-0.5f, 50, false},
                 {200, 50, false}, {100, 90, false}, {100, 9.5f, false}};
    for (const Case& c : cases) {
        int before = gamePresses;
        Tap(Screen(c.x, c.y));
        EXPECT_EQ(gamePresses - before, c.through ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(Eval<bool>("return mask:Raycast({x = " + std::to_string(640 + c.x) + ", y = " +
                             std::to_string(360 + c.y) + "})"),
                  !c.through);
    }
}

TEST_F(UIGuideMaskTest, APressAndReleaseInsideRaisesTheNextStepOneFrameLaterWithNoRecord) {
    Run("mask:OpenRaycastByRect({x = 0, y = 0, width = 100, height = 100})");
    input->Down(0, Screen(10, 10));
    Frame();
    input->Move(0, Screen(300, 10));
    Frame();
    input->Up(0);
    Frame(2);
    EXPECT_EQ(Steps(), "");  // released outside
    input->Down(0, Screen(10, 10));
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(Steps(), "");
    Frame();
    EXPECT_EQ(Steps(), "next nil");
}

TEST_F(UIGuideMaskTest, TheClickRectangleRaisesItsOwnEventButOpensNoWayThrough) {
    Run("mask:CloseRaycast()\nmask:OpenClickByRect({x = -200, y = 0, width = 100, height = 100})");
    Tap(Screen(-200, 0));
    Frame();
    EXPECT_EQ(Steps(), "rect nil");
    EXPECT_EQ(gamePresses, 0);
}

TEST_F(UIGuideMaskTest, TheHighlightRadiusComesFromTheElementOrTheRectangle) {
    auto* elem = ui::RectTransform::Create("Hint", canvas->sceneObject());
    elem->SetSizeDelta({100, 60});
    elem->SetAnchoredPosition({30, 40});
    env->SetGlobal("hint", elem->sceneObject());
    Run("mask:OpenHighAreaBySceneObject(hint)");
    EXPECT_EQ(Radius(), 70.0f);
    EXPECT_EQ(mask->center(), glm::vec4(30, 40, 0, 0));
    EXPECT_FALSE(mask->raycastTarget());
    Run("mask:OpenHighAreaByRect({x = 5, y = 6, width = 100, height = 60})");
    EXPECT_EQ(Radius(), 100.0f);
    EXPECT_EQ(mask->material().GetVector("_Center"), glm::vec4(5, 6, 0, 0));
    Run("mask:CloseHighArea()");
    EXPECT_EQ(Radius(), 2000.0f);
}

TEST_F(UIGuideMaskTest, AMovingHighlightIsFollowedAndTheHoleStaysTheOnlyWayThrough) {
    auto* elem = ui::RectTransform::Create("Hint", canvas->sceneObject());
    elem->SetSizeDelta({100, 60});
    env->SetGlobal("hint", elem->sceneObject());
    Run("mask:OpenHighAreaBySceneObject(hint)\n"
        "mask:OpenRaycastByRect({x = 0, y = 0, width = 100, height = 60})");
    elem->SetAnchoredPosition({0.2f, 0});
    Frame();
    EXPECT_NEAR(mask->center().x, 0.2f, 1e-4f);  // followed, through screen pixels
    EXPECT_TRUE(mask->raycastTarget());
    Tap(Screen(300, 200));
    EXPECT_EQ(gamePresses, 0);  // still caught outside the hole
    Tap(Screen(10, 10));
    EXPECT_EQ(gamePresses, 1);
}

TEST_F(UIGuideMaskTest, ATargetElementLetsItsOwnPressThroughAndIsCapturedAgainWhenMoved) {
    auto* t = Box("Target", Screen(-300, -100), {80, 80});
    auto* button = t->sceneObject()->AddComponent<ui::Button>();
    int targetPresses = 0;
    button->onClick.AddListener([&] { ++targetPresses; });
    mask->sceneObject()->SetSiblingIndex(static_cast<int>(canvas->sceneObject()->childCount()) - 1);
    env->SetGlobal("target", t->sceneObject());
    Run("mask:OpenRaycastBySceneObject(target)");
    Tap(Screen(-300, -100));
    EXPECT_EQ(targetPresses, 1);
    Tap(Screen(0, 0));
    EXPECT_EQ(gamePresses, 0);
    Frame();
    EXPECT_EQ(Steps(), "");  // the mask itself raises nothing for a target
    mask->UnRegisterCallback();
    t->rectTransform()->SetAnchoredPosition(t->rectTransform()->anchoredPosition() + glm::vec2(0.05f, 0));
    Frame();
    EXPECT_FALSE(mask->hadRegisterCallback());
    t->rectTransform()->SetAnchoredPosition(t->rectTransform()->anchoredPosition() + glm::vec2(0.2f, 0));
    Frame();
    EXPECT_TRUE(mask->hadRegisterCallback());
}

TEST_F(UIGuideMaskTest, NoObjectIsAnErrorThatChangesNothing) {
    Run("mask:OpenRaycastByRect({x = 0, y = 0, width = 10, height = 10})\nmask:OpenRaycastBySceneObject(nil)");
    EXPECT_EQ(log().CountExact("引导了一个空物体"), 1);
    EXPECT_EQ(mask->targetRect(), engine::Rect(-5, -5, 10, 10));
}

TEST_F(UIGuideMaskTest, AnInactiveMaskRaisesNothing) {
    Run("mask:OpenRaycastByRect({x = 0, y = 0, width = 100, height = 100})");
    input->Down(0, Screen(0, 0));
    Frame();
    mask->SetEnabled(false);
    input->Up(0);
    Frame(3);
    EXPECT_EQ(Steps(), "");
}

}  // namespace
