/*
 * Computes the depth of map buildings and keeps or forwards the results. A calculation asks
 * CachedCheckAround for the neighbours on one side of a building, which filters the hits of
 * CachedBoxCast by footprint; both remember their answers until ClearCaches. With
 * isGetDataFromCache on, footprints come from currMapDataObj, so TakeCurrentMap has to run before
 * such a look-up. Values pass through the Get and Set methods, which choose between ZDict and the
 * bound Lua functions by isSaveZLocally. The working lists are members, so a later step overwrites
 * what an earlier one left in them.
 */
#pragma once
// Drawing depth of the map's buildings. Sprites of one sorting layer and order draw back to front
// by world y - 0.0725 * world z, so a building is brought forward by raising its z: neighbours
// come from a 2D box cast of each sprite's bounds, behind and in front are decided on the diamond
// grid's footprints, the walk goes back to the rear-most buildings and assigns z front-ward.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "framework/script/GameExUtility.h"
#include "platform/lua/LuaCallback.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "services/sdk/SdkSwitches.h"
#include "world/data/BaseObjectData.h"

namespace lua {
class LuaEnv;
}
namespace physics2d {
class Collider2D;
}
namespace render {
class SortingGroup;
class SpriteRenderer;
}  // namespace render

namespace GameEx {

class GameDataCache;
struct MapData;
struct MapTileData;

class AutomaticZAgent : public ComponentSingleton<AutomaticZAgent> {
public:
    using Transform = engine::SceneObject;  // the scripts hand buildings over as their scene objects
    using ObjRef = engine::Ref<engine::SceneObject>;
    using AffectedList = std::vector<Transform*>;

    // Selects both the cache and the footprint test in CachedCheckAround.
    enum class FrontOrBackEnum { Front = 0, Behind = 1 };

    // One building's values while isSaveZLocally is on. All zeros is the state of a building not
    // seen before as well as of one just reset.
    struct ZData {
        float zValue = 0.0f;
        float queueValue = 0.0f;
        float xValue = 0.0f;
    };
    // A building to recalculate. From a refresh notice, tilePos is its origin cell with a third
    // component of 0.
    struct BaseBuildingInfoClass {
        ObjRef trans;
        glm::vec3 tilePos{0.0f};
    };
    // A neighbour found by CachedCheckAround, which leaves sortTileIndex at zero.
    struct BuildingInfoInMapStruct {
        ObjRef buildingTransform;
        glm::vec3 tileIndex{0.0f};
        // tileIndex plus the cell counts, so one past the last cell: a 2 by 2 building at (3, 4)
        // gets (5, 6).
        glm::vec3 maxTileIndex{0.0f};
        glm::vec3 sortTileIndex{0.0f};
    };
    // Copies share the same vectors, so changing a returned list also changes the cached one. A
    // null buildingList means that there was nothing to test; an empty one means that no hit
    // passed the footprint test.
    struct AroundBuildingCacheStruct {
        std::shared_ptr<std::vector<BuildingInfoInMapStruct>> buildingList;
        std::shared_ptr<std::vector<ObjRef>> actorList;
    };
    // One collider hit by the box cast, already matched on sorting layer and order. The handles
    // can outlive their objects inside the cache, so they are checked again on use.
    struct BoxCastResultStruct {
        ObjRef buildingTransfrom;
        engine::Ref<render::SortingGroup> sortingGroupObj;
        // Layer of the collider's own object, not of the building root; compared with actorLayerID
        // to tell actors from buildings.
        int layerID = 0;
    };
    struct BackBuildingOcclusionInfo {
        float differenceY = 0.0f;
        float differenceZ = 0.0f;
        float sumZ = 0.0f;
        float currQueueValue = 0.0f;
        ObjRef buildingTrans;
    };

    using LuaGetZValue = lua::LuaCallback<float(Transform*)>;
    using LuaSetZValue = lua::LuaCallback<void(Transform*, float)>;
    using LuaGetQueueValue = lua::LuaCallback<float(Transform*)>;
    using LuaSetQueueValue = lua::LuaCallback<void(Transform*, float)>;
    using LuaResetAgentZ = lua::LuaCallback<void(Transform*)>;

    AutomaticZAgent();
    void Init() override;
    void Dispose() override;
    void OnDestroy() override;
    void InitLuaCallbacks();

    float GetZValue(Transform* t);
    void SetZValue(Transform* t, float v);
    float GetQueueValue(Transform* t);
    void SetQueueValue(Transform* t, float v);
    float GetXValue(Transform* t);
    void SetXValue(Transform* t, float v);
    void ResetAgentZ(Transform* t);
    // Forgets the locally stored values only; those kept on the Lua side are untouched.
    void OnMapLoaded() { ZDict.clear(); }

    void CalculateAllOcclusion(Transform* mapRoot, bool includeInactive);
    void CalculateMultipleBuildingsOcclusion(std::vector<BaseBuildingInfoClass> list, AffectedList* affected);
    void CalculateMultipleBuildingsOcclusion_LimitBacktrack(std::vector<BaseBuildingInfoClass> list,
                                                            AffectedList* affected);
    void CalculateZWithFrontBuilding(Transform* building, AffectedList* affected, bool clearCache);
    void CalculateOcclusionDelegateMethod(const std::string& mapUID,
                                          const std::vector<std::shared_ptr<BaseObjectData>>& objects);

    // One building's new z from the buildings behind it (the building is moved there).
    float CalculateZ(Transform* building);

    // Settings.
    physics2d::ContactFilter2D cFilter2D = DefaultFilter();
    // Hits on this layer go to actorList and skip the footprint test. It has to be among the
    // layers that cFilter2D lets through, or the box cast reports no actors.
    int32_t actorLayerID = 17;
    // Changing this while running moves no values: ZDict and the Lua side each keep what they had.
    bool isSaveZLocally = true;
    // On, footprints are read from the current map's data; off, from GameExUtility::GetFloorArea.
    // Init also reads it to decide whether to listen for refreshes.
    bool isGetDataFromCache = true;
    bool isDebugLog = !SdkSwitches::IsReleaseMode;
    std::vector<std::string> GroupNameList = {"ObjectGroup",   "BuildGroup", "DecorateGroup",  "TreasureGroup",
                                              "CropGroup",     "BombGroup",  "LiveStockGroup", "MonsterGroup"};
    int32_t BacktrackCountLimit = 30000;

    // Working state.
    int32_t BacktrackCount = 0;
    // Keyed by instance ID. Entries appear on first access, reads included.
    std::unordered_map<int64_t, ZData> ZDict;
    std::string currMapUID;
    // Borrowed from GameDataCache, not owned, as is currMapDataObj. Both are set by TakeCurrentMap
    // and nulled by DropCurrentMap.
    MapTileData* currMapTileDataObj = nullptr;
    MapData* currMapDataObj = nullptr;
    // Scratch output of OverlapBox, empty again after each cast so that no raw collider pointer is
    // kept.
    std::vector<physics2d::Collider2D*> BoxCastList;
    std::vector<BuildingInfoInMapStruct> frontBuildingList;
    std::unordered_set<int64_t> frontBuildingDict;
    std::vector<ObjRef> behindBuildingList;
    // The ids present in behindBuildingList. UnduplicatedCheckAround refills the two together, and
    // they describe only the building it was last called for.
    std::unordered_set<int64_t> behindBuildingDict;
    std::vector<BackBuildingOcclusionInfo> behindZList;
    std::vector<BaseBuildingInfoClass> buildingTransListOnDelegate;
    std::vector<ObjRef> aroundActorList;
    std::unordered_set<int64_t> aroundActorDict;
    std::unordered_set<int64_t> OnCalculateMultipleBuildingsDict;
    std::unordered_set<int64_t> backtrackedDict;
    std::vector<ObjRef> backtrackedList;
    std::unordered_map<int64_t, AroundBuildingCacheStruct> frontBuildingCacheDict;
    std::unordered_map<int64_t, AroundBuildingCacheStruct> backBuildingCacheDict;
    // Keyed by the sprite renderer's ID and shared by both directions, so asking for Front and
    // then Behind casts once. A stored null records a cast that hit nothing.
    std::unordered_map<int64_t, std::shared_ptr<std::vector<BoxCastResultStruct>>> boxCastCacheDict;
    lua::LuaEnv* luaenv = nullptr;
    LuaGetQueueValue luaGetQueueValue;
    LuaGetZValue luaGetZValue;
    LuaSetQueueValue luaSetQueueValue;
    LuaSetZValue luaSetZValue;
    LuaResetAgentZ luaResetAgentZ;

private:
    std::unordered_set<int64_t> affectedDict;  // members of the affected list during a front pass
    // One building of the backtracking walk whose behind buildings are still being visited.
    struct BacktrackFrame {
        Transform* building;
        // Shared ownership keeps the list alive for the frame even if the cache entry it came from
        // is erased.
        std::shared_ptr<std::vector<BuildingInfoInMapStruct>> behind;
        size_t next = 0;
        bool behindInSet = false;
    };

    // The cache this agent listens to, whatever the scripts set isGetDataFromCache to since.
    engine::Ref<GameDataCache> refreshZSource;
    std::vector<BacktrackFrame> backtrackStack;

    static physics2d::ContactFilter2D DefaultFilter();
    void StopListening();
    void LogError(const std::string& msg) const;
    ZData& Entry(Transform* t);

    GameExUtility::FloorAreaStruct ComplexityGetFloorArea(Transform* building);
    void TakeCurrentMap();
    void DropCurrentMap();
    void ClearCaches();

    AroundBuildingCacheStruct CachedCheckAround(Transform* building, FrontOrBackEnum direction);
    std::shared_ptr<std::vector<BoxCastResultStruct>> CachedBoxCast(Transform* building, render::SortingGroup* group,
                                                                    render::SpriteRenderer* renderer);
    bool AcceptNeighbour(FrontOrBackEnum direction, const glm::vec3& h, const GameExUtility::FloorAreaStruct& area,
                         Transform* other, glm::ivec2& otherCells);
    void UnduplicatedCheckAround(Transform* building);
    void ApplyZ(Transform* building, float z);

    void AddFront(Transform* building);
    void AddActors(const AroundBuildingCacheStruct& around);
    void OnCalculateZWithFrontBuilding(Transform* root, AffectedList* affected, bool clearCache);
    void RecomputeFront(Transform* root, AffectedList* affected, bool onlyNew);
    void OnCalculateMultipleBuildingsOcclusion(const std::vector<BaseBuildingInfoClass>& list, AffectedList* affected,
                                               const std::unordered_set<int64_t>* limit);
    void Backtrack(Transform* building, const std::unordered_set<int64_t>* limit);
    bool EnterBacktrack(Transform* building);
    void HandActorsOver();
    static void SortByTile(std::vector<BaseBuildingInfoClass>& list);
};

}  // namespace GameEx
