/*
 * Snaps a horizontal scroll view to whole pages and turns them by itself when idle. InitPageView
 * must run first, as it computes the normalized position of each page and lets Update work.
 * Releasing a drag picks the nearest page and sets a target, which Update then eases towards.
 */
#include "ui/scroll/PageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {
constexpr float kIdleSeconds = 2.0f;
std::string Num(float v) { return std::to_string(v); }
}  // namespace

void PageView::InitPageView(std::function<void(int)> luaFunction) {
    rect = sceneObject()->GetComponent<ui::ScrollRect>();
    if (rect && !content) content = rect->content;
    posList.clear();
    const ui::RectTransform* own = ui::RectTransform::Of(sceneObject());
    if (content && own) {
        const int n = int(content->sceneObject()->childCount());
        const float w = own->rect().width;
        content->SetSizeDelta({w * float(n), own->rect().height});
        // The scrollable distance is the content width less one view. With three pages of 100 and
        // content 300 wide it is 200, giving positions 0, 0.5 and 1, plus a closing entry of 0.
        const float length = content->rect().width - w;
        // With one page (or none) there is nothing to scroll: every page sits at 0.
        for (int i = 0; i <= n; ++i) posList.push_back(i == n || length <= 0.0f ? 0.0f : float(i) * w / length);
        engine::Debug::Log("tempWidth:" + Num(w) + " content.sizeDelta:" + Num(content->sizeDelta().x) +
                           " Count:" + std::to_string(n) + " horizontalLength:" + Num(length));
    }
    onPageChanged = std::move(luaFunction);
    inited = true;
}

float PageView::position() const { return rect ? rect->horizontalNormalizedPosition() : 0.0f; }

void PageView::SetPosition(float p) {
    if (rect) rect->SetHorizontalNormalizedPosition(p);
}

void PageView::Update() {
    if (!inited) return;
    const float dt = engine::Time::deltaTime;
    if (!isDrag && !stopMove) {
        delTimeSec = 0.0f;
        startTime += dt;
        const float s = startTime * smooting;
        const float cur = position();
        // Each frame covers a share s of the distance left. The share grows with startTime and is
        // capped at 1, so the last step lands exactly on the target.
        SetPosition(cur + (targethorizontal - cur) * std::min(s, 1.0f));
        if (s >= 1.0f) stopMove = true;
    }
    // Easing zeroes this counter every frame, so the idle wait starts over until the easing has
    // stopped.
    delTimeSec += dt;
    if (delTimeSec > kIdleSeconds) {
        delTimeSec = 0.0f;
        startTime += dt;
        // The remainder wraps the last page to the first: of three pages, 2 is followed by 0. The
        // count check prevents a division by zero.
        if (PageCount() > 0) pageTo((currentPageIndex + 1) % PageCount());
    }
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= int(posList.size())) return;
    engine::Debug::Log("从：" + Num(position()) + " 移动到：" + Num(posList[size_t(index)]));
    SetPosition(posList[size_t(index)]);
    SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
    if (index == currentPageIndex) return;
    // Stored before the callback runs, so a handler that asks for this same page again causes no
    // second notice.
    currentPageIndex = index;
    if (onPageChanged) {
        engine::Debug::Log("页码切换到：" + std::to_string(index));
        onPageChanged(index);
    }
}

void PageView::OnBeginDrag(const ui::PointerEventData&) {
    isDrag = true;
    startDragHorizontal = position();
}

void PageView::OnEndDrag(const ui::PointerEventData&) {
    float p = position();
    engine::Debug::Log("PosX0:" + Num(p));
    // Carries the release point further along the drag. With sensitivity 0.5, a drag from 0.5 to
    // 0.7 gives 0.8, which is nearer to 1 than to 0.5.
    p += (p - startDragHorizontal) * sensitivity;
    engine::Debug::Log("PosX1:" + Num(p));
    p = std::clamp(p, 0.0f, 1.0f);
    engine::Debug::Log("PosX2:" + Num(p));
    int index = 0;
    float best = posList.empty() ? 0.0f : std::fabs(posList[0] - p);
    for (size_t i = 1; i < posList.size(); ++i) {
        float d = std::fabs(posList[i] - p);
        // The strict comparison keeps the first of equal distances, so the closing 0 entry never
        // wins over page 0.
        if (d < best) {
            best = d;
            index = int(i);
        }
    }
    engine::Debug::Log("offset " + Num(best) + " index " + std::to_string(index));
    SetPageIndex(index);
    isDrag = false;
    // Restarting the clock makes the easing begin from a small share instead of jumping straight
    // to the target.
    startTime = 0.0f;
    stopMove = false;
    targethorizontal = posList.empty() ? 0.0f : posList[size_t(index)];
}
