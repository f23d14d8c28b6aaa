/*
 * Drives the button by calling its pointer handlers directly, then reads the animator's list of
 * played clips, the click counters and the colour of a child image. Slides and fades show up only
 * when a frame is stepped, so a test moves the shared pointer position or presses first and steps
 * afterwards. The fixture keeps the animator and child of the button made last, and undoes the
 * static state that a test may have changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/ClipAnimator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "ui/widgets/ColorTransitionButton.h"
#include "ui/widgets/QVButton.h"

namespace {

using Strings = std::vector<std::string>;

class QVButtonTest : public lktest::EngineTest {
protected:
    void TearDown() override {
        // The sound event and the pointer position are static and outlive the fixture. Left as
        // they are, a listener bound here would still hold a reference to a local of a finished
        // test.
        Corvo::QVButton::NexaEvent().RemoveAllListeners();
        ui::Pointer::primaryPosition = {0.0f, 0.0f};
        lktest::EngineTest::TearDown();
    }
    // A 100 x 100 button centred on the origin, with an animator and an image child.
    Corvo::QVButton* MakeButton(const std::string& name = "Btn") {
        auto* obj = ui::RectTransform::Create(name)->sceneObject();
        animator = obj->AddComponent<ui::ClipAnimator>();
        child = ui::RectTransform::Create("Icon", obj)->sceneObject()->AddComponent<ui::Image>();
        // The button goes on last, so the animator and the image already exist whatever it looks
        // up when added.
        return obj->AddComponent<Corvo::QVButton>();
    }
    static void Step() { engine::Engine::Step(0.02f); }

    ui::ClipAnimator* animator = nullptr;
    ui::Image* child = nullptr;
};

TEST_F(QVButtonTest, SlidingOffPlaysReleaseAndGivesNoClickAndSlidingBackPressesAgain) {
    auto* b = MakeButton();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });

    b->OnPointerDown({0, {0.0f, 0.0f}});
    Step();
    // The button reaches 50 units to either side of the origin, so x = 200 and x = 300 are off it
    // and (10, 10) is on it.
    ui::Pointer::primaryPosition = {200.0f, 0.0f};
    Step();
    ui::Pointer::primaryPosition = {10.0f, 10.0f};
    Step();
    ui::Pointer::primaryPosition = {300.0f, 0.0f};
    Step();
    b->OnPointerUp({0, {300.0f, 0.0f}});  // the dispatch sends no click for a release outside

    // In order: press, slide off, slide back, slide off again, release. The release outside plays
    // its clip too, although the button had already let go.
    EXPECT_EQ(animator->played(), (Strings{"Pressed", "ui_ani_btn_onclick", "Pressed", "ui_ani_btn_onclick",
                                           "ui_ani_btn_onclick"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b->isPointerUp);
    EXPECT_FALSE(b->isPointerDown);
}

TEST_F(QVButtonTest, TapRaisesClickListenersInOrderAndPlaysClick) {
    auto* b = MakeButton();
    std::vector<int> order;
    b->onClick.AddListener([&] { order.push_back(1); });
    b->onClick.AddListener([&] { order.push_back(2); });
    b->OnPointerDown({});
    b->OnPointerUp({});
    b->OnPointerClick({});
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(animator->played(), (Strings{"Pressed", "ui_ani_btn_onclick", "ui_ani_btn_onclick"}));
}

TEST_F(QVButtonTest, ClickOfAnotherPointerIsIgnored) {
    auto* b = MakeButton();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->OnPointerClick({1, {}});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(animator->played().empty());
}

TEST_F(QVButtonTest, NotInteractableButtonGivesNoClick) {
    auto* b = MakeButton();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->SetInteractable(false);
    b->OnPointerClick({});
    EXPECT_EQ(clicks, 0);
}

TEST_F(QVButtonTest, PressesOfTwoButtonsRaiseTheSoundEventWithTheirOwnIds) {
    std::vector<int> ids;
    Corvo::QVButton::BindOnClick([&](int id) { ids.push_back(id); });
    auto* first = MakeButton("A");
    auto* second = MakeButton("B");
    second->m_AudioID = 2002;
    auto* silent = MakeButton("C");
    silent->m_isPlayAudio = false;
    // The id is raised by the press alone, no click being sent. The first button keeps its default
    // 1001 and the silent one adds nothing.
    first->OnPointerDown({});
    second->OnPointerDown({});
    silent->OnPointerDown({});
    EXPECT_EQ(ids, (std::vector<int>{1001, 2002}));
}

TEST_F(QVButtonTest, PressTintsChildrenOverTheFadeOnUnscaledTime) {
    auto* b = MakeButton();
    ui::ColorBlock block;
    block.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    block.fadeDuration = 0.1f;
    b->SetColors(block);
    b->OnPointerDown({});
    EXPECT_FLOAT_EQ(child->color().r, 1.0f);
    engine::Time::timeScale = 0.0f;
    // Ten steps of 0.02 s make 0.2 s, twice the fade of 0.1 s. With the time scale at zero, a fade
    // on scaled time would stay at 1.0.
    for (int i = 0; i < 10; ++i) Step();
    engine::Time::timeScale = 1.0f;
    EXPECT_FLOAT_EQ(child->color().r, 0.5f);
}

TEST_F(QVButtonTest, TransitionThatIsNotATintChangesNoChildColours) {
    auto* b = MakeButton();
    b->SetTransition(ui::Transition::SpriteSwap);
    b->OnPointerDown({});
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(child->color(), ui::Colors::white);
}

TEST_F(QVButtonTest, CulledGraphicsAndBlockedTextsStayOutOfTheTint) {
    auto* obj = ui::RectTransform::Create("Btn")->sceneObject();
    auto* kept = ui::RectTransform::Create("Icon", obj)->sceneObject()->AddComponent<ui::Image>();
    auto* culled = ui::RectTransform::Create("Cull", obj)->sceneObject()->AddComponent<ui::Image>();
    auto* label = ui::RectTransform::Create("Label", obj)->sceneObject()->AddComponent<ui::Text>();
    // The object stays inactive until both filters are set, so that activation finds them in
    // place.
    obj->SetActive(false);
    auto* b = obj->AddComponent<Corvo::ColorTransitionButton>();
    b->BlockText = true;
    b->_CullGraphics = {culled};
    obj->SetActive(true);
    ASSERT_EQ(b->tint().graphics.size(), 1u);
    EXPECT_EQ(b->tint().graphics[0].get(), kept);
    (void)label;
}

}  // namespace
