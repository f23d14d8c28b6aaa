#pragma once
// One object of a map as the scripts last described it.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace GameEx {

struct BaseObjectData {
    std::string str_Uid;
    glm::ivec2 rangeCell{0, 0};    // footprint in cells along the tile x and y axes
    glm::vec2 originIndex{0, 0};   // origin cell of the footprint, in tile coordinates
    int type = 0;                  // the scripts' kind of object
    bool bIsCloudUnlock = false;   // takes part in the cloud layer's clean-block test
    engine::Ref<engine::SceneObject> transform;  // the object's scene object; may be absent
};

// What the scripts hand in: a table with the same six fields, read into a record of its own.
using IBaseObjectData = BaseObjectData;

}  // namespace GameEx
