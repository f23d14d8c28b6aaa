/*
 * Checks four scrolling widgets: a page view that snaps and turns by itself, a message bar, a
 * nudge that hints at more content, and a sprite animation. Most state is read after stepping
 * frames of a fixed length, so the expected values follow from speed times time. The page view and
 * the nudge are also driven by a simulated finger, which shows that their drag handlers work
 * beside the ScrollRect on the same object. Content and AddPages build the views that both
 * fixtures share.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/RgbaImage.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PointerFixture.h"
#include "ui/scroll/PageView.h"
#include "ui/scroll/ScrollNotice.h"
#include "ui/scroll/SpriteGIF.h"
#include "ui/scroll/UIScrollViewAnimation.h"

namespace {

// A scroll view's content under `view`, anchored and pivoted at its left edge.
ui::RectTransform* Content(ui::RectTransform* view) {
    // Anchor and pivot at the left edge make the content's x run from 0 at the first page to minus
    // the scrollable width at the last.
    auto* content = ui::RectTransform::Create("Content", view->sceneObject());
    content->SetAnchorMin({0, 0.5f});
    content->SetAnchorMax({0, 0.5f});
    content->SetPivot({0, 0.5f});
    view->sceneObject()->AddComponent<ui::ScrollRect>()->content = content;
    return content;
}

// `view` made a page view of `pages` pages.
PageView* AddPages(ui::RectTransform* view, int pages) {
    auto* content = Content(view);
    // The pages exist before InitPageView is called, as the page positions depend on how many
    // there are.
    for (int i = 0; i < pages; ++i) ui::RectTransform::Create("Page", content->sceneObject());
    auto* p = view->sceneObject()->AddComponent<PageView>();
    p->content = content;
    // With a sensitivity of 1 the distance dragged is added once more on release, which the
    // snapping numbers in the tests below build on.
    p->sensitivity = 1.0f;
    return p;
}

class ScrollViewsTest : public lktest::WithBindings<lktest::EngineTest> {
protected:
    // A page view of `pages` pages, 500 wide.
    PageView* Pages(int pages) {
        auto* view = ui::RectTransform::Create("Pages");
        view->SetSizeDelta({500, 300});
        return AddPages(view, pages);
    }
};

TEST_F(ScrollViewsTest, PagePositionsAndSnappingAfterAFling) {
    PageView* p = Pages(4);
    std::vector<int> changes;
    p->InitPageView([&](int i) { changes.push_back(i); });
    ASSERT_EQ(p->positions().size(), 5u);
    // Four pages divide the range into three parts, so page i lies at i / 3. A fifth entry of 0
    // follows the last page.
    const float want[5] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 0.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(p->positions()[size_t(i)], want[i], 1e-6f);
    auto* scroll = p->sceneObject()->GetComponent<ui::ScrollRect>();
    scroll->SetHorizontalNormalizedPosition(0.30f);
    p->OnBeginDrag({});
    // 0.45 by itself is nearer to page 1 (0.117 away) than to page 2 (0.217 away). Only with the
    // fling added does page 2 win, so the test fails if the drag distance is ignored.
    scroll->SetHorizontalNormalizedPosition(0.45f);
    p->OnEndDrag({});  // 0.45 + 0.15 = 0.60: nearest is page 2
    EXPECT_EQ(p->pageIndex(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    // 20 frames of 0.02 s give the glide 0.4 s to arrive.
    StepFrames(20, 0.02f);
    EXPECT_NEAR(p->position(), 2.0f / 3.0f, 1e-4f);
}

// A finger on a page view placed on an overlay canvas, through the event system.
class PageFlingTest : public lktest::WithPointer<> {};

TEST_F(PageFlingTest, AFingerFlingSnapsToTheNearestPage) {
    ui::Image* box = Box("Pages", {640, 360}, {500, 300});
    PageView* p = AddPages(ui::RectTransform::Of(box->sceneObject()), 4);
    auto* scroll = p->sceneObject()->GetComponent<ui::ScrollRect>();
    std::vector<int> changes;
    p->InitPageView([&](int i) { changes.push_back(i); });
    // Four pages of 500 in a view of 500 leave 2000 - 500 = 1500 to scroll, and 0.30 of that is
    // 450.
    scroll->SetHorizontalNormalizedPosition(0.30f);  // content at -450 of a scrollable 1500
    ui::Canvas::ForceUpdateCanvases();

    // 225 pixels to the left in five moves: 0.30 -> 0.45, flung on to 0.60, nearest page 2.
    input->Down(0, {700, 360});
    Frame();
    // Each move of 45 pixels is 45 / 1500 = 0.03 of the range, so five of them add 0.15. Dragging
    // left raises the position.
    for (int i = 1; i <= 5; ++i) {
        input->Move(0, {700.0f - 45.0f * float(i), 360});
        Frame();
    }
    EXPECT_NEAR(p->position(), 0.45f, 1e-5f);
    // No page is reported while the finger is still down.
    EXPECT_TRUE(changes.empty());
    input->Up(0);
    Frame();
    EXPECT_EQ(p->pageIndex(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    Frame(20);  // the glide: 4 per second of smoothing reaches the page in a quarter second
    EXPECT_NEAR(p->position(), 2.0f / 3.0f, 1e-4f);

    // A short drag to the right from page 2 stays inside the range and settles back on page 2.
    input->Down(0, {640, 360});
    Frame();
    // 30 pixels to the right lower the position by 0.02 to about 0.647, and the fling takes it to
    // about 0.627, still nearest to page 2 at 0.667.
    input->Move(0, {670, 360});
    Frame();
    input->Up(0);
    Frame(21);
    EXPECT_EQ(p->pageIndex(), 2);
    EXPECT_NEAR(p->position(), 2.0f / 3.0f, 1e-4f);
}

TEST_F(PageFlingTest, AFingerDragStopsTheNudge) {
    ui::Image* box = Box("List", {640, 360}, {500, 300});
    auto* view = ui::RectTransform::Of(box->sceneObject());
    auto* content = Content(view);
    // Content wider than the 500 of the view gives the list something to scroll.
    content->SetSizeDelta({2000, 300});
    auto* nudge = view->sceneObject()->AddComponent<UIScrollViewAnimation>();
    nudge->contentRectTransform = content;
    nudge->StartAnimation();
    Frame(4);
    ASSERT_GT(nudge->moved(), 0.0f);
    input->Down(0, {640, 360});
    Frame();
    input->Move(0, {600, 360});
    Frame();  // past the drag threshold: the drag begins and the nudge stops
    EXPECT_EQ(nudge->moved(), 0.0f);
    input->Up(0);
    Frame();
    // Taken after the release, so the comparison below shows that neither the nudge nor the scroll
    // view moves the content once the finger is gone.
    const float x = content->anchoredPosition().x;
    Frame(30);
    EXPECT_EQ(content->anchoredPosition().x, x);
    EXPECT_EQ(nudge->moved(), 0.0f);
}

TEST_F(ScrollViewsTest, IdlePagesTurnEveryTwoSecondsAndWrap) {
    PageView* p = Pages(4);
    env->SetGlobal("view", p);
    Run("seen = {}\nview:InitPageView(function(i) seen[#seen + 1] = i end)\nview:pageTo(0)");
    // 41 * 0.2 = 8.2 s. pageTo(0) reports 0 at once, and the turns at 2, 4, 6 and 8 s report 1, 2,
    // 3 and, after the wrap, 0.
    StepFrames(41, 0.2f);  // a little over 8 s
    EXPECT_EQ(Eval<std::string>("return table.concat(seen, ',')"), "0,1,2,3,0");
}

TEST_F(ScrollViewsTest, OnePageStaysAtZero) {
    PageView* p = Pages(1);
    int calls = 0;
    p->InitPageView([&](int) { ++calls; });
    // With a single page there are no steps to divide the range by; the positions have to be plain
    // zeros, since a NaN would fail this comparison.
    for (float v : p->positions()) EXPECT_EQ(v, 0.0f);
    p->OnBeginDrag({});
    p->OnEndDrag({});
    // 6 s is long enough for several idle turns, none of which may move the page.
    StepFrames(30, 0.2f);
    EXPECT_EQ(p->pageIndex(), 0);
    EXPECT_EQ(p->position(), 0.0f);
}

class ScrollNoticeTest : public ScrollViewsTest {
protected:
    ScrollNotice* Bar() {
        auto* bar = ui::RectTransform::Create("Bar");
        auto* textRt = ui::RectTransform::Create("Msg", bar->sceneObject());
        auto* text = textRt->sceneObject()->AddComponent<ui::Text>();
        text->SetFontSize(20);
        auto* n = bar->sceneObject()->AddComponent<ScrollNotice>();
        n->m_TxtMsg = text;
        // One frame lets Start run before the first message is added.
        engine::Engine::Step(0.02f);  // Start
        return n;
    }
    float X(ScrollNotice* n) { return n->m_TxtMsg->sceneObject()->transform().localPosition().x; }
};

TEST_F(ScrollNoticeTest, MessagesScrollOneAfterAnotherAndTheBarHides) {
    ScrollNotice* n = Bar();
    n->AddMessage("hello");
    const float w = n->m_TxtMsg->preferredWidth();
    // The text runs from x 780 to -(400 + w), a way of w + 1180 at 100 units a second.
    const float duration = (w + 1180.0f) / 100.0f;
    n->AddMessage("<b>second</b>");
    // The second message waits its turn: the first stays at its starting point and is not
    // replaced.
    EXPECT_EQ(X(n), 780.0f);
    EXPECT_TRUE(n->isScrolling());
    StepFrames(50, 0.1f);  // 5 s
    EXPECT_NEAR(X(n), 780.0f - 5.0f * 100.0f, 1e-2f);
    // Completes the first message's run. The cast drops a fraction of a frame, and the two extra
    // frames make up for it and let the next message appear.
    StepFrames(int(duration * 10.0f) - 50 + 2, 0.1f);
    EXPECT_EQ(n->m_TxtMsg->text(), "<b>second</b>");  // shown as it came
    // 30 s covers the second run, which takes 11.8 s plus a hundredth of a second for each unit of
    // text width.
    StepFrames(300, 0.1f);
    EXPECT_FALSE(n->sceneObject()->activeSelf());
    EXPECT_FALSE(n->isScrolling());
}

TEST_F(ScrollNoticeTest, ABarSwitchedOffMidMessageShowsTheNextOne) {
    ScrollNotice* n = Bar();
    n->AddMessage("first");
    StepFrames(5, 0.1f);
    n->sceneObject()->SetActive(false);
    EXPECT_FALSE(n->isScrolling());
    // Adding a message switches the bar on again and starts from 780 with the new text; the
    // interrupted one does not come back.
    n->AddMessage("next");
    EXPECT_TRUE(n->sceneObject()->activeSelf());
    EXPECT_EQ(n->m_TxtMsg->text(), "next");
    EXPECT_EQ(X(n), 780.0f);
}

TEST_F(ScrollViewsTest, NudgeMovesTwelveStepsToTheLeft) {
    auto* content = ui::RectTransform::Create("Content");
    auto* a = content->sceneObject()->AddComponent<UIScrollViewAnimation>();
    a->contentRectTransform = content;
    a->StartAnimation();
    StepFrames(30, 0.02f);
    // Twelve steps of 15 units make 180. They are over before the 30 frames are, and the content
    // then stays put.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -180.0f);
    EXPECT_FLOAT_EQ(a->moved(), 180.0f);
    a->StartAnimation();
    StepFrames(3, 0.02f);
    a->OnBeginDrag({});
    StepFrames(30, 0.02f);
    // Three frames of the second run move 3 * 15 = 45 before the drag stops it, so a new start
    // counts its steps afresh.
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -180.0f - 45.0f);
}

TEST_F(ScrollViewsTest, SpriteFramesAdvanceByTheirTimesAndStopWithoutLoop) {
    auto texture = std::make_shared<render::RgbaImage>(8, 8);
    auto* rt = ui::RectTransform::Create("Gif");
    auto* image = rt->sceneObject()->AddComponent<ui::Image>();
    (void)image;
    auto* gif = rt->sceneObject()->AddComponent<SpriteGIF>();
    ui::SpriteRef a = ui::SpriteRef::Whole(texture, "a"), b = ui::SpriteRef::Whole(texture, "b");
    // A smaller rect than the first frame's 8 x 8 makes it visible that the object takes the size
    // of the current frame.
    b.rect = engine::Rect(0, 0, 4, 6);
    gif->frames = {{a, 0.1f}, {b, 0.2f}};
    gif->Loop = false;
    gif->Refresh();  // the frames came after it woke
    EXPECT_EQ(image->overrideSprite().name, "a");
    // The frames last 0.1 + 0.2 = 0.3 s together, so at 0.35 s the animation has ended and holds
    // its last frame.
    StepFrames(7, 0.05f);  // 0.35 s
    EXPECT_EQ(image->overrideSprite().name, "b");
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(4, 6));
    EXPECT_FALSE(gif->isPlaying());
    gif->SetFrame(5);  // outside the frames: ignored
    EXPECT_EQ(gif->frameIndex(), 1);
    // A frame can still be chosen by hand after playing has stopped.
    gif->SetFrame(0);
    EXPECT_EQ(image->overrideSprite().name, "a");
}

}  // namespace
