#pragma once
// A wheel picker: a column (or row) of recycled cells that the player drags. Vertical cells are
// shaped by two curves (a sideways arc and a squeeze towards the marker) and may be scaled; when
// the drag ends the cell nearest the target marker snaps onto it and its index is reported. It can
// wrap around (loop) or stop at its ends, page by a whole view, and jump to an index.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventHandlers.h"
#include "ui/events/UIEvents.h"

class UIDragDatePickerView;

enum class ViewDirection { Horizontal = 0, Vertical = 1 };
enum class AnchorsType { LeftUp = 0, CenterUp = 1, Center = 2 };

class UIDatePickerScrollView : public engine::Component,
                               public ui::IBeginDragHandler,
                               public ui::IDragHandler,
                               public ui::IEndDragHandler {
public:
    using OnDragNotification = std::function<void(int index, UIDragDatePickerView* item)>;

    static constexpr const char* kNoCellsError = "节点下没有预设";
    static constexpr const char* kTooFewCellsError = "没有足够的预设";

    // The last picker that woke; cleared when that picker goes.
    static UIDatePickerScrollView* Instance();

    UIChoiceEvent onChoice;
    OnDragNotification onDragFinished;
    OnDragNotification onChoiceItem;
    engine::Ref<ui::RectTransform> mContentRectTransform;
    engine::Ref<ui::RectTransform> mTargetRectTransform;
    float mCellInterval = 0.0f;
    int mTotalCellCount = 0;
    ViewDirection mViewDirection = ViewDirection::Vertical;
    AnchorsType mAnchors = AnchorsType::CenterUp;
    std::vector<UIDragDatePickerView*> mReUseCellList;
    glm::vec2 curDragValue{0.0f};
    int maxCount = 30;
    float moveSpeed = 0.6f;
    engine::AnimationCurve curveX;
    engine::AnimationCurve curveY;
    bool isLoop = false;
    bool isSlipMove = false;
    float obstructionTime = 0.3f;
    float obstruction = 20.0f;
    bool isActive = true;
    bool isChangeScale = false;
    glm::vec3 MaxScale{1.2f, 1.2f, 1.2f};
    float maxOff = 0.0f;
    float minOff = 0.0f;

    void Init(int length);
    void SetViewLength(int length);
    void Refresh();
    void Refresh222() { NextCells(); }
    void NextCells();
    void PrevCells();
    void MoveIndexCells(int curindex, int index, float detetime);
    void StopFromTargetIndex(int index);
    void StopFromTarget(float duration);
    void LerpTweenToTarget(glm::vec2 offset, bool isObstruction) { UpdateEnhanceScrollView(offset, isObstruction); }
    void UpdateEnhanceScrollView(glm::vec2 offset, bool isObstruction);
    void DatePickerBeginDrag(const ui::PointerEventData& e);
    void DatePickerDrag(const ui::PointerEventData& e);
    void DatePickerEndDrag(const ui::PointerEventData& e);
    void OnCellCreateAtIndex(int index);
    void InitItemConfig(UIDragDatePickerView* cell, int index);
    UIDragDatePickerView* ChoiceItem() const { return mChoiceItem.get(); }
    void SetChoiceItem(UIDragDatePickerView* item);
    // The demonstration handler: names the cell and its "Text" child after the index.
    void onDragFinishedEvent(int index, UIDragDatePickerView* item);

    // The cells in use, in display order.
    const std::vector<UIDragDatePickerView*>& cells() const { return mCellDatePickerItems; }
    int choiceIndex() const { return onChoiceIndex; }
    bool pageMoving() const { return pageMove_ && !pageMove_->done && !pageMove_->stopped; }

    void OnBeginDrag(const ui::PointerEventData& e) override { DatePickerBeginDrag(e); }
    void OnDrag(const ui::PointerEventData& e) override { DatePickerDrag(e); }
    void OnEndDrag(const ui::PointerEventData& e) override { DatePickerEndDrag(e); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Vertical() const { return mViewDirection == ViewDirection::Vertical; }
    float ContentHeight() const;
    float ContentWidth() const;
    float MarkerY() const;
    // Shapes and moves one cell by `move`.
    void ShapeAndMove(UIDragDatePickerView& cell, glm::vec2 move);
    void Recycle(glm::vec2 f);
    // False when the next cell would lie outside the view's bounds.
    bool RefillOne(glm::vec2 f, bool first);
    UIDragDatePickerView* Nearest() const;
    glm::vec2 MarkerInContent() const;
    float CellY(const UIDragDatePickerView& c) const;
    engine::Routine EasedMove(float duration, glm::vec2 v, int index, std::function<void()> done);
    void StartPageMove(float duration, glm::vec2 v, int index, std::function<void()> done);
    void ComputeBeginPosX();

    float m_visibleViewSize = 0.0f;
    glm::vec2 mCellSize{0.0f};
    std::vector<engine::SceneObject*> mCells;
    std::vector<UIDragDatePickerView*> mCellDatePickerItems;
    int viewCount = 0;
    engine::Ref<UIDragDatePickerView> mChoiceItem;
    bool m_Dragging = false;
    glm::vec2 m_Offset{0.0f};
    int m_Damping = 3;
    float m_SpeedFactor = 0.0f;
    float beginPosX = 0.0f;
    bool beginPosXSet_ = false;
    int onChoiceIndex = 0;
    engine::Ref<ui::RectTransform> tranRect;
    bool isInined = false;
    int mIndex = 0;
    engine::RoutineHandle pageMove_;
};
