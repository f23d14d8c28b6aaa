#pragma once
// The map's touch front end. Every frame it reads the device touches, tracks at most two fingers
// in fixed slots (matched by finger id, never by slot order) and turns them into a one-finger drag
// (begin, steps, end) and two-finger pinch steps, each handed to a Lua global with a copy of
// `eventData`: the finger's screen position, its offsets and the 2D colliders under it. A touch
// that starts over a UI element starts no gesture, so windows keep their input.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/lua/LuaCallback.h"

namespace engine {
class Camera;
}
namespace physics2d {
class Collider2D;
}
namespace lua {
class LuaEnv;
}

// One collider under the finger (the point lies inside it: distance and fraction are 0).
struct TouchHit2D {
    engine::Ref<physics2d::Collider2D> collider;
    glm::vec2 point{0.0f};
    float distance = 0.0f;
    float fraction = 0.0f;
};

class TouchProxy : public ComponentSingleton<TouchProxy> {
public:
    struct EventData {
        // Unset until the first hit query; then the hits of the last one (maybe none).
        std::optional<std::vector<TouchHit2D>> hitList;
        glm::vec3 Position{0.0f};
        float ClickTime = 0.0f;
        glm::vec3 Offest{0.0f};
        glm::vec3 PerFrameOffest{0.0f};
        float DisOffest = 0.0f;
        bool isMakeUpFrame = false;
    };

    class Finger {
    public:
        int id = -1;
        input::Touch touch;
    };

    using LuaTouchDrag = lua::LuaCallback<void(const EventData&)>;
    using LuaTouchDragEnd = lua::LuaCallback<void(const EventData&)>;
    using LuaTouchDragBegin = lua::LuaCallback<void(const EventData&)>;
    using LuaTouchPinchOut = lua::LuaCallback<void(const EventData&)>;
    using LuaTouchPinchIn = lua::LuaCallback<void(const EventData&)>;

    static constexpr int kLayerMask = 488960;  // layers 9, 10, 12, 13, 14, 16, 17 and 18

    EventData eventData;

    void InitLuaCallbacks();
    void SetCamera(engine::Camera* camera);
    bool ISTouche() const;
    void SetClick(bool isClick);
    void SetMoveRayRaycast(bool on);
    glm::vec2 GetCurPositon() const;

    void Update() override;

    // The colliders on `mask` that contain the world point, in the order the physics reports them
    // (the one place the proxy meets the physics).
    static void PointQuery(const glm::vec2& world, int mask, std::vector<TouchHit2D>& out);

    // For tests and the Lua face.
    int fingerSlots() const { return static_cast<int>(fingers.size()); }
    float clickTimer() const { return ClickTime; }
    bool dragging() const { return b_move; }

private:
    glm::vec3 GetInputPosMoblie(const input::Touch& touch) const { return {touch.position.x, touch.position.y, 0.0f}; }
    void HitQuery(const glm::vec3& screen);
    bool OnPointerUI(int fingerId) const;
    static std::pair<bool, float> IsEnlarge(glm::vec2 old1, glm::vec2 old2, glm::vec2 new1, glm::vec2 new2);
    void CropFixFrame();
    void Call(const lua::LuaCallback<void(const EventData&)>& cb) const;

    void TrackFingers();
    void ContinuePress();
    void BeginPress();
    void Pinch();

    int fingerCount = 2;
    std::vector<Finger> fingers;
    engine::Ref<engine::Camera> mainCamera;
    float FixFrameTime = 1.0f / 60.0f;
    glm::vec3 v3LastClickPosition{0.0f};
    glm::vec3 v3ClickBegin{0.0f};
    int un_moveDis = 10;
    lua::LuaEnv* luaenv = nullptr;
    LuaTouchDrag luaTouchDrag;
    LuaTouchDragEnd luaTouchDragEnd;
    LuaTouchDragBegin luaTouchDragBegin;
    LuaTouchPinchOut luaTouchPinchOut;
    LuaTouchPinchIn luaTouchPinchIn;
    bool bIsClick = false;
    bool b_TouchPinch = false;
    int un_layerMask = kLayerMask;
    bool bIsMoveRayRaycast = false;
    bool b_move = false;
    bool setLastPos = false;
    float ClickTime = 0.0f;
    glm::vec2 v2OldPosition1{0.0f};
    glm::vec2 v2OldPosition2{0.0f};
    std::vector<int> vailIndex;
    int curIndex = -1;
};
