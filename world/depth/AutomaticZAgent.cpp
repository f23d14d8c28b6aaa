// The stored depth values, the map references and the footprint look-up of the building depth.
#include "world/depth/AutomaticZAgent.h"

#include "framework/log/Logger.h"
#include "framework/lua/LuaScriptManager.h"
#include "platform/core/SceneObject.h"
#include "world/data/GameDataCache.h"

namespace GameEx {

namespace {
constexpr const char* kNoMap = "没有地图。  MapUID: ";
constexpr const char* kNoMapData = "MapData为空。  场景id: ";
constexpr const char* kNoUID = "uid字典没有key：";
constexpr const char* kInstanceID = "   InstanceID:";
// Means that the uid has a slot in objDic but the slot holds nothing; kNoRecord is for a uid
// without a slot.
constexpr const char* kEmptyRecord = "建筑信息为空。  uid: ";
constexpr const char* kNoRecord = "根据uid没有找到建筑信息。  uid: ";
constexpr const char* kEmptySlot = "??";
}  // namespace

// The sizes only spare early reallocations and rehashes; they are not limits, and the containers
// grow past them.
AutomaticZAgent::AutomaticZAgent() {
    ZDict.reserve(512);
    frontBuildingList.reserve(512);
    frontBuildingDict.reserve(512);
    BoxCastList.reserve(128);
    buildingTransListOnDelegate.reserve(128);
    OnCalculateMultipleBuildingsDict.reserve(128);
    backtrackedDict.reserve(128);
    backtrackedList.reserve(128);
    behindBuildingList.reserve(64);
    behindBuildingDict.reserve(64);
    behindZList.reserve(64);
}

// 0x20400 has bits 10 and 17 set. 17 is also the default of actorLayerID, so one box cast returns
// actors along with the other layer's colliders.
physics2d::ContactFilter2D AutomaticZAgent::DefaultFilter() {
    physics2d::ContactFilter2D f;
    f.SetLayerMask(0x20400);
    f.useTriggers = false;
    return f;
}

// The listener holds a handle, not the agent itself: an agent destroyed without Dispose (its
// object destroyed, a reset) must turn a later refresh notice into nothing, never into a call
// on freed memory.
void AutomaticZAgent::Init() {
    // The setting is read once here. Turning isGetDataFromCache on after Init registers no
    // listener, and turning it off leaves the registered one in place.
    if (!isGetDataFromCache) return;
    GameDataCache* cache = GameDataCache::Instance();
    engine::Ref<AutomaticZAgent> self(this);
    cache->RegisterOnRefreshZ(
        {this, [self](const std::string& uid, const GameDataCache::BaseObjectArray& objects) {
             if (AutomaticZAgent* agent = self.get()) agent->CalculateOcclusionDelegateMethod(uid, objects);
         }});
    refreshZSource = cache;
}

void AutomaticZAgent::Dispose() { StopListening(); }

void AutomaticZAgent::OnDestroy() { StopListening(); }

// Reached from both Dispose and OnDestroy, in either order: the reset leaves the second call
// without a cache to unregister from.
void AutomaticZAgent::StopListening() {
    if (GameDataCache* cache = refreshZSource.get()) cache->UnRegisterOnRefreshZ(this);
    refreshZSource.reset();
}

// Must run before isSaveZLocally is turned off. While a callback is unbound, the matching getter
// returns 0 and the matching setter does nothing.
void AutomaticZAgent::InitLuaCallbacks() {
    luaenv = LuaScriptManager::Instance()->GetLuaEnv();
    luaGetQueueValue.Bind(luaenv, "GetQueueValue");
    luaGetZValue.Bind(luaenv, "GetZValue");
    luaSetQueueValue.Bind(luaenv, "SetQueueValue");
    luaSetZValue.Bind(luaenv, "SetZValue");
    luaResetAgentZ.Bind(luaenv, "ResetAgentZ");
}

void AutomaticZAgent::LogError(const std::string& msg) const {
    if (isDebugLog) Logger::LogError(msg);
}

// The caller has to rule out null. An unknown building gets a zeroed entry, so even a read through
// GetZValue adds one to ZDict.
AutomaticZAgent::ZData& AutomaticZAgent::Entry(Transform* t) { return ZDict[t->GetInstanceID()]; }

float AutomaticZAgent::GetZValue(Transform* t) {
    if (!t) return 0.0f;
    if (isSaveZLocally) return Entry(t).zValue;
    return luaGetZValue ? luaGetZValue(t) : 0.0f;
}

void AutomaticZAgent::SetZValue(Transform* t, float v) {
    if (!t) return;
    if (isSaveZLocally) Entry(t).zValue = v;
    else if (luaSetZValue) luaSetZValue(t, v);
}

float AutomaticZAgent::GetQueueValue(Transform* t) {
    if (!t) return 0.0f;
    if (isSaveZLocally) return Entry(t).queueValue;
    return luaGetQueueValue ? luaGetQueueValue(t) : 0.0f;
}

void AutomaticZAgent::SetQueueValue(Transform* t, float v) {
    if (!t) return;
    if (isSaveZLocally) Entry(t).queueValue = v;
    else if (luaSetQueueValue) luaSetQueueValue(t, v);
}

// The x value has no Lua counterpart. With isSaveZLocally off it reads as 0, and SetXValue drops
// what it is given.
float AutomaticZAgent::GetXValue(Transform* t) { return t && isSaveZLocally ? Entry(t).xValue : 0.0f; }

void AutomaticZAgent::SetXValue(Transform* t, float v) {
    if (t && isSaveZLocally) Entry(t).xValue = v;
}

void AutomaticZAgent::ResetAgentZ(Transform* t) {
    if (!t) return;
    // Zeroes z, queue and x together and keeps the entry.
    if (isSaveZLocally) Entry(t) = ZData{};
    else if (luaResetAgentZ) luaResetAgentZ(t);
}

// Everything is cleared first, so with isGetDataFromCache off the map pointers end up null rather
// than left over from an earlier map. A missing map is only logged; ComplexityGetFloorArea then
// meets the null map data and returns an empty area.
void AutomaticZAgent::TakeCurrentMap() {
    currMapUID.clear();
    currMapTileDataObj = nullptr;
    currMapDataObj = nullptr;
    if (!isGetDataFromCache) return;
    GameDataCache* cache = GameDataCache::Instance();
    currMapUID = cache->GetMapUID();
    currMapTileDataObj = cache->FindMapTileData(currMapUID);
    currMapDataObj = cache->FindMapData(currMapUID);
    if (!currMapTileDataObj || !currMapDataObj) LogError(kNoMap + currMapUID);
}

// currMapUID stays, so a look-up made after this can still name the last map in its log message.
void AutomaticZAgent::DropCurrentMap() {
    currMapTileDataObj = nullptr;
    currMapDataObj = nullptr;
}

// The footprint comes from the scene object itself, or in two steps from the map data: building to
// uid, then uid to record. Each failed step logs and returns an empty area, so callers go on with
// a zero-sized footprint instead of stopping.
GameExUtility::FloorAreaStruct AutomaticZAgent::ComplexityGetFloorArea(Transform* building) {
    if (!isGetDataFromCache) return GameExUtility::GetFloorArea(building);
    if (!currMapDataObj) {
        LogError(kNoMapData + currMapUID);
        return {};
    }
    const std::string* uid = currMapDataObj->FindUID(building);
    if (!uid) {
        LogError(kNoUID + building->name() + kInstanceID + std::to_string(building->GetInstanceID()));
        return {};
    }
    const auto* slot = currMapDataObj->objDic.Find(*uid);
    if (!slot) {
        LogError(kNoRecord + *uid);
        return {};
    }
    if (!*slot) {
        LogError(kEmptyRecord + *uid);
        return {};
    }
    return {(*slot)->originIndex, (*slot)->rangeCell};
}

// Turns a refresh notice into a list of buildings with their origin cells. Empty slots are logged
// and skipped, while objects without a scene object are skipped silently.
void AutomaticZAgent::CalculateOcclusionDelegateMethod(const std::string& /*mapUID*/,
                                                       const std::vector<std::shared_ptr<BaseObjectData>>& objects) {
    buildingTransListOnDelegate.clear();
    for (const auto& obj : objects) {
        if (!obj) {
            LogError(kEmptySlot);
            continue;
        }
        if (!obj->transform) continue;
        buildingTransListOnDelegate.push_back({obj->transform, glm::vec3(obj->originIndex, 0.0f)});
    }
    // The list is passed by value, so the calculation sorts or changes its own copy and the member
    // keeps its capacity for the next notice. No affected list is asked for.
    CalculateMultipleBuildingsOcclusion_LimitBacktrack(buildingTransListOnDelegate, nullptr);
}

}  // namespace GameEx
