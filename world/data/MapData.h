#pragma once
// The objects of one map, by UID and by scene object.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/OrderedMap.h"
#include "world/data/BaseObjectData.h"

namespace GameEx {

struct MapData {
    engine::OrderedMap<std::string, std::shared_ptr<BaseObjectData>> objDic;
    // Keyed by the scene object's instance id, which is never reused, so a dead object's entry
    // can never be mistaken for a new one.
    engine::OrderedMap<int64_t, std::string> objUIDDic;

    // The UID stored for a scene object, or null.
    const std::string* FindUID(const engine::SceneObject* obj) const {
        return obj ? objUIDDic.Find(obj->GetInstanceID()) : nullptr;
    }
    // The record stored under a UID, or null.
    BaseObjectData* FindObject(const std::string& uid) const {
        auto* p = objDic.Find(uid);
        return p ? p->get() : nullptr;
    }
};

}  // namespace GameEx
