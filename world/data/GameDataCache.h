#pragma once
// The scripts' copy of every map's objects and cells, kept natively so that the map services
// (depth ordering, footprints, the cloud layer) read them without calling back into Lua. All
// writes come from the scripts; listeners hear of added, refreshed and removed objects.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "platform/core/OrderedMap.h"
#include "platform/lua/LuaCallback.h"
#include "world/data/BaseObjectData.h"
#include "world/data/DataTile.h"
#include "world/data/ListenerList.h"
#include "world/data/MapData.h"
#include "world/data/MapTileData.h"

namespace lua {
class LuaEnv;
}

namespace GameEx {

// The scripts' record of which map is current.
struct IMapUIDData {
    std::string str_Uid;
};

class GameDataCache : public ComponentSingleton<GameDataCache> {
public:
    using BaseObjectArray = std::vector<std::shared_ptr<BaseObjectData>>;  // empty slots are null
    using UIDArray = std::vector<std::string>;
    using OnAddBaseObject = Listener<const std::string&, const BaseObjectArray&>;
    using OnRefreshZ = Listener<const std::string&, const BaseObjectArray&>;
    using OnRemoveBaseObject = Listener<const std::string&, const UIDArray&>;
    using LuaGetCurMapUID = lua::LuaCallback<std::string()>;

    void Init() override;
    void Dispose() override {}
    void InitLuaCallbacks();

    void RegisterOnAddBaseObject(OnAddBaseObject cb) { onAddBaseObject.Add(std::move(cb)); }
    void UnRegisterOnAddBaseObject(const void* key) { onAddBaseObject.Remove(key); }
    void RegisterOnRefreshZ(OnRefreshZ cb) { onRefreshZ.Add(std::move(cb)); }
    void UnRegisterOnRefreshZ(const void* key) { onRefreshZ.Remove(key); }
    void RegisterOnRemoveBaseObject(OnRemoveBaseObject cb) { onRemoveBaseObject.Add(std::move(cb)); }
    void UnRegisterOnRemoveBaseObject(const void* key) { onRemoveBaseObject.Remove(key); }

    void SetMapUIDData(const IMapUIDData* data);
    std::string GetMapUID();

    void AddBaseObject(const std::string& mapUID, const IBaseObjectData* data, bool isRefreshZ);
    void AddBaseObjectList(const std::string& mapUID, const std::vector<const IBaseObjectData*>& list, bool isRefreshZ);
    void RemoveBaseObject(const std::string& mapUID, const std::string& uid);
    void RemoveBaseObjectList(const std::string& mapUID, const UIDArray& uids);
    void RefreshBaseObject(const std::string& mapUID, const IBaseObjectData* data, bool isRefreshZ);
    void RefreshBaseObjectList(const std::string& mapUID, const std::vector<const IBaseObjectData*>& list,
                               bool isRefreshZ);

    void AddTileData(const std::string& mapUID, const std::string& key, const IDataTile* tile);
    void AddTileDataList(const std::string& mapUID, const std::vector<std::string>& keys,
                         const std::vector<const IDataTile*>& tiles);
    void RefreshTileData(const std::string& mapUID, const std::string& key, const IDataTile* tile);
    void RefreshTileDataList(const std::string& mapUID, const std::vector<std::string>& keys,
                             const std::vector<const IDataTile*>& tiles);

    void DestroyMapData(const std::string& mapUID);
    void DestroyAll();
    void TestXXX() const;

    // Readers' look-ups; null when the map or the entry is not held.
    MapData* FindMapData(const std::string& mapUID) const;
    MapTileData* FindMapTileData(const std::string& mapUID) const;

    // The cell that a key "x:{0}#,y:{1}#" names; (0, 0, 0) for a key that does not read.
    static glm::ivec3 GetGridPosByString(const std::string& key);
    // The key of a cell, in the form the scripts write.
    static std::string GetStringByGridPos(const glm::ivec3& cell);

    engine::OrderedMap<std::string, std::shared_ptr<MapData>> mapDic;
    engine::OrderedMap<std::string, std::shared_ptr<MapTileData>> mapTilesDic;
    ListenerList<const std::string&, const BaseObjectArray&> onAddBaseObject;
    ListenerList<const std::string&, const BaseObjectArray&> onRefreshZ;
    ListenerList<const std::string&, const UIDArray&> onRemoveBaseObject;
    lua::LuaEnv* luaenv = nullptr;
    LuaGetCurMapUID luaGetCurMapUID;
    std::string strMapUID;

private:
    MapData& FetchMapData(const std::string& mapUID);
    std::shared_ptr<BaseObjectData> StoreNew(MapData& map, const IBaseObjectData& data);
    static void Overwrite(BaseObjectData& stored, const IBaseObjectData& data);
    static void EnterTransform(MapData& map, const BaseObjectData& record);
    static void RemoveStored(MapData& map, const std::string& uid);
};

}  // namespace GameEx
