#include <optional>

#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventLua.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/PointerEventDataLua.h"
#include "ui/events/UIEvents.h"
#include "ui/events/UIHUDPositionFollow.h"
#include "ui/events/UIPointerClick.h"
#include "ui/events/UIPointerDoubleClick.h"
#include "ui/events/UIPointerDownUp.h"
#include "ui/events/UIPointerDrag.h"
#include "ui/events/UIPointerLongPress.h"
#include "ui/events/UIPointerRaycast.h"

namespace {
using ui::EventProperty;
using ui::PointerEventData;
using Record = std::optional<PointerEventData>;
const PointerEventData& Or(const Record& r) {
    static const PointerEventData none{};
    return r ? *r : none;
}
}  // namespace

void BindUIEvents(lua::Module& m) {
    ui::BindEvent<UIPointerEvent, const PointerEventData*>(m, "UIPointerEvent")
        .Method("Invoke", [](ui::EventHandle<UIPointerEvent>& h, Record r) { h.Get().Invoke(r ? &*r : nullptr); });
    ui::BindEvent<UIRefreshEvent, int>(m, "UIRefreshEvent")
        .Method("Invoke", [](ui::EventHandle<UIRefreshEvent>& h, int i) { h.Get().Invoke(i); });
    ui::BindEvent<UIChoiceEvent, int>(m, "UIChoiceEvent")
        .Method("Invoke", [](ui::EventHandle<UIChoiceEvent>& h, int i) { h.Get().Invoke(i); });
    ui::BindEvent<UIColliderEvent, const std::vector<engine::SceneObject*>&>(m, "UIColliderEvent");
    ui::BindEvent<UIPlainEvent>(m, "UI.Event").Method("Invoke", [](ui::EventHandle<UIPlainEvent>& h) { h.Get().Invoke(); });

    m.Class<UIPointerClick>("UIPointerClick")
        .Property("startPos", &UIPointerClick::startPos)
        .Property("endPos", &UIPointerClick::endPos)
        .Property("check", &UIPointerClick::check)
        .Property("onClick", EventProperty(&UIPointerClick::onClick))
        .Property("onPointerDown", EventProperty(&UIPointerClick::onPointerDown))
        .Property("onPointerUp", EventProperty(&UIPointerClick::onPointerUp))
        .Property("onPointerEnter", EventProperty(&UIPointerClick::onPointerEnter))
        .Property("onPointerExit", EventProperty(&UIPointerClick::onPointerExit))
        .Property("onClickByDistance", EventProperty(&UIPointerClick::onClickByDistance))
        .Method("OnPointerClick", [](UIPointerClick& c, Record r) { c.OnPointerClick(Or(r)); })
        .Method("OnPointerDown", [](UIPointerClick& c, Record r) { c.OnPointerDown(Or(r)); })
        .Method("OnPointerUp", [](UIPointerClick& c, Record r) { c.OnPointerUp(Or(r)); })
        .Method("OnPointerEnter", [](UIPointerClick& c, Record r) { c.OnPointerEnter(Or(r)); })
        .Method("OnPointerExit", [](UIPointerClick& c, Record r) { c.OnPointerExit(Or(r)); });

    m.Class<UIPointerDoubleClick>("UIPointerDoubleClick")
        .Property("onClick", EventProperty(&UIPointerDoubleClick::onClick))
        .Property("Interval", &UIPointerDoubleClick::Interval)
        .Method("OnPointerDown", [](UIPointerDoubleClick& c, Record r) { c.OnPointerDown(Or(r)); });

    m.Class<UIPointerDownUp>("UIPointerDownUp")
        .Property("onPressDown", EventProperty(&UIPointerDownUp::onPressDown))
        .Property("onPressUp", EventProperty(&UIPointerDownUp::onPressUp))
        .Method("OnPointerDown", [](UIPointerDownUp& c, Record r) { c.OnPointerDown(Or(r)); })
        .Method("OnPointerUp", [](UIPointerDownUp& c, Record r) { c.OnPointerUp(Or(r)); });

    m.Class<UIPointerDrag>("UIPointerDrag")
        .Property("onBeginDrag", EventProperty(&UIPointerDrag::onBeginDrag))
        .Property("onDrag", EventProperty(&UIPointerDrag::onDrag))
        .Property("onEndDrag", EventProperty(&UIPointerDrag::onEndDrag));

    m.Class<UIPointerLongPress>("UIPointerLongPress")
        .Property("durationThreshold", &UIPointerLongPress::durationThreshold)
        .Property("longPressInterval", &UIPointerLongPress::longPressInterval)
        .Property("longPressIntervalTimes", &UIPointerLongPress::longPressIntervalTimes)
        .Property("onLongPress", EventProperty(&UIPointerLongPress::onLongPress))
        .Property("onLongPress2", EventProperty(&UIPointerLongPress::onLongPress2))
        .Property("onClick", EventProperty(&UIPointerLongPress::onClick))
        .Property("onPointerUp", EventProperty(&UIPointerLongPress::onPointerUp))
        .Property("isPointerDown", &UIPointerLongPress::isPointerDown)
        .Property("longPressTriggered", &UIPointerLongPress::longPressTriggered)
        .Property("timePressStarted", &UIPointerLongPress::timePressStarted)
        .Method("OnPointerDown", [](UIPointerLongPress& c, Record r) { c.OnPointerDown(Or(r)); })
        .Method("OnPointerUp", [](UIPointerLongPress& c, Record r) { c.OnPointerUp(Or(r)); })
        .Method("OnPointerExit", [](UIPointerLongPress& c, Record r) { c.OnPointerExit(Or(r)); })
        .Method("OnPointerClick", [](UIPointerLongPress& c, Record r) { c.OnPointerClick(Or(r)); });

    m.Class<UIPointerRaycast>("UIPointerRaycast")
        .Property("onPressDown", EventProperty(&UIPointerRaycast::onPressDown))
        .Property("isRaycastTesting", &UIPointerRaycast::isRaycastTesting)
        .Property("touchPosition", [](const UIPointerRaycast& c) { return c.touchPosition; });

    m.Class<UIHUDPositionFollow>("UIHUDPositionFollow")
        .Method("BindTarget", &UIHUDPositionFollow::BindTarget)
        .Method("RemoveBindTarget", &UIHUDPositionFollow::RemoveBindTarget)
        .Method("OpenCalculate", &UIHUDPositionFollow::OpenCalculate)
        .Method("CloseCalculate", &UIHUDPositionFollow::CloseCalculate)
        .Method("OnChangePoint", &UIHUDPositionFollow::OnChangePoint)
        .Property("m_CalculateState", &UIHUDPositionFollow::m_CalculateState);
}
