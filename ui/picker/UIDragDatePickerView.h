#pragma once
// One cell of a date picker. It relays the cell's pointer events and its refresh and recycle
// notices to the scripts, which fill the cell for its index; being an event trigger, entries set
// in the layout run first.
#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/ui/events/EventTrigger.h"
#include "ui/events/UIEvents.h"

class UIDatePickerScrollView;

class UIDragDatePickerView : public ui::EventTrigger {
public:
    UIRefreshEvent onClick;
    UIPointerEvent onPressDown;
    UIPointerEvent onPressUp;
    UIPointerEvent onBeginDrag;
    UIPointerEvent onDrag;
    UIPointerEvent onDragEnd;
    UIPointerEvent onPointerEnter;
    UIPointerEvent onPointerExit;
    UIRefreshEvent onRefresh;
    UIRefreshEvent onRecycle;
    float ItemLocalPosY = 0.0f;
    float deltaPos = 0.0f;

    void SetScrollView(UIDatePickerScrollView* view, engine::Transform* trs);
    void SetIndex(int i) { index = i; }
    int GetIndex() const { return index; }
    // Names the cell after its index and tells the scripts which data it shows.
    void OnRefresh();
    void OnRefresh(int i);
    void OnRecycle(int listPosition) { onRecycle.Invoke(listPosition); }
    virtual void UpdateScrollViewItems(const glm::vec3& pos, float param, bool isChangeScale, const glm::vec3& maxScale);

    engine::Transform* trs() const { return m_Trs; }
    UIDatePickerScrollView* scrollView() const { return mUIDatePickerScrollView.get(); }

    void OnPointerDown(const ui::PointerEventData& e) override;
    void OnPointerUp(const ui::PointerEventData& e) override;
    void OnPointerClick(const ui::PointerEventData& e) override;
    void OnPointerEnter(const ui::PointerEventData& e) override;
    void OnPointerExit(const ui::PointerEventData& e) override;
    void OnBeginDrag(const ui::PointerEventData& e) override;
    void OnDrag(const ui::PointerEventData& e) override;
    void OnEndDrag(const ui::PointerEventData& e) override;

private:
    engine::Ref<UIDatePickerScrollView> mUIDatePickerScrollView;
    engine::Transform* m_Trs = nullptr;
    int index = 0;
    bool isDrag = false;
};
