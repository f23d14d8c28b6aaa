/*
 * Exposes the page view, the message bar and the scroll nudge to Lua scripts under their class
 * names. Drag handlers go through small lambdas, since they take a PointerEventData while a script
 * hands over at most a pointer id, which EventOf completes with the primary pointer's position.
 */
#include <optional>

#include "platform/lua/LuaModule.h"
#include "ui/scroll/PageView.h"
#include "ui/scroll/ScrollNotice.h"
#include "ui/scroll/UIScrollViewAnimation.h"

namespace {
// Scripts pass the drag's event data through or nothing; only the pointer id is kept.
ui::PointerEventData EventOf(std::optional<int> pointerId) { return {pointerId.value_or(0), ui::Pointer::primaryPosition}; }
}  // namespace

void BindScrollViews(lua::Module& m) {
    m.Class<PageView>("PageView")
        .Method("InitPageView", &PageView::InitPageView)
        .Method("pageTo", &PageView::pageTo)
        .Method("OnBeginDrag", [](PageView& p, std::optional<int> id) { p.OnBeginDrag(EventOf(id)); })
        .Method("OnEndDrag", [](PageView& p, std::optional<int> id) { p.OnEndDrag(EventOf(id)); })
        .Property("content", [](const PageView& p) { return p.content.get(); },
                  [](PageView& p, ui::RectTransform* rt) { p.content = rt; })
        .Property("smooting", &PageView::smooting)
        .Property("sensitivity", &PageView::sensitivity);
    // The Scrolling routine is not offered here: AddMessage starts it, and a second one beside it
    // would take messages from the same queue.
    m.Class<ScrollNotice>("ScrollNotice")
        .Method("Init", &ScrollNotice::Init)
        .Method("AddMessage", &ScrollNotice::AddMessage)
        .Property("speed", &ScrollNotice::speed);
    // Its OnBeginDrag ignores the event, so a script's call stops the nudge whatever id it passes.
    m.Class<UIScrollViewAnimation>("UIScrollViewAnimation")
        .Method("StartAnimation", &UIScrollViewAnimation::StartAnimation)
        .Method("StopAnimation", &UIScrollViewAnimation::StopAnimation)
        .Method("OnBeginDrag", [](UIScrollViewAnimation& a, std::optional<int> id) { a.OnBeginDrag(EventOf(id)); })
        .Property("contentRectTransform", [](const UIScrollViewAnimation& a) { return a.contentRectTransform.get(); },
                  [](UIScrollViewAnimation& a, ui::RectTransform* rt) { a.contentRectTransform = rt; })
        .Property("Total", &UIScrollViewAnimation::Total)
        .Property("Step", &UIScrollViewAnimation::Step);
}
