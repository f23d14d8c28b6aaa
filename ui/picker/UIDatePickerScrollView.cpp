/*
 * Runs a picker wheel over a fixed set of cells. Init splits the content's children into an active
 * list, ordered along the wheel, and a reuse list. Drags, snaps and page moves all end in
 * UpdateEnhanceScrollView, which shifts the active cells, takes out those past the edge and puts
 * spare cells in at the trailing end with new indices. In a vertical wheel ItemLocalPosY is the
 * plain scroll position, while the transform shows it bent by the curves. Init must come first,
 * since the other calls work on the lists it fills.
 */
#include "ui/picker/UIDatePickerScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/log/Logger.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "ui/picker/UIDragDatePickerView.h"

namespace {

engine::Ref<UIDatePickerScrollView>& InstanceRef() {
    static engine::Ref<UIDatePickerScrollView> instance;
    return instance;
}

// Registered during static initialisation, so the hook exists before any view wakes.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { InstanceRef().reset(); });
    return true;
}();

// Limits the size of a step but keeps its direction: -500 with a limit of 300 gives -300.
float ClampKeepSign(float v, float limit) { return std::fabs(v) > limit ? std::copysign(limit, v) : v; }

glm::vec2 Local2(const engine::Transform& t) { return glm::vec2(t.localPosition()); }

}  // namespace

UIDatePickerScrollView* UIDatePickerScrollView::Instance() { return InstanceRef().get(); }

void UIDatePickerScrollView::Awake() {
    InstanceRef() = engine::Ref<UIDatePickerScrollView>(this);
    ComputeBeginPosX();
}

void UIDatePickerScrollView::OnDestroy() {
    // Another view may have woken since and taken the place; only the current holder clears it.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

// Takes the arc's left edge from the first cell's x, once, before InitItemConfig changes that x.
// ShapeAndMove later adds 120 times the curve value, so a value of 1 puts a cell back at this
// original x.
void UIDatePickerScrollView::ComputeBeginPosX() {
    if (beginPosXSet_ || !Vertical() || isInined || !mContentRectTransform) return;
    engine::SceneObject* content = mContentRectTransform->sceneObject();
    if (content->childCount() == 0) return;
    beginPosX = content->GetChild(0)->transform().localPosition().x - 120.0f;
    beginPosXSet_ = true;
}

float UIDatePickerScrollView::ContentHeight() const {
    return mContentRectTransform ? mContentRectTransform->rect().height : 0.0f;
}
float UIDatePickerScrollView::ContentWidth() const {
    return mContentRectTransform ? mContentRectTransform->rect().width : 0.0f;
}
// Compared directly with cell positions in the shaping and limit code, which needs the marker's
// parent and the content to share an origin and scale.
float UIDatePickerScrollView::MarkerY() const {
    return mTargetRectTransform ? mTargetRectTransform->transform().localPosition().y : 0.0f;
}

float UIDatePickerScrollView::CellY(const UIDragDatePickerView& c) const { return c.trs()->localPosition().y; }

void UIDatePickerScrollView::Init(int length) {
    if (!mContentRectTransform || mContentRectTransform->sceneObject()->childCount() == 0) {
        Logger::LogError(kNoCellsError);
        return;
    }
    // Set up in code after waking: the arc's left edge comes from the first cell now.
    ComputeBeginPosX();
    engine::SceneObject* content = mContentRectTransform->sceneObject();
    viewCount = length;
    mReUseCellList.clear();
    mCells.clear();
    mCellDatePickerItems.clear();
    if (auto* first = ui::RectTransform::Of(content->GetChild(0))) mCellSize = first->rect().size();
    m_visibleViewSize = Vertical() ? ContentHeight() : ContentWidth();
    // The bound is inclusive because the wheel uses one cell more than it shows: a length of 5
    // takes children 0 to 5. Those with an index below maxCount become active and the rest wait as
    // spares, so with maxCount 3 children 3, 4 and 5 are spares.
    for (int i = 0; i <= length; ++i) {
        if (static_cast<size_t>(i) >= content->childCount()) {
            Logger::LogError(kTooFewCellsError);
            continue;
        }
        engine::SceneObject* child = content->GetChild(size_t(i));
        auto* cell = child->GetComponentInChildren<UIDragDatePickerView>(true);
        if (!cell) {
            Logger::LogError(kTooFewCellsError);
            continue;
        }
        mCells.push_back(child);
        cell->SetScrollView(this, &child->transform());
        cell->SetIndex(i);
        (i < maxCount ? mCellDatePickerItems : mReUseCellList).push_back(cell);
    }
    // Layout waits for a second loop because InitItemConfig changes the sibling order, while the
    // loop above finds children by their position.
    for (size_t i = 0; i < mCellDatePickerItems.size(); ++i) {
        InitItemConfig(mCellDatePickerItems[i], mCellDatePickerItems[i]->GetIndex());
        mCellDatePickerItems[i]->OnRefresh();
    }
    SetViewLength(length);
    onChoice.Invoke(0);
    isInined = true;
}

void UIDatePickerScrollView::SetViewLength(int length) {
    // Stored for vertical wheels too, since paging reads its size. Only a horizontal one is
    // resized: 5 cells of width 100 with an interval of 10 give 550.
    tranRect = engine::Ref<ui::RectTransform>(ui::RectTransform::Of(sceneObject()));
    if (!Vertical() && tranRect)
        tranRect->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Horizontal,
                                            static_cast<float>(length) * (mCellSize.x + mCellInterval));
}

void UIDatePickerScrollView::InitItemConfig(UIDragDatePickerView* cell, int i) {
    auto* rt = ui::RectTransform::Of(cell->trs()->sceneObject());
    if (!rt) return;
    glm::vec2 anchor = mAnchors == AnchorsType::Center ? glm::vec2(0.5f, 0.5f)
                       : mAnchors == AnchorsType::CenterUp ? glm::vec2(0.5f, 1.0f)
                                                           : glm::vec2(0.0f, 0.5f);
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(anchor);
    float fi = static_cast<float>(i);
    if (Vertical()) {
        // Distance down from the anchor. With a height of 60 and an interval of 10, cell 2 under
        // Center gets 120 + 30 - 10 = 140 and is placed at -140; the other anchors take off only
        // half the interval, giving 145.
        float d = mCellSize.y * fi + mCellInterval * (fi + 1) -
                  (mAnchors == AnchorsType::Center ? mCellInterval : mCellInterval / 2);
        rt->SetAnchoredPosition3D({0.0f, -d, 0.0f});
        // Read back after the anchors, pivot and position are set, as this is the unbent position
        // that all later moves build on. The zero move that follows only applies the curves.
        cell->ItemLocalPosY = cell->trs()->localPosition().y;
        ShapeAndMove(*cell, glm::vec2(0.0f));
    } else {
        rt->SetAnchoredPosition3D({mCellSize.x * fi + mCellInterval * (fi + 1) - mCellInterval / 2, 0.0f, 0.0f});
    }
    cell->trs()->sceneObject()->SetSiblingIndex(static_cast<int>(cell->trs()->sceneObject()->parent()->childCount()) - 1);
}

// Bends a cell's position by its distance from the marker, then adds the move. The curves are read
// at the position before the move. Both curve inputs are 0.5 for a cell exactly on the marker.
void UIDatePickerScrollView::ShapeAndMove(UIDragDatePickerView& cell, glm::vec2 move) {
    float H = ContentHeight(), ty = MarkerY();
    float y = cell.ItemLocalPosY;
    float xParam = curveX.Evaluate(std::fabs((y - (ty - (H + 300.0f) / 2)) / (H + 300.0f)));
    engine::Transform& t = *cell.trs();
    if (Vertical()) {
        float b = curveY.Evaluate(H != 0.0f ? std::fabs((y - (ty + H / 2)) / H) : 0.0f);
        // Pulls the cell toward the marker by the share the curve leaves out: with y 200, the
        // marker at 0 and a curve value of 0.75, the cell is drawn at 150. A value of 1 leaves it
        // in place.
        float shapedY = y - (1.0f - b) * (y - ty);
        glm::vec3 pos(xParam * 120.0f + beginPosX, shapedY + move.y, t.localPosition().z);
        // The plain position takes the move without the bend, so the bending does not pile up from
        // one step to the next.
        cell.ItemLocalPosY += move.y;
        cell.UpdateScrollViewItems(pos, xParam, isChangeScale, MaxScale);
    } else {
        glm::vec3 pos = t.localPosition() + glm::vec3(move.x, 0.0f, 0.0f);
        cell.UpdateScrollViewItems(pos, xParam, isChangeScale, MaxScale);
    }
}

// Moves the wheel by one step. With isObstruction set, a wheel that does not loop is held at its
// ends; the eased moves pass false and skip that limit. Cells must shift first, then leave, then
// be refilled, since each stage reads positions left by the one before.
void UIDatePickerScrollView::UpdateEnhanceScrollView(glm::vec2 f, bool isObstruction) {
    if (mCellDatePickerItems.empty() || !mContentRectTransform) return;
    f.y = ClampKeepSign(f.y, ContentHeight());
    f.x = ClampKeepSign(f.x, ContentWidth());
    if (!isLoop && isObstruction) {
        UIDragDatePickerView* first = *std::min_element(
            mCellDatePickerItems.begin(), mCellDatePickerItems.end(),
            [](const UIDragDatePickerView* a, const UIDragDatePickerView* b) { return a->GetIndex() < b->GetIndex(); });
        UIDragDatePickerView* last = mCellDatePickerItems.back();
        float ty = MarkerY();
        float mx = mTargetRectTransform ? mTargetRectTransform->transform().localPosition().x : 0.0f;
        float mw = mTargetRectTransform ? mTargetRectTransform->rect().width : 0.0f;
        if (first->GetIndex() == 0) {
            if (Vertical()) {
                // Keeps the first cell from dropping below the marker: with the marker at 0, the
                // cell at 50 and a step of -80, the step becomes -50 and the cell stops on the
                // marker. Horizontal wheels are slowed by the divisor instead of stopped.
                if (ty > CellY(*first) + f.y) f.y = ty - CellY(*first);
            } else if (first->trs()->localPosition().x + f.x > mCellInterval + mx + mw) {
                f.x /= obstruction;
            }
        }
        if (maxCount == last->GetIndex() + 1) {
            if (Vertical()) {
                if (ty < CellY(*last) + f.y) f.y = ty - CellY(*last);
            } else if (last->trs()->localPosition().x + f.x < mx + 2 * mw - (mCellInterval + mCellSize.x)) {
                f.x /= obstruction;
            }
        }
    }
    for (UIDragDatePickerView* cell : mCellDatePickerItems) ShapeAndMove(*cell, f);
    Recycle(f);
    // One cell always, as the wheel always did; more while a gap remains after a long step.
    size_t bound = mReUseCellList.size();
    for (size_t i = 0; i <= bound && RefillOne(f, i == 0); ++i) {
    }
}

// Moves cells that have passed the edge to the reuse list. A vertical wheel tests only the edge it
// is moving toward: with a height of 60, an interval of 10 and a content height of 300, a cell
// leaves above 70 when moving up, or below -310 otherwise, measured from the content.
void UIDatePickerScrollView::Recycle(glm::vec2 f) {
    glm::vec2 c = Local2(mContentRectTransform->transform());
    float step = Vertical() ? mCellSize.y + mCellInterval : mCellSize.x + mCellInterval;
    auto leaves = [&](const UIDragDatePickerView& cell) {
        glm::vec2 p = Local2(*cell.trs()) + c;  // in the content's parent's space
        if (Vertical()) {
            if (f.y > 0) {
                maxOff = c.y + step;
                return p.y > maxOff;
            }
            minOff = c.y - mCellInterval - ContentHeight();
            return p.y < minOff;
        }
        maxOff = c.x + 2 * ContentWidth();
        minOff = c.x - mCellSize.x + ContentWidth();
        return p.x > maxOff || p.x < minOff;
    };
    for (size_t i = 0; i < mCellDatePickerItems.size();) {
        UIDragDatePickerView* cell = mCellDatePickerItems[i];
        if (!leaves(*cell)) {
            ++i;
            continue;
        }
        mReUseCellList.push_back(cell);
        cell->OnRecycle(static_cast<int>(i));
        // The index stays put after an erase, because the next cell has slid into this slot.
        mCellDatePickerItems.erase(mCellDatePickerItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Places one spare beyond the end that the movement opens up and gives it the neighbouring index.
// Returns false when no spare or no active neighbour is left, when a wheel that does not loop has
// run out of data, or, after the first cell, when the place would already lie outside the view.
bool UIDatePickerScrollView::RefillOne(glm::vec2 f, bool first) {
    if (mReUseCellList.empty() || mCellDatePickerItems.empty()) return false;
    glm::vec2 c = Local2(mContentRectTransform->transform());
    float stepY = mCellSize.y + mCellInterval, stepX = mCellSize.x + mCellInterval;
    // Upward or leftward movement opens a gap after the last cell, so the next index is needed;
    // the other way needs the previous one. A horizontal step of zero counts as forward.
    bool forward = Vertical() ? f.y > 0 : f.x <= 0;
    UIDragDatePickerView* cell = mReUseCellList.front();
    if (forward) {
        UIDragDatePickerView* last = mCellDatePickerItems.back();
        int next = last->GetIndex() + 1;
        if (!isLoop && next >= maxCount) return false;
        if (Vertical()) {
            float y = last->ItemLocalPosY - stepY;
            if (!first && y + c.y < c.y - mCellInterval - ContentHeight()) return false;
            glm::vec3 p = cell->trs()->localPosition();
            cell->trs()->SetLocalPosition({p.x, y, p.z});
            // The new place is worked out from the neighbour's plain position, not its bent one,
            // which keeps the spacing even.
            cell->ItemLocalPosY = y;
        } else {
            float x = last->trs()->localPosition().x + stepX;
            if (!first && x + c.x > c.x + 2 * ContentWidth()) return false;
            glm::vec3 p = cell->trs()->localPosition();
            cell->trs()->SetLocalPosition({x, p.y, p.z});
        }
        mReUseCellList.erase(mReUseCellList.begin());
        // Wraps past the end: with maxCount 12, the cell after index 11 shows 0. Pushing it to the
        // back keeps the list in wheel order, on which the next refill relies.
        cell->OnRefresh(next >= maxCount ? 0 : next);
        mCellDatePickerItems.push_back(cell);
    } else {
        UIDragDatePickerView* front = mCellDatePickerItems.front();
        int prev = front->GetIndex() - 1;
        if (!isLoop && prev < 0) return false;
        if (Vertical()) {
            float y = front->ItemLocalPosY + stepY;
            if (!first && y + c.y > c.y + stepY) return false;
            glm::vec3 p = cell->trs()->localPosition();
            cell->trs()->SetLocalPosition({p.x, y, p.z});
            cell->ItemLocalPosY = y;
        } else {
            float x = front->trs()->localPosition().x - stepX;
            if (!first && x + c.x < c.x - mCellSize.x + ContentWidth()) return false;
            glm::vec3 p = cell->trs()->localPosition();
            cell->trs()->SetLocalPosition({x, p.y, p.z});
        }
        mReUseCellList.erase(mReUseCellList.begin());
        // The mirror case: with maxCount 12, the cell before index 0 shows 11.
        cell->OnRefresh(prev < 0 ? maxCount - 1 : prev);
        mCellDatePickerItems.insert(mCellDatePickerItems.begin(), cell);
    }
    return true;
}

void UIDatePickerScrollView::DatePickerBeginDrag(const ui::PointerEventData&) {
    if (isActive) m_Dragging = true;
}

void UIDatePickerScrollView::DatePickerDrag(const ui::PointerEventData& e) {
    if (!isActive) return;
    // The latest delta is remembered even when it is zero, because DatePickerEndDrag uses it to
    // tell a resting finger from a flick.
    m_Offset = e.delta;
    if (e.delta != glm::vec2(0.0f)) UpdateEnhanceScrollView(e.delta * moveSpeed, true);
}

void UIDatePickerScrollView::DatePickerEndDrag(const ui::PointerEventData&) {
    if (!isActive) return;
    m_Dragging = false;
    if (!mTargetRectTransform) return;
    // A looping wheel that glides on waits for the glide; every other one snaps now, and only
    // once: the glide that would follow is dropped.
    if (m_Offset == glm::vec2(0.0f) || !isLoop || !isSlipMove) {
        m_Offset = glm::vec2(0.0f);
        m_SpeedFactor = 0.0f;
        StopFromTarget(0.2f);
    }
}

void UIDatePickerScrollView::LateUpdate() {
    if (m_Dragging || m_Offset == glm::vec2(0.0f) || !isSlipMove) return;
    // A timer for the delayed snap, which comes when it reaches 1: with m_Damping 4 that takes a
    // quarter of a second. Clearing m_Offset afterwards makes the snap happen once per release.
    m_SpeedFactor += engine::Time::deltaTime * static_cast<float>(m_Damping);
    if (m_SpeedFactor < 1.0f) return;
    m_Offset = glm::vec2(0.0f);
    m_SpeedFactor = 0.0f;
    if (mTargetRectTransform) StopFromTarget(0.2f);
}

// Goes through world space, so the marker need not be a child of the content. Both transforms must
// be present; the callers check the marker first.
glm::vec2 UIDatePickerScrollView::MarkerInContent() const {
    glm::vec3 world = mTargetRectTransform->transform().position();
    return glm::vec2(mContentRectTransform->transform().InverseTransformPoint(world));
}

// Compares drawn positions along the scroll axis. On a tie the earlier cell in the list wins, and
// the result is null without a marker or active cells.
UIDragDatePickerView* UIDatePickerScrollView::Nearest() const {
    if (!mTargetRectTransform) return nullptr;
    glm::vec3 marker = mTargetRectTransform->transform().position();
    UIDragDatePickerView* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (UIDragDatePickerView* cell : mCellDatePickerItems) {
        glm::vec3 p = cell->trs()->position();
        float d = Vertical() ? std::fabs(p.y - marker.y) : std::fabs(p.x - marker.x);
        if (d < bestDistance) {
            bestDistance = d;
            best = cell;
        }
    }
    return best;
}

void UIDatePickerScrollView::SetChoiceItem(UIDragDatePickerView* item) {
    mChoiceItem = engine::Ref<UIDragDatePickerView>(item);
    // A null item clears the held choice but leaves onChoiceIndex at its last value.
    if (!item) return;
    onChoiceIndex = item->GetIndex();
    if (onChoiceItem) onChoiceItem(onChoiceIndex, item);
}

// Chooses the nearest cell and brings it to the marker. Listeners hear of the choice before the
// movement starts, not when it ends.
void UIDatePickerScrollView::StopFromTarget(float duration) {
    UIDragDatePickerView* chosen = Nearest();
    if (!chosen) return;
    glm::vec2 marker = MarkerInContent();
    glm::vec2 cellPos = Local2(*chosen->trs());
    // The drawn y is already pulled toward the marker and would give too short a move: a cell at a
    // plain 100 may be drawn at 75, yet it needs a shift of the full 100.
    if (Vertical()) cellPos.y = chosen->ItemLocalPosY;
    glm::vec2 v = marker - cellPos;
    SetChoiceItem(chosen);
    onChoice.Invoke(chosen->GetIndex());
    if (mAnchors != AnchorsType::Center) v += glm::vec2(mCellInterval / 2, mCellInterval / 2);
    if (duration > 0.0f) StartRoutine(EasedMove(duration, v, -1, nullptr), "DatePickerSnap");
    else UpdateEnhanceScrollView(v, true);
}

// Brings a data index to the marker at once. If no active cell shows it, a vertical wheel relabels
// its active cells around the nearest one, while a horizontal wheel does nothing. The choice is
// reported through onChoiceItem only; onChoice is not fired here.
void UIDatePickerScrollView::StopFromTargetIndex(int index) {
    if (!mTargetRectTransform || mCellDatePickerItems.empty()) return;
    UIDragDatePickerView* cell = nullptr;
    for (UIDragDatePickerView* c : mCellDatePickerItems)
        if (c->GetIndex() == index) cell = c;
    glm::vec2 marker = MarkerInContent();
    if (!cell) {
        if (!Vertical()) return;
        UIDragDatePickerView* picked = Nearest();
        int n = static_cast<int>(mCellDatePickerItems.size());
        int pickedPos = static_cast<int>(std::find(mCellDatePickerItems.begin(), mCellDatePickerItems.end(), picked) -
                                         mCellDatePickerItems.begin());
        int base = index - pickedPos;
        if (!isLoop && maxCount > 0) {
            // The window of indices stays inside [0, maxCount); the picked cell shows `index`.
            base = std::clamp(base, 0, std::max(0, maxCount - n));
            pickedPos = std::clamp(index - base, 0, n - 1);
            picked = mCellDatePickerItems[size_t(pickedPos)];
        }
        for (int i = 0; i < n; ++i) {
            int shown = base + i;
            // The remainder of a negative number is negative in C++, hence the added maxCount: a
            // base of -2 with maxCount 12 shows 10, 11, 0 and so on.
            if (isLoop && maxCount > 0) shown = ((shown % maxCount) + maxCount) % maxCount;
            mCellDatePickerItems[size_t(i)]->OnRefresh(shown);
            if (onDragFinished) onDragFinished(i, mCellDatePickerItems[size_t(i)]);
        }
        cell = picked;
    }
    glm::vec2 cellPos = Local2(*cell->trs());
    if (Vertical()) cellPos.y = cell->ItemLocalPosY;
    glm::vec2 v = marker - cellPos;
    SetChoiceItem(cell);
    v += glm::vec2(mCellInterval / 2, mCellInterval / 2);
    UpdateEnhanceScrollView(v, true);
}

// Spreads a move over frames at constant speed, then reports the index unless it is -1 and calls
// the callback. With a duration of zero or less nothing moves, but both of those still happen.
engine::Routine UIDatePickerScrollView::EasedMove(float duration, glm::vec2 v, int index, std::function<void()> done) {
    float elapsed = 0.0f;
    glm::vec2 previous(0.0f);
    while (elapsed < duration) {
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::deltaTime;
        glm::vec2 p = v * std::min(elapsed / duration, 1.0f);
        // Each frame passes only the difference from the last one. Progress is capped at 1, so a
        // long final frame does not overshoot: a move of 100 over 0.5 seconds at 0.25 per frame
        // gives two steps of 50.
        UpdateEnhanceScrollView(p - previous, false);
        previous = p;
    }
    if (index != -1) onChoice.Invoke(index);
    if (done) done();
}

void UIDatePickerScrollView::StartPageMove(float duration, glm::vec2 v, int index, std::function<void()> done) {
    pageMove_ = StartRoutine(EasedMove(duration, v, index, std::move(done)), "DatePickerPage");
}

void UIDatePickerScrollView::NextCells() {
    // A second page move is refused while one runs; in a horizontal wheel it would also save the
    // temporary isLoop value as the one to restore.
    if (pageMoving()) return;
    float W = tranRect ? tranRect->rect().width : 0.0f, H = tranRect ? tranRect->rect().height : 0.0f;
    if (Vertical()) {
        StartPageMove(0.5f, {0.0f, H}, -1, nullptr);
        return;
    }
    bool loop = isLoop;
    // Looping is switched on for the length of the move so that refills can wrap past the end; the
    // callback puts the old setting back.
    isLoop = true;
    int n = onChoiceIndex + viewCount;
    glm::vec2 v(-W, 0.0f);
    // With maxCount 12 and viewCount 5 the pages start at 0, 5 and 7. From 5 the next page would
    // run past the end, so the wheel moves just 12 - 10 = 2 cells and starts at 7; from 7 it
    // returns to 0 with a full page move.
    if (n == maxCount) {
        onChoiceIndex = 0;
    } else if (n + viewCount - 1 > maxCount - 1) {
        onChoiceIndex = maxCount - viewCount;
        v = glm::vec2(-(mCellSize.x + mCellInterval) * static_cast<float>(maxCount - n), 0.0f);
    } else {
        onChoiceIndex = n;
    }
    StartPageMove(obstructionTime, v, -1, [this, loop] { isLoop = loop; });
}

void UIDatePickerScrollView::PrevCells() {
    if (pageMoving()) return;
    float W = tranRect ? tranRect->rect().width : 0.0f, H = tranRect ? tranRect->rect().height : 0.0f;
    if (Vertical()) {
        StartPageMove(0.5f, {0.0f, -H}, -1, nullptr);
        return;
    }
    bool loop = isLoop;
    isLoop = true;
    glm::vec2 v(W, 0.0f);
    // With maxCount 12 and viewCount 5, index 0 goes back to 7, and 7 goes to 2. From 2 less than
    // a page remains, so the wheel moves 2 cells and stops at 0.
    if (onChoiceIndex == 0) {
        onChoiceIndex = maxCount - viewCount;
    } else if (onChoiceIndex - viewCount < 0) {
        v = glm::vec2((mCellSize.x + mCellInterval) * static_cast<float>(onChoiceIndex), 0.0f);
        onChoiceIndex = 0;
    } else {
        onChoiceIndex -= viewCount;
    }
    StartPageMove(obstructionTime, v, -1, [this, loop] { isLoop = loop; });
}

void UIDatePickerScrollView::MoveIndexCells(int curindex, int index, float detetime) {
    if (Vertical()) {
        // Going from index 3 to 5 with a cell step of 70 moves the cells up by 140, and onChoice
        // receives 5 at the end.
        StartRoutine(EasedMove(detetime, {0.0f, (mCellSize.y + mCellInterval) * static_cast<float>(index - curindex)}, index,
                               nullptr),
                     "DatePickerMoveIndex");
    } else {
        float W = tranRect ? tranRect->rect().width : 0.0f;
        StartRoutine(EasedMove(detetime, {-W, 0.0f}, -1, nullptr), "DatePickerMoveIndex");
    }
}

void UIDatePickerScrollView::Refresh() {
    if (!mContentRectTransform) return;
    engine::SceneObject* content = mContentRectTransform->sceneObject();
    // Everything is hidden first and then the active cells are shown again, so spares stay hidden.
    for (size_t i = 0; i < content->childCount(); ++i) content->GetChild(i)->SetActive(false);
    // The negative case is cut off before the cast, as a negative int would turn into a huge
    // size_t.
    size_t limit = static_cast<size_t>(std::max(0, maxCount + 1));
    for (size_t i = 0; i < mCellDatePickerItems.size() && i < limit; ++i) {
        UIDragDatePickerView* cell = mCellDatePickerItems[i];
        cell->trs()->sceneObject()->SetActive(true);
        if (onDragFinished) onDragFinished(cell->GetIndex(), cell);
    }
}

// Redraws the data at one index if it is on the wheel; otherwise nothing happens. The loop does
// not stop at the first match, so a wheel showing the same index twice updates both cells.
void UIDatePickerScrollView::OnCellCreateAtIndex(int index) {
    for (UIDragDatePickerView* cell : mCellDatePickerItems)
        if (cell->GetIndex() == index) {
            cell->OnRefresh();
            if (onDragFinished) onDragFinished(index, cell);
        }
}

void UIDatePickerScrollView::onDragFinishedEvent(int index, UIDragDatePickerView* item) {
    if (!item) return;
    // Counts the calls that brought an item; a null item returns before this.
    ++mIndex;
    std::string name = "这是第 " + std::to_string(index) + " 数据";
    item->sceneObject()->SetName(name);
    // The child is optional, and an item without one is still renamed.
    if (engine::SceneObject* text = item->sceneObject()->FindChild("Text")) text->SetName(name);
}
