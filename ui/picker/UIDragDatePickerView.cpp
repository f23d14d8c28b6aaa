/*
 * Turns a cell's index into the data number that scripts receive, places the cell where it is
 * told, and relays pointer events. Each pointer handler runs the base trigger first, then its own
 * event.
 */
#include "ui/picker/UIDragDatePickerView.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "ui/picker/UIDatePickerScrollView.h"

void UIDragDatePickerView::SetScrollView(UIDatePickerScrollView* view, engine::Transform* t) {
    mUIDatePickerScrollView = engine::Ref<UIDatePickerScrollView>(view);
    m_Trs = t;
}

void UIDragDatePickerView::OnRefresh() {
    sceneObject()->SetName(std::to_string(index));
    int maxCount = scrollView() ? scrollView()->maxCount : 0;
    // With maxCount 30, index 31 shows data 1. A maxCount of 0, or no picker, passes the index
    // through unchanged, and -1 reports 0 for every cell.
    int data = maxCount == 0 ? index : maxCount == -1 ? 0 : index % maxCount;
    onRefresh.Invoke(data);
}

void UIDragDatePickerView::OnRefresh(int i) {
    SetIndex(i);
    OnRefresh();
}

void UIDragDatePickerView::UpdateScrollViewItems(const glm::vec3& pos, float param, bool isChangeScale,
                                                 const glm::vec3& maxScale) {
    // Falls back to the cell's own transform until SetScrollView has supplied one.
    engine::Transform& t = m_Trs ? *m_Trs : transform();
    t.SetLocalPosition({pos.x, pos.y, 0.0f});
    // For example, maxScale 1.2 with param 0.5 gives 0.6 per axis; with the flag off the scale is
    // left alone.
    if (isChangeScale) t.SetLocalScale(maxScale * param);
}

void UIDragDatePickerView::OnPointerDown(const ui::PointerEventData& e) {
    EventTrigger::OnPointerDown(e);
    onPressDown.Invoke(&e);
}

void UIDragDatePickerView::OnPointerUp(const ui::PointerEventData& e) {
    EventTrigger::OnPointerUp(e);
    onPressUp.Invoke(&e);
}

void UIDragDatePickerView::OnPointerClick(const ui::PointerEventData& e) {
    EventTrigger::OnPointerClick(e);
    // The release that ends a drag is no choice of this cell.
    if (isDrag) return;
    onClick.Invoke(index);
}

void UIDragDatePickerView::OnPointerEnter(const ui::PointerEventData& e) {
    EventTrigger::OnPointerEnter(e);
    onPointerEnter.Invoke(&e);
}

void UIDragDatePickerView::OnPointerExit(const ui::PointerEventData& e) {
    EventTrigger::OnPointerExit(e);
    onPointerExit.Invoke(&e);
}

void UIDragDatePickerView::OnBeginDrag(const ui::PointerEventData& e) {
    EventTrigger::OnBeginDrag(e);
    isDrag = true;
    onBeginDrag.Invoke(&e);
}

void UIDragDatePickerView::OnDrag(const ui::PointerEventData& e) {
    EventTrigger::OnDrag(e);
    onDrag.Invoke(&e);
}

void UIDragDatePickerView::OnEndDrag(const ui::PointerEventData& e) {
    EventTrigger::OnEndDrag(e);
    onDragEnd.Invoke(&e);
    // Cleared last, so a click that arrives before the drag's end still sees the flag and is
    // dropped.
    isDrag = false;
}
