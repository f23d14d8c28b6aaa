/*
 * Keeps objects by UID and tiles by cell for each map, copied from what callers hand in, and tells
 * listeners about object changes. Object writes go through StoreNew, Overwrite and RemoveStored,
 * which work on the main table and on a second index from a scene object's instance id to the
 * object's UID. Add and refresh notices go out after the data is written, remove notices before it
 * is erased. Tile writes turn text keys into integer cells with GetGridPosByString and raise no
 * notice.
 */
#include "world/data/GameDataCache.h"

#include <cstdint>
#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/lua/LuaScriptManager.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"
#include "world/data/CellKey.h"

namespace GameEx {

namespace {
constexpr const char* kKeyIndexFailed =
    "GameDataCache::GetGridPosByString: tile index conversion failed. key:{0}. err:{1}";
constexpr const char* kKeyNumberFailed =
    "GameDataCache::GetGridPosByString: tileData conversion failed. xStr:{0} yStr:{1}";

bool Exists(const engine::Ref<engine::SceneObject>& obj) { return obj.get() != nullptr; }

}  // namespace

void GameDataCache::Init() { DestroyAll(); }

void GameDataCache::InitLuaCallbacks() {
    luaenv = LuaScriptManager::Instance()->GetLuaEnv();
    luaGetCurMapUID.Bind(luaenv, "GetCurMapUID");
}

void GameDataCache::SetMapUIDData(const IMapUIDData* data) {
    if (data) strMapUID = data->str_Uid;
}

std::string GameDataCache::GetMapUID() {
    // Lua is asked only while no UID is stored. A non-empty answer is kept until SetMapUIDData or
    // DestroyAll changes it; after an empty one the next call asks again.
    if (strMapUID.empty() && luaGetCurMapUID) strMapUID = luaGetCurMapUID();
    return strMapUID;
}

MapData* GameDataCache::FindMapData(const std::string& mapUID) const {
    auto* p = mapDic.Find(mapUID);
    return p ? p->get() : nullptr;
}

MapTileData* GameDataCache::FindMapTileData(const std::string& mapUID) const {
    auto* p = mapTilesDic.Find(mapUID);
    return p ? p->get() : nullptr;
}

MapData& GameDataCache::FetchMapData(const std::string& mapUID) {
    if (MapData* found = FindMapData(mapUID)) return *found;
    // The map lives on the heap behind a shared pointer, so the returned reference survives growth
    // of mapDic for as long as the entry remains.
    return *mapDic.Set(mapUID, std::make_shared<MapData>());
}

// Writes into the existing record instead of replacing it, so everyone who holds its shared
// pointer sees the new values.
void GameDataCache::Overwrite(BaseObjectData& stored, const IBaseObjectData& data) {
    stored.str_Uid = data.str_Uid;
    stored.rangeCell = data.rangeCell;
    stored.originIndex = data.originIndex;
    stored.type = data.type;
    stored.bIsCloudUnlock = data.bIsCloudUnlock;
    stored.transform = data.transform;
}

void GameDataCache::EnterTransform(MapData& map, const BaseObjectData& record) {
    if (!Exists(record.transform)) return;
    const int64_t id = record.transform->GetInstanceID();
    // The first object entered for a scene object keeps the index entry: if id 42 already leads to
    // "a", storing "b" with the same transform leaves it at "a".
    if (!map.objUIDDic.Contains(id)) map.objUIDDic.Set(id, record.str_Uid);
}

// Callers must have checked that the UID is non-empty and not yet in the map. The transform is
// indexed from the copy, so Overwrite has to run first.
std::shared_ptr<BaseObjectData> GameDataCache::StoreNew(MapData& map, const IBaseObjectData& data) {
    auto record = std::make_shared<BaseObjectData>();
    Overwrite(*record, data);
    map.objDic.Set(record->str_Uid, record);
    EnterTransform(map, *record);
    return record;
}

// ---- objects ----

void GameDataCache::AddBaseObject(const std::string& mapUID, const IBaseObjectData* data, bool isRefreshZ) {
    if (!data) return;
    MapData& map = FetchMapData(mapUID);
    // A known UID is left as it is; changes to a stored object go through RefreshBaseObject. The
    // map's entry exists by now even when nothing is added.
    if (data->str_Uid.empty() || map.objDic.Contains(data->str_Uid)) return;
    auto record = StoreNew(map, *data);
    // record holds its own share of the object, so the second notice can still carry it if an add
    // listener removes it from the map.
    if (!onAddBaseObject.Empty()) onAddBaseObject.Raise(mapUID, BaseObjectArray{record});
    if (isRefreshZ && !onRefreshZ.Empty()) onRefreshZ.Raise(mapUID, BaseObjectArray{record});
}

void GameDataCache::AddBaseObjectList(const std::string& mapUID, const std::vector<const IBaseObjectData*>& list,
                                      bool isRefreshZ) {
    if (list.empty()) return;
    MapData& map = FetchMapData(mapUID);
    // One slot per list element: a skipped element leaves its slot null, and listeners must allow
    // for that. With UIDs "a", "a", "b" in a new map the second slot stays null, since "a" is
    // already stored when it is reached.
    BaseObjectArray added(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) throw std::invalid_argument("GameDataCache::AddBaseObjectList: element " + std::to_string(i + 1) + " is null");
        if (list[i]->str_Uid.empty() || map.objDic.Contains(list[i]->str_Uid)) continue;
        added[i] = StoreNew(map, *list[i]);
    }
    // Depth refreshes ride on the add notice: without add listeners nobody hears of the list.
    if (onAddBaseObject.Empty()) return;
    onAddBaseObject.Raise(mapUID, added);
    if (isRefreshZ && !onRefreshZ.Empty()) onRefreshZ.Raise(mapUID, added);
}

void GameDataCache::RemoveStored(MapData& map, const std::string& uid) {
    auto* stored = map.objDic.Find(uid);
    if (!stored) return;
    // The id has to be read while the record is still stored; erasing the entry first would leave
    // stored dangling.
    if (Exists((*stored)->transform)) map.objUIDDic.Remove((*stored)->transform->GetInstanceID());
    map.objDic.Remove(uid);
}

void GameDataCache::RemoveBaseObject(const std::string& mapUID, const std::string& uid) {
    MapData* map = FindMapData(mapUID);
    if (!map || !map->objDic.Contains(uid)) return;
    // Listeners hear of the removal while the object is still held, so they can still look up its
    // footprint or transform.
    onRemoveBaseObject.Raise(mapUID, UIDArray{uid});
    // A listener may have emptied or replaced the map meanwhile.
    if (MapData* still = FindMapData(mapUID)) RemoveStored(*still, uid);
}

void GameDataCache::RemoveBaseObjectList(const std::string& mapUID, const UIDArray& uids) {
    if (!FindMapData(mapUID) || uids.empty()) return;
    onRemoveBaseObject.Raise(mapUID, uids);
    MapData* map = FindMapData(mapUID);
    if (!map) return;
    for (auto& uid : uids) RemoveStored(*map, uid);
}

void GameDataCache::RefreshBaseObject(const std::string& mapUID, const IBaseObjectData* data, bool isRefreshZ) {
    if (!data) return;
    MapData* map = FindMapData(mapUID);
    if (!map || data->str_Uid.empty()) return;
    BaseObjectData* stored = map->FindObject(data->str_Uid);
    if (!stored) return;
    Overwrite(*stored, *data);
    EnterTransform(*map, *stored);
    if (isRefreshZ && !onRefreshZ.Empty()) onRefreshZ.Raise(mapUID, BaseObjectArray{*map->objDic.Find(data->str_Uid)});
}

void GameDataCache::RefreshBaseObjectList(const std::string& mapUID, const std::vector<const IBaseObjectData*>& list,
                                          bool isRefreshZ) {
    if (list.empty()) return;
    MapData* map = FindMapData(mapUID);
    if (!map) return;
    BaseObjectArray refreshed(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) throw std::invalid_argument("GameDataCache::RefreshBaseObjectList: element " + std::to_string(i + 1) + " is null");
        if (list[i]->str_Uid.empty()) continue;
        auto* stored = map->objDic.Find(list[i]->str_Uid);
        if (!stored) continue;
        Overwrite(**stored, *list[i]);
        EnterTransform(*map, **stored);
        refreshed[i] = *stored;
    }
    if (isRefreshZ && !onRefreshZ.Empty()) onRefreshZ.Raise(mapUID, refreshed);
}

// ---- cells ----

namespace {
std::shared_ptr<DataTile> CopyTile(const IDataTile* tile, const char* where) {
    if (!tile) throw std::invalid_argument(std::string("GameDataCache::") + where + ": the tile is null");
    return std::make_shared<DataTile>(*tile);
}

void EnterTile(MapTileData& tiles, const std::string& key, std::shared_ptr<DataTile> tile, const char* where) {
    const glm::ivec3 cell = GameDataCache::GetGridPosByString(key);
    // Cells are compared, not key texts. A second tile for a cell is an error, unlike a second
    // object with a known UID, which is skipped.
    if (tiles.tilesDic.Contains(cell))
        throw std::invalid_argument(std::string("GameDataCache::") + where + ": the map already holds the cell of key " + key);
    tiles.tilesDic.Set(cell, std::move(tile));
}
}  // namespace

void GameDataCache::AddTileData(const std::string& mapUID, const std::string& key, const IDataTile* tile) {
    auto record = CopyTile(tile, "AddTileData");
    MapTileData* tiles = FindMapTileData(mapUID);
    if (!tiles) tiles = mapTilesDic.Set(mapUID, std::make_shared<MapTileData>()).get();
    EnterTile(*tiles, key, std::move(record), "AddTileData");
}

void GameDataCache::AddTileDataList(const std::string& mapUID, const std::vector<std::string>& keys,
                                    const std::vector<const IDataTile*>& tiles) {
    std::shared_ptr<MapTileData> fresh;
    MapTileData* target = FindMapTileData(mapUID);
    // A new map's table is entered whole or not at all.
    if (!target) {
        fresh = std::make_shared<MapTileData>();
        target = fresh.get();
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        // Three keys with two tiles throw at the third key; two keys with three tiles leave the
        // third tile unused. For a map that was already held, the cells entered before a throw
        // stay.
        if (i >= tiles.size())
            throw std::out_of_range("GameDataCache::AddTileDataList: no tile for key " + std::to_string(i + 1));
        EnterTile(*target, keys[i], CopyTile(tiles[i], "AddTileDataList"), "AddTileDataList");
    }
    if (fresh) mapTilesDic.Set(mapUID, fresh);
}

void GameDataCache::RefreshTileData(const std::string& mapUID, const std::string& key, const IDataTile* tile) {
    // GetGridPosByString reads an empty key as cell (0, 0, 0), so without this check the tile
    // would overwrite that cell.
    if (!tile || key.empty()) return;
    MapTileData* tiles = FindMapTileData(mapUID);
    if (!tiles) return;
    if (DataTile* stored = tiles->FindTile(GetGridPosByString(key))) *stored = *tile;
}

void GameDataCache::RefreshTileDataList(const std::string& mapUID, const std::vector<std::string>& keys,
                                        const std::vector<const IDataTile*>& tiles) {
    if (keys.empty() || keys.size() != tiles.size()) return;
    MapTileData* map = FindMapTileData(mapUID);
    if (!map) return;
    for (size_t i = 0; i < keys.size(); ++i) {
        DataTile* stored = map->FindTile(GetGridPosByString(keys[i]));
        if (!stored) continue;
        // Reached only for a cell the map holds; a null tile for an unknown cell is passed over
        // above.
        if (!tiles[i]) throw std::invalid_argument("GameDataCache::RefreshTileDataList: tile " + std::to_string(i + 1) + " is null");
        *stored = *tiles[i];
    }
}

// ---- forgetting ----

void GameDataCache::DestroyMapData(const std::string& mapUID) {
    if (MapData* map = FindMapData(mapUID)) {
        // Scripts can hold the map through a shared pointer, so emptying the tables first clears
        // them for those holders too, not just for the cache.
        map->objDic.Clear();
        map->objUIDDic.Clear();
        mapDic.Remove(mapUID);
    }
    if (MapTileData* tiles = FindMapTileData(mapUID)) {
        tiles->tilesDic.Clear();
        mapTilesDic.Remove(mapUID);
    }
}

void GameDataCache::DestroyAll() {
    strMapUID.clear();
    std::vector<std::string> maps;
    // DestroyMapData erases from mapDic, so the UIDs are copied out first rather than erasing
    // under a running iteration.
    for (auto& kv : mapDic) maps.push_back(kv.first);
    for (auto& uid : maps) DestroyMapData(uid);
    mapDic.Clear();
}

void GameDataCache::TestXXX() const {
    engine::Debug::Log("GameDataCache: current map UID: " + strMapUID);
    for (auto& [uid, map] : mapDic)
        engine::Debug::Log(engine::text::Format("GameDataCache: map {0}: objDic {1}, objUIDDic {2}",
                                                {uid, std::to_string(map->objDic.size()), std::to_string(map->objUIDDic.size())}));
}

// ---- cell keys ----

glm::ivec3 GameDataCache::GetGridPosByString(const std::string& key) {
    if (key.empty()) return {0, 0, 0};
    std::string xStr, yStr;
    try {
        cellkey::Split(key, xStr, yStr);
    } catch (const std::exception& e) {
        Logger::LogError(engine::text::Format(kKeyIndexFailed, {key, e.what()}));
        return {0, 0, 0};
    }
    int x = 0, y = 0;
    // Split cuts by position only, so "x:a#,y:2#" gets this far and fails here, with "a" in the
    // log as its x text.
    if (!cellkey::ParseInt32(xStr, x) || !cellkey::ParseInt32(yStr, y)) {
        Logger::LogError(engine::text::Format(kKeyNumberFailed, {xStr, yStr}));
        return {0, 0, 0};
    }
    return {x, y, 0};
}

// z is dropped: (4, -7, 9) becomes "x:4#,y:-7#", which GetGridPosByString reads back as (4, -7,
// 0).
std::string GameDataCache::GetStringByGridPos(const glm::ivec3& cell) {
    return "x:" + std::to_string(cell.x) + "#,y:" + std::to_string(cell.y) + "#";
}

}  // namespace GameEx
