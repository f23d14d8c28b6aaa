#pragma once
// Plain records of the cloud layer.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "world/cloud/CloudTypes.h"

namespace GameEx {

struct LogicTileInfoStruct {
    bool isCloud = false;  // the cell belongs to the cloud area
    bool isLock = false;   // never set; kept for the record's layout
};

struct LogicCloudStruct {
    glm::ivec3 position{0, 0, 0};  // origin: the corner cell with the smallest x and y
    int32_t size = 0;              // edge length in cells
    CloudType type = CloudType::None;
    engine::Ref<engine::SceneObject> gObj;  // absent when its creation failed
};

struct CloudBlockData {
    glm::ivec3 tileIndex{0, 0, 0};
    CloudBlockType blockType = CloudBlockType::Lock;
};

struct FadeCloudStruct {
    engine::Ref<render::SpriteRenderer> spriteRendererObj;
    LogicCloudStruct logicCloud;
    bool isFade = false;
    float startTime = 0.0f;  // game time in seconds when the fade began
};

}  // namespace GameEx
