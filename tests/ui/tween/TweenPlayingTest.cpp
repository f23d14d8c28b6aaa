/*
 * Plays the tween groups of a small dialog through TweenPlaying and checks values, completion
 * callbacks and timing. The fixture puts two tweens of different length in group 0 and a longer
 * one in group 1, so a test can tell group completion from member completion and see that groups
 * stay apart. Steps of 0.125 s are exact in binary, so the summed time lands exactly on the 0.25 s
 * and 0.5 s ends.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/tween/TweenAlpha.h"
#include "ui/tween/TweenPlaying.h"
#include "ui/tween/TweenPosition.h"
#include "ui/tween/TweenScale.h"
#include "tests/platform/ui/UiFixture.h"

using UITweens::TweenAlpha;
using UITweens::TweenPlaying;
using UITweens::TweenScale;

namespace {

class TweenPlayingTest : public lktest::UiTest {
protected:
    // A dialog whose group 0 fades its background in over 0.25 s and pops its root in 0.5 s.
    void SetUp() override {
        UiTest::SetUp();
        dialog = ui::RectTransform::Create("Dialog")->sceneObject();
        player = dialog->AddComponent<TweenPlaying>();
        auto* bg = ui::RectTransform::Create("Bg", dialog)->sceneObject();
        image = bg->AddComponent<ui::Image>();
        fade = bg->AddComponent<TweenAlpha>();
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->duration = 0.25f;
        root = ui::RectTransform::Create("Root", dialog)->sceneObject();
        pop = root->AddComponent<TweenScale>();
        pop->from = glm::vec3(0.0f);
        pop->to = glm::vec3(1.0f);
        pop->duration = 0.5f;
        // This second scale tween shares the object with the first but belongs to group 1. If it
        // were played with group 0, completion would come at 2 s and not at 0.5 s.
        auto* other = root->AddComponent<TweenScale>();
        other->tweenGroup = 1;
        other->duration = 2.0f;
    }
    engine::SceneObject* dialog = nullptr;
    engine::SceneObject* root = nullptr;
    TweenPlaying* player = nullptr;
    ui::Image* image = nullptr;
    TweenAlpha* fade = nullptr;
    TweenScale* pop = nullptr;
};

TEST_F(TweenPlayingTest, GroupPlaysItsMembersTogetherAndCompletesAfterTheLongest) {
    // Enabling the alpha tween took the image's alpha (1) as its start; set it back.
    fade->from = 0.0f;
    int done = 0;
    player->TweenPlay(0, false, [&] { ++done; });
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);  // start values apply at once
    EXPECT_EQ(root->transform().localScale(), glm::vec3(0.0f));

    // After 0.125 s the fade is at 0.125 / 0.25 = 0.5 and the scale at 0.125 / 0.5 = 0.25, since
    // the members run side by side.
    StepFrames(1, 0.125f);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(root->transform().localScale().x, 0.25f, 1e-4f);
    StepFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_EQ(done, 0);
    StepFrames(1, 0.125f);
    EXPECT_EQ(done, 0);
    StepFrames(1, 0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(1.0f));
    // Extra frames past the end show that the callback is not raised again.
    StepFrames(3, 0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(player->GetTweenGroupMaxDuration(0), 0.5f);
    EXPECT_EQ(player->GetTweenGroupMaxDuration(1), 2.0f);
    // An unknown group gives zero rather than an error.
    EXPECT_EQ(player->GetTweenGroupMaxDuration(7), 0.0f);
}

TEST_F(TweenPlayingTest, ReversePlaysFromTheEndValuesBack) {
    int done = 0;
    player->TweenPlayReverse(0, false, [&] { ++done; });
    EXPECT_EQ(root->transform().localScale(), glm::vec3(1.0f));
    // Two frames are 0.25 s, half of the scale tween, so it is midway between 1 and 0.
    StepFrames(2, 0.125f);
    EXPECT_NEAR(root->transform().localScale().x, 0.5f, 1e-4f);
    StepFrames(2, 0.125f);
    EXPECT_EQ(root->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenPlayingTest, MemberCompletionRaisesItsEvent) {
    int raised = 0;
    pop->nexaEvent.AddListener([&] { ++raised; });
    player->TweenPlay(0);
    StepFrames(4, 0.125f);
    EXPECT_EQ(raised, 1);
}

TEST_F(TweenPlayingTest, MissingGroupRunsTheCallbackAtOnce) {
    int done = 0;
    player->TweenPlay(5, false, [&] { ++done; });
    // No frame is stepped before this check: with nothing to play, the callback runs inside
    // TweenPlay itself, so a caller waiting for completion is not left hanging.
    EXPECT_EQ(done, 1);
}

TEST_F(TweenPlayingTest, StoppingTheLastAnimationDropsItsCallback) {
    int first = 0, second = 0;
    player->TweenPlay(0, false, [&] { ++first; });
    StepFrames(1, 0.125f);
    // Passing true stops the running sequence first, and its callback is dropped instead of being
    // run. Eight frames make 1 s, enough for both plays to have finished, so a zero in first is
    // not a matter of time.
    player->TweenPlay(0, true, [&] { ++second; });
    StepFrames(8, 0.125f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenPlayingTest, TweensRunOnUnscaledTimeUnlessToldOtherwise) {
    engine::Time::timeScale = 0.0f;
    int done = 0;
    player->TweenPlay(0, false, [&] { ++done; });
    // With a time scale of zero the group still finishes its 0.5 s, because members ignore the
    // scale by default.
    StepFrames(4, 0.125f);
    EXPECT_EQ(done, 1);

    pop->ignoreTimeScale = false;
    fade->ignoreTimeScale = false;
    player->TweenPlay(0, false, [&] { ++done; });
    // Once both members follow the scale, the group stands still for a whole second and done keeps
    // the 1 from the first play.
    StepFrames(8, 0.125f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenPlayingTest, DestroyedTargetEndsQuietly) {
    int done = 0;
    player->TweenPlay(0, false, [&] { ++done; });
    // The root carries the longest member of the group. The sequence must survive the loss of that
    // target and still report completion once, so that code waiting for the dialog can go on.
    engine::SceneObject::Destroy(root);
    StepFrames(6, 0.125f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 0);
}

TEST_F(TweenPlayingTest, PositionTweenMovesAnElementByItsAnchoredPosition) {
    auto* move = root->AddComponent<UITweens::TweenPosition>();
    move->tweenGroup = 2;
    move->from = {0.0f, -100.0f, 0.0f};
    move->to = {0.0f, 0.0f, 0.0f};
    move->duration = 0.25f;
    // The new member is gathered explicitly before its group is played.
    player->FindTweenerSetting();
    player->TweenPlay(2);
    auto* rt = ui::RectTransform::Of(root);
    // The element moves in two dimensions, so just x and y of the tween's values appear in the
    // anchored position.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0.0f, -100.0f));
    StepFrames(1, 0.125f);
    EXPECT_NEAR(rt->anchoredPosition().y, -50.0f, 1e-3f);
    StepFrames(1, 0.125f);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0.0f, 0.0f));
}

}  // namespace
