/*
 * Checks small widget helpers by calling their handlers directly and stepping the engine by hand.
 * ButtonEx is judged by the clips it plays, ButtonScale by the object's scale over time,
 * ToggleExtend by which objects are active, and AnimationForceUpdate by how often an animator is
 * evaluated. Several tests step once before acting, because the components do their start-up work
 * in the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ClipAnimator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/AnimationForceUpdate.h"
#include "ui/widgets/ButtonEx.h"
#include "ui/widgets/ButtonScale.h"
#include "ui/widgets/ToggleExtend.h"

namespace {

using Strings = std::vector<std::string>;

class WidgetsTest : public lktest::EngineTest {
protected:
    static void Step(float dt = 0.02f) { engine::Engine::Step(dt); }
};

TEST_F(WidgetsTest, ButtonExExitWhilePressedPlaysReleaseOnceAndTheReleaseNothing) {
    auto* obj = ui::RectTransform::Create("Btn")->sceneObject();
    auto* anim = obj->AddComponent<ui::ClipAnimator>();
    auto* b = obj->AddComponent<Corvo::ButtonEx>();
    b->OnPointerDown({});
    b->OnPointerExit({});
    b->OnPointerUp({});
    // The whole list is compared, so a second release clip from OnPointerUp would fail here.
    // Leaving the button has already ended the press.
    EXPECT_EQ(anim->played(), (Strings{"Pressed", "ui_ani_btn_onclick"}));
    EXPECT_TRUE(b->m_isExit);
    EXPECT_FALSE(b->m_pressed);
}

TEST_F(WidgetsTest, ButtonScaleGrowsHoldsWhilePressedAndShrinksBack) {
    auto* obj = engine::SceneObject::Create("Btn");
    auto* s = obj->AddComponent<GameMain::ButtonScale>();
    Step();
    s->OnPress(true);
    // Five steps of 0.02 s make 0.1 s, by which the scale has reached 1.1. The ten further steps
    // show that it stays there while the button is held.
    for (int i = 0; i < 5; ++i) Step(0.02f);
    EXPECT_NEAR(obj->transform().localScale().x, 1.1f, 1e-4f);
    for (int i = 0; i < 10; ++i) Step(0.02f);
    EXPECT_NEAR(obj->transform().localScale().x, 1.1f, 1e-4f);
    s->OnPress(false);
    for (int i = 0; i < 6; ++i) Step(0.02f);
    EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 1e-4f);
    // A time of -1 marks the idle state, with no growing or shrinking under way.
    EXPECT_EQ(s->time(), -1.0f);
}

TEST_F(WidgetsTest, ButtonScaleShortTapGrowsFullyBeforeShrinking) {
    auto* obj = engine::SceneObject::Create("Btn");
    auto* s = obj->AddComponent<GameMain::ButtonScale>();
    Step();
    s->OnPointerDown({});
    // Press and release come with no frame between them. The release has to wait for the growth to
    // finish, or the peak would stay below 1.1 and a quick tap would hardly show.
    s->OnPointerUp({});
    float peak = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Step(0.02f);
        peak = std::max(peak, obj->transform().localScale().x);
    }
    EXPECT_NEAR(peak, 1.1f, 1e-4f);
    EXPECT_NEAR(obj->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(WidgetsTest, ButtonScaleWithZeroDurationUsesATenthOfASecond) {
    auto* obj = engine::SceneObject::Create("Btn");
    auto* s = obj->AddComponent<GameMain::ButtonScale>();
    GameMain::ButtonScale::ReadFields(*s, nlohmann::json{{"duration", 0.0}});
    // The zero from the template is replaced during this first step. With 0.1 s in its place, a
    // step of 0.05 s gives half of the growth, 1.05.
    Step();
    EXPECT_FLOAT_EQ(s->duration, 0.1f);
    s->OnPress(true);
    Step(0.05f);
    EXPECT_NEAR(obj->transform().localScale().x, 1.05f, 1e-4f);
}

TEST_F(WidgetsTest, ButtonScaleOnPressBeforeStartIsIgnoredAndDisableRestoresTheScale) {
    auto* obj = engine::SceneObject::Create("Btn");
    auto* s = obj->AddComponent<GameMain::ButtonScale>();
    // No frame has run yet, so the component has not started and the press leaves the time at -1.
    s->OnPress(true);
    EXPECT_EQ(s->time(), -1.0f);
    Step();
    s->OnPress(true);
    Step(0.05f);
    // The button is halfway through growing here; without the reset it would stay enlarged while
    // disabled.
    s->SetEnabled(false);
    EXPECT_EQ(obj->transform().localScale(), glm::vec3(1.0f));
}

TEST_F(WidgetsTest, ToggleExtendShowsObjectsByTheToggleAndStopsWhenDestroyed) {
    auto* obj = engine::SceneObject::Create("Toggle");
    auto* toggle = obj->AddComponent<ui::Toggle>();
    auto* on = engine::SceneObject::Create("On");
    auto* off = engine::SceneObject::Create("Off");
    auto* ext = obj->AddComponent<Corvo::ToggleExtend>();
    ext->CheckedArray = {on};
    ext->UnCheckArray = {off};
    // The first frame applies the toggle's initial off state to both arrays. Later changes follow
    // SetIsOn at once, without a step.
    Step();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    engine::SceneObject::Destroy(ext);
    // Destruction takes effect with this step. Afterwards the toggle's change must no longer reach
    // the component, so the checked object keeps its last state.
    Step();
    toggle->SetIsOn(false);
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(WidgetsTest, AnimationForceUpdateEvaluatesEachAnimatorOnce) {
    auto* a = engine::SceneObject::Create("A")->AddComponent<ui::ClipAnimator>();
    auto* f = engine::SceneObject::Create("F")->AddComponent<Common::UIExtens::AnimationForceUpdate>();
    f->animator = {a};
    Step();
    // The second step would raise the count to 2 if the update were repeated on every frame.
    Step();
    EXPECT_EQ(a->evaluations(), 1);
}

}  // namespace
