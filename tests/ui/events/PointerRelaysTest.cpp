#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "tests/support/PointerFixture.h"
#include "ui/events/UIHUDPositionFollow.h"
#include "ui/events/UIPointerClick.h"
#include "ui/events/UIPointerDoubleClick.h"
#include "ui/events/UIPointerDownUp.h"
#include "ui/events/UIPointerDrag.h"
#include "ui/events/UIPointerLongPress.h"
#include "ui/events/UIPointerRaycast.h"

namespace {

class PointerRelaysTest : public lktest::WithPointer<> {
protected:
    template <typename T>
    T* On(glm::vec2 centre, glm::vec2 size = {100, 100}) {
        return Box("Element", centre, size)->sceneObject()->AddComponent<T>();
    }
    long long FrameNo() const { return engine::Time::frameCount; }
};

TEST_F(PointerRelaysTest, ClickByDistanceCountsOnlyAPointerThatTravelledUnderFiveUnits) {
    auto* c = On<UIPointerClick>({200, 200});
    int byDistance = 0, clicks = 0;
    c->onClickByDistance.AddListener([&] { ++byDistance; });
    c->onClick.AddListener([&](const ui::PointerEventData* e) {
        ASSERT_NE(e, nullptr);
        ++clicks;
    });
    input->Down(0, {200, 200});
    Frame();
    input->Move(0, {203, 204});  // distance 5: not below 5
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(c->endPos, glm::vec2(3, 4));
    EXPECT_EQ(byDistance, 0);
    EXPECT_EQ(clicks, 1);
    input->Down(0, {200, 200});
    Frame();
    input->Move(0, {203, 203.9f});
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(byDistance, 1);
    EXPECT_FALSE(c->check);
}

TEST_F(PointerRelaysTest, ClickByDistanceAlsoComesForAReleaseThatIsNoClick) {
    auto* c = On<UIPointerClick>({200, 200});
    int byDistance = 0, clicks = 0;
    c->onClickByDistance.AddListener([&] { ++byDistance; });
    c->onClick.AddListener([&](const ui::PointerEventData*) { ++clicks; });
    input->Down(0, {249, 200});
    Frame();
    input->Move(0, {252, 200});  // off the element, 3 units on
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(byDistance, 1);
}

TEST_F(PointerRelaysTest, DoubleClickNeedsTheSecondPressBelowTheIntervalOfRealTime) {
    auto* d = On<UIPointerDoubleClick>({200, 200});
    int doubles = 0;
    d->onClick.AddListener([&](const ui::PointerEventData*) { ++doubles; });
    Frame(639);
    input->Down(0, {200, 200});
    Frame();  // real time 10.0
    EXPECT_EQ(d->firstClicked, 10.0f);
    input->Up(0);
    Frame();
    input->Down(0, {200, 200});
    engine::Engine::Step(0.4f - kFrame);  // 10.4
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(d->firstClicked, 10.0f);
    input->Up(0);
    Frame(40);
    float first = d->firstClicked;
    input->Down(0, {200, 200});
    Frame();
    EXPECT_EQ(doubles, 1);  // long after: a new first press
    EXPECT_GT(d->firstClicked, first);
    input->Up(0);
    Frame();
    input->Down(0, {200, 200});
    engine::Engine::Step(0.5f - kFrame);  // 0.5 after the first: not below the interval
    EXPECT_EQ(doubles, 1);
}

TEST_F(PointerRelaysTest, OnePressSoonAfterStartIsNoDoubleClick) {
    auto* d = On<UIPointerDoubleClick>({200, 200});
    int doubles = 0;
    d->onClick.AddListener([&](const ui::PointerEventData*) { ++doubles; });
    Tap({200, 200});
    EXPECT_EQ(doubles, 0);
}

TEST_F(PointerRelaysTest, LongPressRepeatsFollowTheScheduleFromTheMomentItFired) {
    auto* l = On<UIPointerLongPress>({200, 200});
    long long fired = -1;
    std::vector<long long> repeats;
    l->onLongPress.AddListener([&] { fired = FrameNo(); });
    l->onLongPress2.AddListener([&] { repeats.push_back(FrameNo() - fired); });
    int clicks = 0, ups = 0;
    l->onClick.AddListener([&] { ++clicks; });
    l->onPointerUp.AddListener([&] { ++ups; });
    input->Down(0, {200, 200});
    Frame();
    long long pressed = FrameNo() - 1;
    Frame(64 + 220);
    input->Up(0);
    Frame();
    EXPECT_EQ(fired - pressed, 65);  // held more than 1 s
    // Intervals of 1 s while the long press is at most 1 s old, 0.5 s until 2 s (the frame after
    // 128 frames), 0.2 s until 3 s (after 192), then 0.1 s; each a whole number of frames.
    ASSERT_GE(repeats.size(), 11u);
    EXPECT_EQ(std::vector<long long>(repeats.begin(), repeats.begin() + 11),
              (std::vector<long long>{65, 98, 130, 143, 156, 169, 182, 194, 201, 208, 215}));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRelaysTest, APressOfExactlyTheThresholdIsAClick) {
    auto* l = On<UIPointerLongPress>({200, 200});
    int longs = 0, clicks = 0;
    l->onLongPress.AddListener([&] { ++longs; });
    l->onClick.AddListener([&] { ++clicks; });
    input->Down(0, {200, 200});
    Frame();
    Frame(64);  // the last update sees exactly 1.0 s
    input->Up(0);
    Frame();
    EXPECT_EQ(longs, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRelaysTest, AnEmptyIntervalListGivesNoRepeats) {
    auto* l = On<UIPointerLongPress>({200, 200});
    l->longPressInterval.clear();
    int longs = 0, repeats = 0;
    l->onLongPress.AddListener([&] { ++longs; });
    l->onLongPress2.AddListener([&] { ++repeats; });
    input->Down(0, {200, 200});
    Frame(400);
    EXPECT_EQ(longs, 1);
    EXPECT_EQ(repeats, 0);
}

TEST_F(PointerRelaysTest, DownUpAndDragRelayTheirGestures) {
    auto* img = Box("Element", {200, 200}, {100, 100});
    auto* du = img->sceneObject()->AddComponent<UIPointerDownUp>();
    auto* dr = img->sceneObject()->AddComponent<UIPointerDrag>();
    std::vector<std::string> seen;
    du->onPressDown.AddListener([&](const ui::PointerEventData*) { seen.push_back("down"); });
    du->onPressUp.AddListener([&](const ui::PointerEventData*) { seen.push_back("up"); });
    dr->onBeginDrag.AddListener([&](const ui::PointerEventData*) { seen.push_back("begin"); });
    dr->onDrag.AddListener([&](const ui::PointerEventData* e) { seen.push_back("drag " + std::to_string(int(e->delta.x))); });
    dr->onEndDrag.AddListener([&](const ui::PointerEventData*) { seen.push_back("end"); });
    input->Down(0, {200, 200});
    Frame();
    input->Move(0, {230, 200});
    Frame();
    input->Up(0);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "drag 30", "up", "end"}));
}

TEST_F(PointerRelaysTest, ARaycastRelayLetsThePressThroughAndReportsItWhenTopmost) {
    auto* below = Box("Button", {300, 300}, {100, 100});
    auto* button = below->sceneObject()->AddComponent<ui::Button>();
    int presses = 0, reported = 0;
    button->onClick.AddListener([&] { ++presses; });
    auto* relayObj = ui::RectTransform::Create("Relay", canvas->sceneObject());
    relayObj->SetAnchorMin({0, 0});
    relayObj->SetAnchorMax({0, 0});
    relayObj->SetSizeDelta({400, 400});
    relayObj->SetAnchoredPosition({300, 300});
    auto* relay = relayObj->sceneObject()->AddComponent<UIPointerRaycast>();
    relay->onPressDown.AddListener([&] { ++reported; });
    Tap({300, 300});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(reported, 1);
    // Something drawn over the relay: the relay is no longer the topmost hit.
    Box("Cover", {150, 150}, {60, 60});
    Tap({150, 150});
    EXPECT_EQ(reported, 1);
}

class HudFollowTest : public lktest::WithPointer<> {
protected:
    void SetUp() override {
        WithPointer::SetUp();
        auto* w = engine::SceneObject::Create("WorldCamera");
        worldCam = w->AddComponent<engine::Camera>();
        worldCam->orthographicSize = 3.6f;  // 100 pixels per world unit
        w->transform().SetPosition({0, 0, -10});
        auto* u = engine::SceneObject::Create("UICamera");
        uiCam = u->AddComponent<engine::Camera>();
        uiCam->orthographicSize = 360.0f;
        u->transform().SetPosition({640, 360, -100});
        target = engine::SceneObject::Create("House");
        target->transform().SetPosition({1.0f, 0.5f, 0.0f});
        auto* rt = ui::RectTransform::Create("Label", canvas->sceneObject());
        follow = rt->sceneObject()->AddComponent<UIHUDPositionFollow>();
        ui::Canvas::ForceUpdateCanvases();  // laid out, as a loaded window is
    }
    glm::vec3 Local() const { return follow->transform().localPosition(); }
    engine::Camera* worldCam = nullptr;
    engine::Camera* uiCam = nullptr;
    engine::SceneObject* target = nullptr;
    UIHUDPositionFollow* follow = nullptr;
};

TEST_F(HudFollowTest, TheLabelIsPlacedAfterBindingAndAgainWhenTheCameraMoves) {
    follow->BindTarget(target, canvas, uiCam, worldCam);
    // Placed at once; the first updates also see the camera's size and place "since changed".
    Frame(3);
    // (1, 0.5) is 100 px right and 50 px up of the screen's centre, the canvas's origin.
    EXPECT_NEAR(Local().x, 100.0f, 1e-3f);
    EXPECT_NEAR(Local().y, 50.0f, 1e-3f);
    target->transform().SetPosition({2.0f, 0.5f, 0.0f});
    Frame(2);
    EXPECT_NEAR(Local().x, 100.0f, 1e-3f);  // the camera stood still
    worldCam->transform().SetPosition({0.5f, 0.0f, -10.0f});
    Frame(2);
    EXPECT_NEAR(Local().x, 150.0f, 1e-3f);
    worldCam->orthographicSize = 7.2f;
    Frame(2);
    EXPECT_NEAR(Local().x, 75.0f, 1e-3f);
}

TEST_F(HudFollowTest, WithoutAUiCameraTheLabelStaysWhereItIs) {
    follow->transform().SetLocalPosition({7, 8, 0});
    follow->BindTarget(target, canvas, nullptr, worldCam);
    worldCam->transform().SetPosition({0.5f, 0.0f, -10.0f});
    Frame(3);
    EXPECT_EQ(Local(), glm::vec3(7, 8, 0));
}

}  // namespace
