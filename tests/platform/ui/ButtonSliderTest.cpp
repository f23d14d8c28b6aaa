/*
 * Tests the two controls a user acts on, and the listener lists they notify. A button's Press
 * first checks that the button may be used and then runs its onClick list; a slider corrects the
 * value it is given, reports a change through onValueChanged and moves its fill rectangle. The
 * listeners write into local variables, which the tests read afterwards to see who was called, and
 * in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

class ButtonTest : public lktest::UiTest {};

TEST_F(ButtonTest, PressRunsListenersInOrderUntilRemoved) {
    auto* b = ui::RectTransform::Create("Btn")->sceneObject()->AddComponent<ui::Button>();
    std::vector<int> calls;
    b->onClick.AddListener([&] { calls.push_back(1); });
    // The returned id is the handle for removing this one listener later.
    int second = b->onClick.AddListener([&] { calls.push_back(2); });
    EXPECT_TRUE(b->Press());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    b->onClick.RemoveListener(second);
    // Invoke runs the list directly, without going through Press; the first listener is the one
    // left, so a single 1 is added.
    b->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));

    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.listenerCount(), 0u);
    b->Press();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ButtonTest, ListenerThatClearsTheListStillLetsTheOthersOfThisPressRun) {
    auto* b = ui::RectTransform::Create("Btn")->sceneObject()->AddComponent<ui::Button>();
    int later = 0;
    // A press works on the listeners present when it began, so clearing the list during the call
    // does not cut it short. The removal shows at the second press, where later stays at 1.
    b->onClick.AddListener([&] { b->onClick.RemoveAllListeners(); });
    b->onClick.AddListener([&] { ++later; });
    b->Press();
    EXPECT_EQ(later, 1);
    b->Press();
    EXPECT_EQ(later, 1);
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndTheNextOneRuns) {
    auto* b = ui::RectTransform::Create("Btn")->sceneObject()->AddComponent<ui::Button>();
    int ran = 0;
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([&] { ++ran; });
    // The exception is caught around the single listener and does not leave Press; it ends up as
    // one line of type Exception.
    b->Press();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log().Count(engine::LogType::Exception), 1);
}

TEST_F(ButtonTest, InactiveOrLockedButtonDoesNotRun) {
    auto* obj = ui::RectTransform::Create("Btn")->sceneObject();
    auto* b = obj->AddComponent<ui::Button>();
    int ran = 0;
    b->onClick.AddListener([&] { ++ran; });
    // Three separate things block a press: the button's own flag, a canvas group on its object,
    // and an inactive object. Each is undone before the next is tried, so that one cause alone
    // explains each refusal.
    b->SetInteractable(false);
    EXPECT_FALSE(b->Press());
    b->SetInteractable(true);
    obj->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(b->Press());
    obj->GetComponent<ui::CanvasGroup>()->SetInteractable(true);
    obj->SetActive(false);
    EXPECT_FALSE(b->Press());
    EXPECT_EQ(ran, 0);
}

TEST_F(ButtonTest, EmptyListenerIsNotAdded) {
    ui::Event<> e;
    // An empty function gets 0 in place of a listener id and takes no slot.
    EXPECT_EQ(e.AddListener(nullptr), 0);
    EXPECT_EQ(e.listenerCount(), 0u);
}

class SliderTest : public lktest::UiTest {};

TEST_F(SliderTest, ValueIsClampedIntoTheRange) {
    auto* s = ui::RectTransform::Create("Bar")->sceneObject()->AddComponent<ui::Slider>();
    s->SetValue(1.7f);
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    s->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
    s->SetMaxValue(10.0f);
    // Raising the minimum to 2 lifts the current value of 0 with it, and lowering the maximum to 4
    // further down pulls 6 back to 4.
    s->SetMinValue(2.0f);
    EXPECT_FLOAT_EQ(s->value(), 2.0f);
    s->SetValue(6.0f);
    // The position within the range, not the share of the maximum: (6 - 2) / (10 - 2) = 0.5.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
    s->SetMaxValue(4.0f);
    EXPECT_FLOAT_EQ(s->value(), 4.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndListenersHearRealChangesOnly) {
    auto* s = ui::RectTransform::Create("Bar")->sceneObject()->AddComponent<ui::Slider>();
    s->SetMaxValue(10.0f);
    s->SetWholeNumbers(true);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // 3.4 is rounded to 3 and heard. 3.2 also gives 3, so nothing changes and nobody is told; 7 is
    // set silently; 99 is clamped to 10 and heard.
    s->SetValue(3.4f);
    s->SetValue(3.2f);
    s->SetValueWithoutNotify(7.0f);
    s->SetValue(99.0f);
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 10.0f}));
}

TEST_F(SliderTest, FillRectangleStretchesToTheValue) {
    auto* bar = ui::RectTransform::Create("SliderBar");
    auto* s = bar->sceneObject()->AddComponent<ui::Slider>();
    auto* area = ui::RectTransform::Create("Fill Area", bar->sceneObject());
    auto* fill = ui::RectTransform::Create("Fill", area->sceneObject());
    // The fill is sized through its anchors, as fractions of its parent area, so it follows the
    // area's size without being set again.
    s->SetFillRect(fill);
    s->SetValue(0.25f);
    EXPECT_EQ(fill->anchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(fill->anchorMax(), glm::vec2(0.25f, 1.0f));
    // From the right, a quarter filled runs from 1 - 0.25 = 0.75 to 1. Changing the direction
    // moves the anchors at once, with no new value set.
    s->SetDirection(ui::SliderDirection::RightToLeft);
    EXPECT_EQ(fill->anchorMin(), glm::vec2(0.75f, 0.0f));
    EXPECT_EQ(fill->anchorMax(), glm::vec2(1.0f, 1.0f));
}

TEST_F(SliderTest, NanValueGoesToTheMinimum) {
    auto* s = ui::RectTransform::Create("Bar")->sceneObject()->AddComponent<ui::Slider>();
    // Starting away from the minimum makes the move to 0 visible. NaN compares false with both
    // bounds, so a clamp built on comparisons alone could let it through.
    s->SetValue(0.5f);
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
}

}  // namespace
