#pragma once
// A horizontal page scroller: after a drag it glides to the nearest whole page, left alone it
// turns to the next page every 2 seconds, and it reports page changes to a Lua function.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/events/EventHandlers.h"

// The drags reach it from the event system beside the scroll view on the same object, which
// moves the content while the finger is down; scripts may call the two handlers themselves.
class PageView : public engine::Component, public ui::IBeginDragHandler, public ui::IEndDragHandler {
public:
    std::function<void(int)> onPageChanged;
    engine::Ref<ui::RectTransform> content;
    float smooting = 4.0f;
    float sensitivity = 0.0f;

    // Lays the pages out side by side in the view's width and binds the page callback.
    void InitPageView(std::function<void(int)> luaFunction);
    // Jumps to page `index` (nothing outside the page positions).
    void pageTo(int index);
    void OnBeginDrag(const ui::PointerEventData& eventData) override;
    void OnEndDrag(const ui::PointerEventData& eventData) override;
    void Update() override;

    const std::vector<float>& positions() const { return posList; }
    int pageIndex() const { return currentPageIndex; }
    float position() const;

private:
    void SetPageIndex(int index);
    void SetPosition(float p);
    int PageCount() const { return posList.empty() ? 0 : int(posList.size()) - 1; }

    engine::Ref<ui::ScrollRect> rect;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = -1;
    bool stopMove = true;
    float startTime = 0.0f;
    float startDragHorizontal = 0.0f;
    bool inited = false;
    float delTimeSec = 0.0f;
};
