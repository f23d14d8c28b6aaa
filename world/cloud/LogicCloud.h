#pragma once
// The map's cloud layer: which cells may carry cloud, the 4 x 4-cell blocks with their lock
// states, the clouds of three sizes laid over the cloud cells, and the unlocking of blocks with
// clouds fading out and in. Only the scripts drive it, on the main thread.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/OrderedMap.h"
#include "platform/lua/LuaCallback.h"
#include "platform/render/Grid.h"
#include "world/cloud/CloudRecords.h"
#include "world/cloud/CloudTypes.h"
#include "world/data/MapData.h"
#include "world/data/MapTileData.h"

namespace lua {
class LuaEnv;
}

namespace GameEx {

class LogicCloud : public ComponentSingleton<LogicCloud> {
public:
    using LuaNoticeBlockUnlock = lua::LuaCallback<void(glm::ivec3, CloudBlockType)>;
    using LuaNoticeBlockUnlockList = lua::LuaCallback<void(std::vector<glm::ivec3>, std::vector<int32_t>)>;
    // True means the block still holds a blocking object.
    using LuaCheckBlockIsClean = lua::LuaCallback<bool(glm::ivec3)>;
    using UnLockCloudEndDelegate = std::function<void()>;
    template <typename V>
    using CellTable = engine::OrderedMap<glm::ivec3, V, CellHash>;
    using TemplateList = std::vector<std::shared_ptr<engine::ObjectTemplate>>;
    // One entry of the scripts' cell table: its key text, and the value's "IsCloud" when it is a table.
    struct LuaTileEntry {
        std::string key;
        bool isTable = false;
        bool isCloud = false;
    };

    // Cells of the map lie within this distance of (0, 0) on both axes; others are refused.
    static constexpr int kMaxCellCoordinate = 1 << 24;

    void Init() override;
    void Dispose() override {}
    void Update() override;

    // Layout, in the order the scripts call it for each map.
    void InitLuaCallbacks();
    bool SetCloudPrefab(const std::optional<TemplateList>& large, const std::optional<TemplateList>& middle,
                        const std::optional<TemplateList>& small);
    bool SetMapTransform(engine::SceneObject* mapTransform, const std::optional<std::string>& mapName = std::nullopt);
    // Script mode reads `tiles` (absent: the scripts passed no table); cache mode ignores it.
    void InitData(const std::optional<std::vector<LuaTileEntry>>& tiles, int count,
                  const std::optional<std::vector<glm::ivec3>>& explorationList);
    void CreateCloud();
    void DestroyLogicCloudAndClearData();
    // Block key "x:{0}#,y:{1}#" to its type's number, in table order.
    engine::OrderedMap<std::string, int> GetblockTileMap() const;

    static glm::ivec3 CellToCloudBlock(const glm::ivec3& cell);
    // Fills the first 16 entries of `cells`; false (nothing written) when fewer are given.
    static bool BlockToCell(const glm::ivec3& block, glm::ivec3* cells, size_t count);

    // Unlocking. A null list is reported and still calls the callback; the list is emptied.
    void UnlockCloud(std::vector<glm::ivec3>* cells, bool unlockFirst = false, const UnLockCloudEndDelegate& fn = {});
    void UnlockCloud(const glm::ivec3& cell, bool unlockFirst = false, const UnLockCloudEndDelegate& fn = {});
    void UnlockCloudArea(const std::vector<glm::ivec3>* cells, bool unlockFirst = false, const UnLockCloudEndDelegate& fn = {});
    void UnlockCloud_BlockPos(std::vector<glm::ivec3>* blocks, bool unlockFirst = false,
                              const UnLockCloudEndDelegate& fn = {});
    void UnlockCloud_BlockPos(const glm::ivec3& block, bool unlockFirst = false, const UnLockCloudEndDelegate& fn = {});
    void UnlockCloudArea_BlockPos(const std::vector<glm::ivec3>* blocks, bool unlockFirst = false,
                                  const UnLockCloudEndDelegate& fn = {});
    void UnlockCloudOnLoaded(std::vector<glm::ivec3>* cells);
    CloudBlockDisplayType GetGroudObjectDisplayType(const glm::ivec3& origin, const glm::ivec2& footprint) const;

    // Table operations.
    const CloudBlockData* TryGetBlockTileInfo(const glm::ivec3& block) const { return blockTileDict.Find(block); }
    void SetBlockTileInfo(const glm::ivec3& block, const CloudBlockData& data) { blockTileDict.Set(block, data); }
    bool BlockTileContainsKey(const glm::ivec3& block) const { return blockTileDict.Contains(block); }
    const LogicCloudStruct* TryGetLogicCloudInfo(const glm::ivec3& cell) const { return logicCloudDict.Find(cell); }
    bool LogicCloudContainsKey(const glm::ivec3& cell) const { return logicCloudDict.Contains(cell); }
    bool RemoveLogicCloudInfo(const glm::ivec3& cell) { return logicCloudDict.Remove(cell); }
    void AddLogicCloudInfo(const glm::ivec3& cell, const LogicCloudStruct& cloud);
    const LogicTileInfoStruct* TryGetLogicTileInfo(const glm::ivec3& cell) const { return logicTileDict.Find(cell); }
    bool LogicTileContainsKey(const glm::ivec3& cell) const { return logicTileDict.Contains(cell); }

    // Layout steps.
    void GetCloudTileRange(const glm::ivec3& origin, int size, glm::ivec3* target);
    bool CheckTile(const glm::ivec3& cell) const;
    bool CheckBlock(const glm::ivec3& block) const;
    void InstantiateCloud(const glm::ivec3& origin, int size, CloudType type);
    void GenerateCloudLoop(std::vector<glm::ivec3>& candidates, CellTable<LogicTileInfoStruct>& freeCells, int size,
                           CloudType type, bool random, std::vector<FadeCloudStruct>* fadeList, bool fade);
    void GenerateCloudLoop_Traverse(int size, CloudType type);
    void GenerateCloud();

    bool isGetDataFromCache = true;
    bool isDebugLog = false;
    bool isDebugLine = false;
    bool isNameCloud = false;
    bool isDebugPlaying = false;
    std::optional<TemplateList> cloudPrefab8List = TemplateList{};
    std::optional<TemplateList> cloudPrefab4List = TemplateList{};
    std::optional<TemplateList> cloudPrefab2List = TemplateList{};
    glm::ivec2 xEdge{0, 0};
    glm::ivec2 yEdge{0, 0};
    std::string strBuilder;
    glm::ivec3 cloudCounter{0, 0, 0};
    int cloudTileArrayLength = 0;
    std::array<glm::ivec3, 64> cloudTileArray{};
    std::array<glm::ivec3, 16> blockToCellArray{};
    std::string currMapUID;
    std::shared_ptr<MapTileData> currMapTileDataObj;
    std::shared_ptr<MapData> currMapDataObj;
    CellTable<LogicCloudStruct> logicCloudDict;
    std::vector<glm::ivec3> logicCloudDictKeys;
    std::vector<LogicCloudStruct> logicCloudDictValues;
    CellTable<LogicTileInfoStruct> logicTileDict;
    std::vector<glm::ivec3> logicTileDictKeys;
    std::vector<LogicTileInfoStruct> logicTileDictValues;
    CellTable<CloudBlockData> blockTileDict;
    std::vector<glm::ivec3> blockTileDictKeys;
    std::vector<CloudBlockData> blockTileDictValues;
    engine::Ref<engine::SceneObject> currMapTransform;
    engine::Ref<engine::SceneObject> logicCloudGroupTrans;
    engine::Ref<engine::Grid> currGridObj;
    std::vector<glm::ivec3> explorationPointOnLoadedList;
    std::vector<glm::ivec3> exploreFourGraininessTileList;
    CellTable<LogicTileInfoStruct> exploreFreeLogicTile;
    std::vector<FadeCloudStruct> exploreDeleteGObjList;
    std::vector<FadeCloudStruct> exploreGenerateGObjList;
    std::map<std::pair<float, float>, bool> checkBlockIsClean_objectInfoDict;
    engine::OrderedMap<std::string, bool> checkBlockIsDirty_objectUIDDict;
    std::deque<glm::ivec3> unlockBlockQueue;
    CellTable<int32_t> notifyBlockDict;
    lua::LuaEnv* luaenv = nullptr;
    LuaNoticeBlockUnlock luaNoticeBlockUnlock;
    LuaNoticeBlockUnlockList luaNoticeBlockUnlockList;
    LuaCheckBlockIsClean luaCheckBlockIsClean;

private:
    using WaitingSet = CellTable<bool>;

    // Building the tables.
    CellTable<LogicTileInfoStruct> ConvertLogicTileData(const std::optional<std::vector<LuaTileEntry>>& tiles) const;
    CellTable<LogicTileInfoStruct> TilesFromCache() const;
    void ComputeBlocksAndEdges();
    // Layout helpers over cloudTileArray.
    void FillTraverseRange(const glm::ivec3& origin, int size);
    bool TestCloudCells(int* failIndex) const;
    engine::SceneObject* CreateCloudObject(CloudType type) const;

    // One request and its steps.
    void OnUnlockCloud(const glm::ivec3& startBlock, bool fade, bool unlockFirst, WaitingSet* waiting);
    void UnlockArea(const std::vector<glm::ivec3>* entries, bool asCells, bool unlockFirst);
    void FetchCurrentMap();
    void UnlockBlockLoop(const glm::ivec3& startBlock, bool fade, bool unlockFirst, WaitingSet* waiting);
    bool VisitBlock(const glm::ivec3& block, bool& force, WaitingSet* waiting);
    void ChangeBlock(const glm::ivec3& block, CloudBlockType type);
    void RecordBlock(const glm::ivec3& block);
    void SpreadFrom(const glm::ivec3& block);
    void FreeCloudsOver(const glm::ivec3& block, bool fade);
    bool AmIClean(const glm::ivec3& block);
    bool CheckBlockIsDirty(const glm::ivec3& block);
    bool ObjectMakesDirty(const std::string& uid);
    CloudBlockDisplayType GetObjectDisplayType(const glm::ivec3& origin, const glm::ivec2& footprint) const;
    void NotifyBlockUnlockList();

    // Fades.
    void StopFadingIn(const LogicCloudStruct& cloud);
    FadeCloudStruct LogicCloudStructToFadeCloudStruct(const LogicCloudStruct& cloud, bool fade, bool fadeIn) const;
    void AdvanceFades(std::vector<FadeCloudStruct>& list, bool fadeIn);

    bool requestRunning_ = false;
};

}  // namespace GameEx
