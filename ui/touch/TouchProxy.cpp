/*
 * Turns device touches into drag and pinch calls to Lua. Update drives it: TrackFingers refreshes
 * the finger slots and lists the used ones in vailIndex, then a single finger goes through
 * ContinuePress and BeginPress, while two fingers close an open press and go on to Pinch. The
 * steps share eventData, which they and HitQuery fill before Call hands it to Lua.
 * InitLuaCallbacks has to run first because it creates the slots, and without a camera Update
 * starts no gesture.
 */
#include "ui/touch/TouchProxy.h"

#include <algorithm>
#include <cmath>

#include "framework/lua/LuaScriptManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/events/EventSystem.h"
#include "ui/touch/TouchEventDataLua.h"

namespace {

bool Is(const input::Touch& t, input::TouchPhase p) { return t.phase == p; }

}  // namespace

void TouchProxy::PointQuery(const glm::vec2& point, int mask, std::vector<TouchHit2D>& out) {
    static std::vector<physics2d::Collider2D*> buffer(64);
    int n = 0;
    // A result that fills the buffer may be cut short: 64 hits in 64 places leads to a second
    // query with 128. The buffer is static, so later calls keep the grown size.
    for (;;) {
        n = physics2d::Physics2D::OverlapCapsule(point, glm::vec2(0.0f), physics2d::CapsuleDirection2D::Vertical, 0.0f,
                                                 mask, buffer.data(), static_cast<int>(buffer.size()));
        if (n < static_cast<int>(buffer.size())) break;
        buffer.resize(buffer.size() * 2);  // full: there may be more
    }
    out.clear();
    for (int i = 0; i < n; ++i) out.push_back({engine::Ref<physics2d::Collider2D>(buffer[size_t(i)]), point, 0.0f, 0.0f});
}

void TouchProxy::InitLuaCallbacks() {
    LuaScriptManager* host = LuaScriptManager::Instance();
    luaenv = host ? host->GetLuaEnv() : nullptr;
    luaTouchDrag.Bind(luaenv, "LuaTouchDrag");
    luaTouchDragEnd.Bind(luaenv, "LuaTouchDragEnd");
    luaTouchDragBegin.Bind(luaenv, "LuaTouchDragBegin");
    luaTouchPinchIn.Bind(luaenv, "LuaTouchPinchIn");
    luaTouchPinchOut.Bind(luaenv, "LuaTouchPinchOut");
    eventData.isMakeUpFrame = false;
    // Binding again (after the scripts were rebuilt) keeps the slots there are.
    while (static_cast<int>(fingers.size()) < fingerCount) fingers.push_back(Finger{});
}

void TouchProxy::SetCamera(engine::Camera* camera) { mainCamera = engine::Ref<engine::Camera>(camera); }

bool TouchProxy::ISTouche() const { return input::Input::touchCount() > 0; }

// Setting curIndex to 0 lets ContinuePress take over the finger with id 0 without a new Began. The
// drag origin is reset by the next Update, not here, and passing true leaves ClickTime running
// from its present value.
void TouchProxy::SetClick(bool isClick) {
    curIndex = 0;
    bIsClick = isClick;
    setLastPos = true;
    if (!isClick) ClickTime = 0.0f;
}

void TouchProxy::SetMoveRayRaycast(bool on) {
    curIndex = 0;
    bIsMoveRayRaycast = on;
    bIsClick = true;
    setLastPos = true;
}

glm::vec2 TouchProxy::GetCurPositon() const {
    for (const Finger& f : fingers)
        if (f.id != -1) return f.touch.position;
    return glm::vec2(0.0f);
}

// Without a camera the previous hitList stays in place. After the first query the list is set for
// good, so an empty one means that nothing was hit.
void TouchProxy::HitQuery(const glm::vec3& screen) {
    engine::Camera* cam = mainCamera.get();
    if (!cam) return;
    glm::vec3 world = cam->ScreenToWorldPoint(screen);
    if (!eventData.hitList) eventData.hitList.emplace();
    PointQuery(glm::vec2(world), un_layerMask, *eventData.hitList);
}

bool TouchProxy::OnPointerUI(int fingerId) const {
    ui::EventSystem* system = ui::EventSystem::current();
    return system && system->IsPointerOverGameObject(fingerId);
}

// The second value is old minus new distance, so it is negative when the fingers spread: 100 to
// 130 gives {true, -30}. Equal distances give {false, 0}.
std::pair<bool, float> TouchProxy::IsEnlarge(glm::vec2 old1, glm::vec2 old2, glm::vec2 new1, glm::vec2 new2) {
    float oldDis = glm::distance(old1, old2);
    float newDis = glm::distance(new1, new2);
    return {oldDis < newDis, oldDis - newDis};
}

void TouchProxy::Call(const lua::LuaCallback<void(const EventData&)>& cb) const {
    if (cb) cb(eventData);
}

// Fills in hit queries for a slow frame, so colliders crossed between two positions are still
// reported. With dt 0.09, n is 5 and i runs from 1 to 3, at about 0.19, 0.37 and 0.56 of the way.
// It interpolates from v3LastClickPosition, so the caller must update that only afterwards. The
// final query leaves hitList at the real position for the caller's own drag call.
void TouchProxy::CropFixFrame() {
    const Finger& a = fingers[size_t(vailIndex[0])];
    glm::vec3 current = GetInputPosMoblie(a.touch);
    float dt = engine::Time::deltaTime;
    if (dt > FixFrameTime) {
        eventData.isMakeUpFrame = true;
        int n = static_cast<int>(std::floor(dt / FixFrameTime));
        for (int i = 1; i < n - 1; ++i) {
            float t = FixFrameTime * static_cast<float>(i) / dt;
            glm::vec3 p(v3LastClickPosition.x + (current.x - v3LastClickPosition.x) * t,
                        v3LastClickPosition.y + (current.y - v3LastClickPosition.y) * t, 0.0f);
            HitQuery(p);
            Call(luaTouchDrag);
        }
        eventData.isMakeUpFrame = false;
    }
    HitQuery(current);
}

void TouchProxy::Update() {
    // Runs before TrackFingers, so the position comes from the slots as the last tracked frame
    // left them.
    if (setLastPos) {
        v3LastClickPosition = glm::vec3(0.0f);
        for (const Finger& f : fingers)
            if (f.id != -1) {
                v3LastClickPosition = GetInputPosMoblie(f.touch);
                break;
            }
        setLastPos = false;
    }
    if (input::Input::touchCount() == 0) {
        // The last finger has lifted: no slot may still report it.
        for (Finger& f : fingers) f.id = -1;
        return;
    }
    if (!mainCamera) return;
    // The press timer: how long the current press has been held, on the unscaled clock.
    if (bIsClick) ClickTime += engine::Time::unscaledDeltaTime;
    TrackFingers();
    if (vailIndex.size() == 1 && bIsClick) ContinuePress();
    if (vailIndex.size() == 2) {
        const auto& a = fingers[size_t(vailIndex[0])].touch;
        const auto& b = fingers[size_t(vailIndex[1])].touch;
        if (Is(a, input::TouchPhase::Ended) || Is(b, input::TouchPhase::Ended)) b_TouchPinch = false;
    }
    if (vailIndex.size() == 1) BeginPress();
    if (vailIndex.size() == 2) {
        const Finger& a = fingers[size_t(vailIndex[0])];
        const Finger& b = fingers[size_t(vailIndex[1])];
        if (!OnPointerUI(a.id) && !OnPointerUI(b.id) &&
            (Is(a.touch, input::TouchPhase::Began) || Is(b.touch, input::TouchPhase::Began)))
            b_TouchPinch = true;
    }
    if (vailIndex.size() < 2) return;
    // A second finger ends the one-finger press. The finger left after a pinch cannot resume the
    // drag, because ContinuePress needs bIsClick and BeginPress needs a Began phase.
    if (bIsClick) {
        Call(luaTouchDragEnd);
        bIsClick = false;
        ClickTime = 0.0f;
    }
    if (!b_TouchPinch) return;
    Pinch();
}

void TouchProxy::TrackFingers() {
    const auto& touches = input::Input::touches();
    // Lifted fingers are released first, so a touch that arrives in the same frame can take the
    // freed slot. A held finger never changes slot, which keeps vailIndex in a steady order and
    // lets Pinch compare each finger with its own old position.
    for (Finger& f : fingers) {
        if (f.id == -1) continue;
        bool present = std::any_of(touches.begin(), touches.end(), [&](const input::Touch& t) { return t.fingerId == f.id; });
        if (!present) f.id = -1;
    }
    for (const input::Touch& t : touches) {
        auto held = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == t.fingerId; });
        if (held != fingers.end()) {
            held->touch = t;
            continue;
        }
        auto free = std::find_if(fingers.begin(), fingers.end(), [](const Finger& f) { return f.id == -1; });
        if (free == fingers.end()) continue;  // every slot taken: the touch is ignored
        free->id = t.fingerId;
        free->touch = t;
    }
    vailIndex.clear();
    for (size_t i = 0; i < fingers.size(); ++i)
        if (fingers[i].id != -1) vailIndex.push_back(static_cast<int>(i));
}

void TouchProxy::ContinuePress() {
    const Finger& a = fingers[size_t(vailIndex[0])];
    if ((Is(a.touch, input::TouchPhase::Moved) || Is(a.touch, input::TouchPhase::Stationary)) && a.id == curIndex) {
        eventData.Position = GetInputPosMoblie(a.touch);
        if (b_move) {
            if (bIsMoveRayRaycast) CropFixFrame();
            eventData.PerFrameOffest = eventData.Position - v3LastClickPosition;
            Call(luaTouchDrag);
            v3LastClickPosition = eventData.Position;
            return;
        }
        glm::vec2 d(eventData.Position.x - v3LastClickPosition.x, eventData.Position.y - v3LastClickPosition.y);
        // The origin stays put until the drag starts, so small steps add up: 6 and then 6 pixels
        // make 12, which passes the limit of 10, and the first offset is the whole 12. Each axis
        // is tested alone, so (9, 9) is still a press.
        if (std::fabs(d.x) > float(un_moveDis) || std::fabs(d.y) > float(un_moveDis)) {
            if (bIsMoveRayRaycast) HitQuery(eventData.Position);
            eventData.PerFrameOffest = glm::vec3(d.x, d.y, 0.0f);
            Call(luaTouchDrag);
            b_move = true;
            v3LastClickPosition = eventData.Position;
        }
    } else if (Is(a.touch, input::TouchPhase::Ended) && a.id == curIndex) {
        glm::vec3 o = GetInputPosMoblie(a.touch) - v3ClickBegin;
        // Movement below the limit is dropped per axis: (4, 35) from the press point is reported
        // as (0, 35).
        eventData.Offest = glm::vec3(std::fabs(o.x) < float(un_moveDis) ? 0.0f : o.x,
                                     std::fabs(o.y) < float(un_moveDis) ? 0.0f : o.y, o.z);
        v3ClickBegin = glm::vec3(0.0f);
        // The held time must be copied before the timer is cleared below.
        eventData.ClickTime = ClickTime;
        Call(luaTouchDragEnd);
        bIsClick = false;
        b_TouchPinch = false;
        b_move = false;
        ClickTime = 0.0f;
        curIndex = -1;
    }
}

void TouchProxy::BeginPress() {
    const Finger& a = fingers[size_t(vailIndex[0])];
    if (OnPointerUI(a.id) || !Is(a.touch, input::TouchPhase::Began)) return;
    bIsClick = true;
    b_TouchPinch = true;
    // A new press starts still, whatever the last one did.
    b_move = false;
    curIndex = a.id;
    glm::vec3 p = GetInputPosMoblie(a.touch);
    HitQuery(p);
    eventData.Position = v3LastClickPosition = v3ClickBegin = p;
    Call(luaTouchDragBegin);
}

void TouchProxy::Pinch() {
    const input::Touch& a = fingers[size_t(vailIndex[0])].touch;
    const input::Touch& b = fingers[size_t(vailIndex[1])].touch;
    // A new finger only sets the base positions; measuring against those of an earlier pinch would
    // make the first step jump.
    if (Is(a, input::TouchPhase::Began) || Is(b, input::TouchPhase::Began)) {
        v2OldPosition1 = a.position;
        v2OldPosition2 = b.position;
        eventData.DisOffest = 0.0f;
        return;
    }
    if (!Is(a, input::TouchPhase::Moved) && !Is(b, input::TouchPhase::Moved)) return;
    auto [spread, delta] = IsEnlarge(v2OldPosition1, v2OldPosition2, a.position, b.position);
    eventData.DisOffest = delta;
    // Fingers that move in parallel keep their distance and so report a pinch in with DisOffest 0.
    Call(spread ? luaTouchPinchOut : luaTouchPinchIn);
    v2OldPosition1 = a.position;
    v2OldPosition2 = b.position;
}
