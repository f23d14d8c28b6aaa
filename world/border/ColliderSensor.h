#pragma once
// The two collider sensors: which objects' 2D colliders a circle round the sensor overlaps, and a
// report to the listeners whenever that set changed since the last report.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "ui/events/UIEvents.h"

class ColliderSensor : public engine::Component {
public:
    static constexpr int kBufferSize = 20;

    UIColliderEvent OnPlayerCollider;
    // Objects touched in this check: the list handed to the listeners, emptied and refilled by
    // the next check (a listener that keeps it copies it).
    std::vector<engine::SceneObject*> temp;
    std::vector<engine::Ref<engine::SceneObject>> lastObjArray;
    physics2d::Collider2D* results[kBufferSize] = {};
    bool isSendChange = false;
    float radius = 0.5f;
    bool isOpenPlayerCollider = false;

protected:
    // One check against `mask`; raises the event when the set changed, or always with force.
    void Check(int32_t mask, bool force);

private:
    bool Changed() const;
};

class Physics2DColliderEvent : public ColliderSensor {
public:
    int32_t defaultMaskLayer = 0;
    int32_t layerMask = 0;  // kept for the scene set-up; the check uses defaultMaskLayer

    void OverlapCircleNonAlloc(bool force) { Check(defaultMaskLayer, force); }
    void LateUpdate() override {
        if (isOpenPlayerCollider) OverlapCircleNonAlloc(false);
    }
};

class PlayerColliderEvent : public ColliderSensor {
public:
    static constexpr int32_t kPlayerMask = 0x8000;  // layer 15

    PlayerColliderEvent() { radius = 4.0f; }
    void Update() override {
        if (isOpenPlayerCollider) Check(kPlayerMask, false);
    }
};

// Lets object templates carry both sensors with their settings ("radius", "isOpenPlayerCollider",
// and the general sensor's "defaultMaskLayer" and "layerMask").
void RegisterColliderSensorTypes();
