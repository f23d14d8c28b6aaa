/*
 * Builds and clears the tables the cloud layer works on: the cells with their cloud flag, the 4 x
 * 4 blocks that contain cloud, and the range the cells span. SetMapTransform finds the cloud group
 * and the grid in the scene; InitData reads the cells from the cached map or the scripts' list and
 * derives blocks and edges from them; DestroyLogicCloudAndClearData empties the layer again.
 * Faulty cells are logged and left out one by one, so the rest still load.
 */
#include "world/cloud/LogicCloud.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/lua/LuaScriptManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StringUtil.h"
#include "world/data/CellKey.h"
#include "world/data/GameDataCache.h"

namespace GameEx {

namespace {
constexpr const char* kNoCacheTiles = "没有地图逻辑格数据。 uid: ";
constexpr const char* kKeyIndexFailed = "LogicCloud::ConvertLogicTileData: tile index conversion failed. key:{0}. err:{1}";
constexpr const char* kKeyNumberFailed = "LogicCloud::ConvertLogicTileData: tileData conversion failed. xStr:{0} yStr:{1}";
constexpr const char* kNoLuaTable = "ConvertLogicTileData: tileListLuaTable is null.";
constexpr const char* kMapNull = "MapTransform is Null.";
constexpr const char* kMapTag = "mapTransform.tag != Map.";
constexpr const char* kGroupNull = "logicCloudGroupTrans is Null.";
constexpr const char* kGridObjNull = "LogicGrid is Null.";
constexpr const char* kGridNull = "Grid is Null.";
constexpr const char* kCellOutOfRange = "LogicCloud: cell ({0}, {1}) lies outside the map range and is skipped.";

// Every cell, block and cloud corner computed from a cell (4 * block + 3, origin + 7, a
// neighbour) stays far inside a 32-bit integer, and a tile position inside exact floats.
bool WithinCellRange(const glm::ivec3& cell) {
    // k is 16777216, up to which a float holds each integer exactly. Both ends are accepted, and z
    // is not looked at.
    constexpr int k = LogicCloud::kMaxCellCoordinate;
    return cell.x >= -k && cell.x <= k && cell.y >= -k && cell.y <= k;
}

// An absent or empty list is refused and leaves the stored one as it was.
bool Accept(const std::optional<LogicCloud::TemplateList>& given, std::optional<LogicCloud::TemplateList>& stored,
            const char* refusal) {
    if (!given || given->empty()) {
        Logger::LogError(refusal);
        return false;
    }
    stored = given;
    return true;
}
}  // namespace

void LogicCloud::Init() { isDebugPlaying = false; }

void LogicCloud::InitLuaCallbacks() {
    luaenv = LuaScriptManager::Instance()->GetLuaEnv();
    luaNoticeBlockUnlock.Bind(luaenv, "NoticeBlockUnlock");
    luaNoticeBlockUnlockList.Bind(luaenv, "NoticeBlockUnlockList");
    luaCheckBlockIsClean.Bind(luaenv, "CheckBlockIsClean");
}

bool LogicCloud::SetCloudPrefab(const std::optional<TemplateList>& large, const std::optional<TemplateList>& middle,
                                const std::optional<TemplateList>& small) {
    // Called one by one rather than inside the && chain, which would stop at the first refusal and
    // never look at the remaining lists. A false result can therefore still mean that some lists
    // were stored.
    const bool a = Accept(large, cloudPrefab8List, "largeCloudList error");
    const bool b = Accept(middle, cloudPrefab4List, "middleCloudList error");
    const bool c = Accept(small, cloudPrefab2List, "smallCloudList error");
    return a && b && c;
}

bool LogicCloud::SetMapTransform(engine::SceneObject* mapTransform, const std::optional<std::string>&) {
    if (!mapTransform) {
        Logger::LogError(kMapNull);
        return false;
    }
    if (!mapTransform->CompareTag("Map")) {
        Logger::LogError(kMapTag);
        return false;
    }
    currMapTransform = mapTransform;
    logicCloudGroupTrans = mapTransform->FindChild("LogicGrid/LogicCloudGroup");
    // A missing cloud group makes the result false but does not end the search, so currGridObj is
    // still set when the grid exists.
    bool result = true;
    if (!logicCloudGroupTrans) {
        Logger::LogError(kGroupNull);
        result = false;
    }
    engine::SceneObject* gridObj = mapTransform->FindChild("LogicGrid");
    if (!gridObj) {
        Logger::LogError(kGridObjNull);
        return false;
    }
    currGridObj = gridObj->GetComponent<engine::Grid>();
    if (!currGridObj) {
        Logger::LogError(kGridNull);
        return false;
    }
    return result;
}

void LogicCloud::InitData(const std::optional<std::vector<LuaTileEntry>>& tiles, int,
                          const std::optional<std::vector<glm::ivec3>>& explorationList) {
    explorationPointOnLoadedList = explorationList.value_or(std::vector<glm::ivec3>{});
    logicTileDict = isGetDataFromCache ? TilesFromCache() : ConvertLogicTileData(tiles);
    // Only the records are replaced here; destroying the cloud objects is the work of
    // DestroyLogicCloudAndClearData.
    logicCloudDict = CellTable<LogicCloudStruct>();
    // Reads logicTileDict, so it has to follow the load above.
    ComputeBlocksAndEdges();
}

LogicCloud::CellTable<LogicTileInfoStruct> LogicCloud::TilesFromCache() const {
    CellTable<LogicTileInfoStruct> table;
    const std::string uid = GameDataCache::Instance()->GetMapUID();
    const MapTileData* data = GameDataCache::Instance()->FindMapTileData(uid);
    // An unknown map and a map without cells are treated alike: an error and an empty table, from
    // which no blocks arise.
    if (!data || data->tilesDic.empty()) {
        Logger::LogError(kNoCacheTiles + uid);
        return table;
    }
    for (const auto& [cell, tile] : data->tilesDic) {
        if (!WithinCellRange(cell)) {
            Logger::LogError(kCellOutOfRange, logargs::Make(cell.x, cell.y));
            continue;
        }
        // A null tile still gets an entry, without cloud, so it counts towards the map's edges.
        table.Set(cell, LogicTileInfoStruct{tile && tile->IsCloud, false});
    }
    return table;
}

LogicCloud::CellTable<LogicTileInfoStruct> LogicCloud::ConvertLogicTileData(
    const std::optional<std::vector<LuaTileEntry>>& tiles) const {
    CellTable<LogicTileInfoStruct> table;
    if (!tiles) {
        Logger::LogError(kNoLuaTable);
        return table;
    }
    for (const auto& entry : *tiles) {
        std::string xStr, yStr;
        // A key that cannot be split throws; catching it inside the loop costs only this entry.
        try {
            cellkey::Split(entry.key, xStr, yStr);
        } catch (const std::exception& e) {
            Logger::LogError(kKeyIndexFailed, logargs::Make(entry.key, std::string(e.what())));
            continue;
        }
        int x = 0, y = 0;
        if (!cellkey::ParseInt32(xStr, x) || !cellkey::ParseInt32(yStr, y)) {
            Logger::LogError(kKeyNumberFailed, logargs::Make(xStr, yStr));
            continue;
        }
        // Dropped without a log, but only after the key was parsed, so a bad key is reported even
        // when its value is no table.
        if (!entry.isTable) continue;
        if (!WithinCellRange(glm::ivec3(x, y, 0))) {
            Logger::LogError(kCellOutOfRange, logargs::Make(x, y));
            continue;
        }
        table.Set(glm::ivec3(x, y, 0), LogicTileInfoStruct{entry.isCloud, false});
    }
    return table;
}

void LogicCloud::ComputeBlocksAndEdges() {
    blockTileDict = CellTable<CloudBlockData>();
    // Each edge holds the minimum in x and the maximum in y. Both start at 0, so the range
    // includes 0: cells from 5 to 9 give (0, 9).
    xEdge = {0, 0};
    yEdge = {0, 0};
    for (const auto& [cell, info] : logicTileDict) {
        const glm::ivec3 block = CellToCloudBlock(cell);
        // One cloud cell is enough to list its block, which starts locked. Blocks without cloud
        // get no entry and so are also absent from GetblockTileMap.
        if (info.isCloud && !blockTileDict.Contains(block)) blockTileDict.Set(block, CloudBlockData{block, CloudBlockType::Lock});
        xEdge = {std::min(xEdge.x, cell.x), std::max(xEdge.y, cell.x)};
        yEdge = {std::min(yEdge.x, cell.y), std::max(yEdge.y, cell.y)};
    }
}

void LogicCloud::DestroyLogicCloudAndClearData() {
    if (engine::SceneObject* group = logicCloudGroupTrans.get()) {
        // Runs from the last child down, so removing one cannot shift the indices still to come.
        // Testing before the decrement takes effect also ends the unsigned count properly at 0 and
        // for an empty group.
        for (size_t i = group->childCount(); i-- > 0;) engine::SceneObject::Destroy(group->GetChild(i));
    }
    // The edges and the exploration list are not reset here; they keep their values until the next
    // InitData.
    logicCloudDict.Clear();
    logicTileDict.Clear();
    blockTileDict.Clear();
}

engine::OrderedMap<std::string, int> LogicCloud::GetblockTileMap() const {
    engine::OrderedMap<std::string, int> map;
    // A half-locked block (-1, 2) becomes the key "x:-1#,y:2#" with the value 1.
    for (const auto& [block, data] : blockTileDict)
        map.Set(engine::text::Format("x:{0}#,y:{1}#", {std::to_string(block.x), std::to_string(block.y)}),
                static_cast<int>(data.blockType));
    return map;
}

glm::ivec3 LogicCloud::CellToCloudBlock(const glm::ivec3& cell) {
    // Flooring keeps blocks 4 cells wide below zero: cell -1 gives -0.25 and so block -1. Integer
    // division would give 0 and merge cells -3 to 3 into one block.
    return {static_cast<int>(std::floor(cell.x / 4.0)), static_cast<int>(std::floor(cell.y / 4.0)), 0};
}

bool LogicCloud::BlockToCell(const glm::ivec3& block, glm::ivec3* cells, size_t count) {
    if (!cells || count < 16) return false;
    size_t i = 0;
    // The reverse of CellToCloudBlock, with y running fastest: block (-1, 0) gives (-4, 0), (-4,
    // 1) and so on up to (-1, 3).
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) cells[i++] = glm::ivec3(4 * block.x + a, 4 * block.y + b, 0);
    return true;
}

void LogicCloud::AddLogicCloudInfo(const glm::ivec3& cell, const LogicCloudStruct& cloud) {
    // An existing entry wins, so the first cloud recorded for a cell stays until it is removed.
    if (!logicCloudDict.Contains(cell)) logicCloudDict.Set(cell, cloud);
}

}  // namespace GameEx
