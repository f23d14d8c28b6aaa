/*
 * Exposes the wheel picker and its cells to Lua as two script classes. Bindings forward to the C++
 * members, with small adapters where Lua values don't fit: a script function is wrapped in a
 * std::function before it is stored, and an absent pointer record is replaced by a blank one.
 * Scripts fill cells through the cell class's events and steer the wheel through the picker class.
 */
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/ui/EventLua.h"
#include "platform/ui/events/PointerEventDataLua.h"
#include "ui/picker/UIDatePickerScrollView.h"
#include "ui/picker/UIDragDatePickerView.h"

namespace {
using Picker = UIDatePickerScrollView;
using Cell = UIDragDatePickerView;
using Record = std::optional<ui::PointerEventData>;

// A script function as a notification (index, cell); nil clears it.
Picker::OnDragNotification Notification(lua::LuaRef fn, const char* name) {
    // A value that isn't a function, nil included, yields an empty std::function, so assigning nil
    // removes the handler.
    if (!fn.IsFunction()) return nullptr;
    auto cb = lua::LuaCallback<void(int, Cell*)>::FromRef(std::move(fn), name);
    // The closure holds its own copy of the callback, so the handler outlives this function's
    // local.
    return [cb](int index, Cell* item) { cb(index, item); };
}
// Lets the drag methods accept a missing record. The blank event is static because a reference to
// it is returned; otherwise the reference points into the caller's optional and is valid only
// while that lives.
const ui::PointerEventData& Or(const Record& r) {
    static const ui::PointerEventData none{};
    return r ? *r : none;
}
}  // namespace

void BindUIDatePickerScrollView(lua::Module& m) {
    // OnRefresh is bound twice, told apart by argument count: with no argument the cell reports
    // its present index again, with one it takes that index first.
    m.Class<Cell>("UIDragDatePickerView")
        .Property("onClick", ui::EventProperty(&Cell::onClick))
        .Property("onPressDown", ui::EventProperty(&Cell::onPressDown))
        .Property("onPressUp", ui::EventProperty(&Cell::onPressUp))
        .Property("onBeginDrag", ui::EventProperty(&Cell::onBeginDrag))
        .Property("onDrag", ui::EventProperty(&Cell::onDrag))
        .Property("onDragEnd", ui::EventProperty(&Cell::onDragEnd))
        .Property("onPointerEnter", ui::EventProperty(&Cell::onPointerEnter))
        .Property("onPointerExit", ui::EventProperty(&Cell::onPointerExit))
        .Property("onRefresh", ui::EventProperty(&Cell::onRefresh))
        .Property("onRecycle", ui::EventProperty(&Cell::onRecycle))
        .Property("ItemLocalPosY", &Cell::ItemLocalPosY)
        .Property("deltaPos", &Cell::deltaPos)
        .Property("gameObject", [](const Cell& c) { return c.sceneObject(); })
        .Method("SetIndex", &Cell::SetIndex)
        .Method("GetIndex", &Cell::GetIndex)
        .Method("OnRefresh", [](Cell& c) { c.OnRefresh(); })
        .Method("OnRefresh", [](Cell& c, int i) { c.OnRefresh(i); })
        .Method("OnRecycle", &Cell::OnRecycle);

    // Settings such as maxCount and isLoop are bound as plain members, so a script write changes
    // the value and runs no picker method, while ChoiceItem is written through SetChoiceItem.
    // onDragFinished and onChoiceItem hold one handler each: a new assignment replaces the old
    // one, and reading them gives an empty reference. The drag lambdas own their record, which
    // keeps the reference from Or valid for the whole call.
    m.Class<Picker>("UIDatePickerScrollView")
        .StaticProperty("Instance", &Picker::Instance)
        .Property("onChoice", ui::EventProperty(&Picker::onChoice))
        .Property("onDragFinished", [](const Picker&) { return lua::LuaRef(); },
                  [](Picker& p, lua::LuaRef fn) { p.onDragFinished = Notification(std::move(fn), "onDragFinished"); })
        .Property("onChoiceItem", [](const Picker&) { return lua::LuaRef(); },
                  [](Picker& p, lua::LuaRef fn) { p.onChoiceItem = Notification(std::move(fn), "onChoiceItem"); })
        .Property("mCellInterval", &Picker::mCellInterval)
        .Property("mTotalCellCount", &Picker::mTotalCellCount)
        .Property("curDragValue", &Picker::curDragValue)
        .Property("maxCount", &Picker::maxCount)
        .Property("moveSpeed", &Picker::moveSpeed)
        .Property("isLoop", &Picker::isLoop)
        .Property("isSlipMove", &Picker::isSlipMove)
        .Property("obstructionTime", &Picker::obstructionTime)
        .Property("obstruction", &Picker::obstruction)
        .Property("isActive", &Picker::isActive)
        .Property("isChangeScale", &Picker::isChangeScale)
        .Property("MaxScale", &Picker::MaxScale)
        .Property("maxOff", &Picker::maxOff)
        .Property("minOff", &Picker::minOff)
        .Property("ChoiceItem", &Picker::ChoiceItem, &Picker::SetChoiceItem)
        .Method("Init", &Picker::Init)
        .Method("SetViewLength", &Picker::SetViewLength)
        .Method("Refresh", &Picker::Refresh)
        .Method("Refresh222", &Picker::Refresh222)
        .Method("NextCells", &Picker::NextCells)
        .Method("PrevCells", &Picker::PrevCells)
        .Method("MoveIndexCells", &Picker::MoveIndexCells)
        .Method("StopFromTargetIndex", &Picker::StopFromTargetIndex)
        .Method("StopFromTarget", &Picker::StopFromTarget)
        .Method("LerpTweenToTarget", &Picker::LerpTweenToTarget)
        .Method("UpdateEnhanceScrollView", &Picker::UpdateEnhanceScrollView)
        .Method("DatePickerBeginDrag", [](Picker& p, Record r) { p.DatePickerBeginDrag(Or(r)); })
        .Method("DatePickerDrag", [](Picker& p, Record r) { p.DatePickerDrag(Or(r)); })
        .Method("DatePickerEndDrag", [](Picker& p, Record r) { p.DatePickerEndDrag(Or(r)); })
        .Method("OnCellCreateAtIndex", &Picker::OnCellCreateAtIndex)
        .Method("InitItemConfig", &Picker::InitItemConfig)
        .Method("onDragFinishedEvent", &Picker::onDragFinishedEvent);
}
