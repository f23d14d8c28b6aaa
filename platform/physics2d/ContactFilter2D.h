#pragma once
// Which colliders a query may report.
#include <cstdint>

namespace physics2d {

struct ContactFilter2D {
    bool useLayerMask = false;
    int32_t layerMask = -1;
    bool useTriggers = false;  // false: trigger colliders are left out
    bool useDepth = false;
    bool useNormalAngle = false;

    void SetLayerMask(int32_t mask) {
        layerMask = mask;
        useLayerMask = true;
    }
};

}  // namespace physics2d
