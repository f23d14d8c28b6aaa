/*
 * Plays a typewriter text frame by frame and reads the generated mesh to see which characters are
 * visible and how opaque they are. Typewriter sets up a label at 0.2 s a character and counts its
 * finish events; PlayAnim then starts the run, and it ends by itself, through StopAnim or because
 * the text ran out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"
#include "ui/texteffects/QVText.h"

namespace {

class QVTextTest : public lktest::EngineTest {
protected:
    QVText* Typewriter(const std::string& text) {
        auto* rt = ui::RectTransform::Create("Label");
        rt->SetSizeDelta({400, 60});
        auto* t = rt->sceneObject()->AddComponent<QVText>();
        t->SetFontSize(20);
        t->SetText(text);
        t->typewriterEffect = true;
        t->charChangeTime = 0.2f;
        t->NexaEvent.AddListener([this] { ++finished; });
        return t;
    }
    // The alpha of each character quad in the last mesh.
    static std::vector<int> Alphas(const QVText* t) {
        std::vector<int> a;
        const auto& v = t->mesh().vertices();
        // A character has four vertices of equal alpha, so the first one speaks for the quad.
        for (size_t i = 0; i + 3 < v.size(); i += 4) a.push_back(v[i].color.a);
        return a;
    }
    // Shared by every label a test makes, so the counts add up.
    int finished = 0;
};

TEST_F(QVTextTest, CharactersFadeInOneAfterAnotherAndTheEventComesOnce) {
    QVText* t = Typewriter("abc");
    t->PlayAnim();
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 8; ++i) {
        engine::Engine::Step(0.1f);
        seen.push_back(Alphas(t));
    }
    using A = std::vector<int>;
    // Halfway through 0.2 s the alpha is 255 / 2, rounded up to 128. Characters whose turn has not
    // come have no quad at all, hence the short lists.
    EXPECT_EQ(seen[0], (A{128}));
    EXPECT_EQ(seen[1], (A{255}));
    EXPECT_EQ(seen[2], (A{255, 128}));
    EXPECT_EQ(seen[3], (A{255, 255}));
    EXPECT_EQ(seen[4], (A{255, 255, 128}));
    EXPECT_EQ(seen[5], (A{255, 255, 255}));
    EXPECT_EQ(seen[7], (A{255, 255, 255}));
    EXPECT_EQ(finished, 1);  // after 0.6 s
    EXPECT_FALSE(t->playAnim());
}

TEST_F(QVTextTest, TheAppearingCharacterStartsLargerAndSettles) {
    QVText* t = Typewriter("ab");
    std::vector<ui::UIVertex> plain;
    // Taken before the animation starts, as the reference for the quad at its normal size.
    t->GenerateGlyphVertices(plain);
    t->PlayAnim();
    engine::Engine::Step(0.1f);  // halfway through the first character
    const auto& v = t->mesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    // At half time each corner is still 5 units further out on both axes.
    const glm::vec2 offsets[4] = {{-5, 5}, {5, 5}, {5, -5}, {-5, -5}};
    for (int k = 0; k < 4; ++k) {
        // The shift that brings the first corner to a whole pixel is applied to all four corners,
        // so the quad moves without being distorted.
        glm::vec2 want = glm::round(glm::vec2(plain[0].position)) - glm::vec2(plain[0].position) +
                         glm::vec2(plain[size_t(k)].position) + offsets[k];
        EXPECT_NEAR(v[size_t(k)].position.x, want.x, 1e-3f) << k;
        EXPECT_NEAR(v[size_t(k)].position.y, want.y, 1e-3f) << k;
    }
}

TEST_F(QVTextTest, StopShowsEverythingAndRaisesNothing) {
    QVText* t = Typewriter("abc");
    t->PlayAnim();
    engine::Engine::Step(0.1f);
    t->StopAnim();
    EXPECT_EQ(Alphas(t), (std::vector<int>{255, 255, 255}));
    StepFrames(10, 0.1f);
    // A whole second later the event is still missing: a stopped run does not count as finished.
    EXPECT_EQ(finished, 0);
}

TEST_F(QVTextTest, EmptyOrShortenedTextStillFinishes) {
    QVText* empty = Typewriter("");
    empty->PlayAnim();
    StepFrames(3, 0.1f);
    // With no characters to show, the run still has to end and raise its event, or a listener
    // would wait for ever.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(empty->playAnim());

    QVText* t = Typewriter("abcd");
    t->PlayAnim();
    StepFrames(4, 0.1f);
    // Two characters are complete after 0.4 s, so the new text of one character is already shorter
    // than the index reached.
    EXPECT_EQ(t->charChangeIndex(), 2);
    t->SerContext("a");
    StepFrames(2, 0.1f);
    // One event from the empty label and one from this.
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(t->playAnim());
}

TEST_F(QVTextTest, PlayWithoutTheEffectDoesNothing) {
    QVText* t = Typewriter("abc");
    t->typewriterEffect = false;
    t->PlayAnim();
    StepFrames(10, 0.1f);
    EXPECT_FALSE(t->playAnim());
    EXPECT_EQ(finished, 0);
    int id = t->BindOnClick([] {});
    // BindOnClick adds to the same event that Typewriter listens to, and the returned id removes
    // just that listener.
    EXPECT_EQ(t->NexaEvent.listenerCount(), 2u);
    t->RemoveBindOnClick(id);
    EXPECT_EQ(t->NexaEvent.listenerCount(), 1u);
}

}  // namespace
