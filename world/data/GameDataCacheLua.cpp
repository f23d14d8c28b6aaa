/*
 * Exposes the cache, its records and its object notices to Lua scripts. ReadObject and ReadTile
 * turn a Lua value into a native record held in an optional, and the bound method passes the cache
 * a pointer to it, or null for nil. Such a pointer is good only during the call, which is enough
 * because the cache copies what it keeps. Listener functions are wrapped together with an identity
 * key, by which they can be taken out again. BindGameDataCache is the entry point and runs the
 * other binders on the same module and class builder.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ComponentSingletonLua.h"
#include "platform/lua/LuaModule.h"
#include "world/data/GameDataCache.h"

namespace {

using GameEx::BaseObjectData;
using GameEx::DataTile;
using GameEx::GameDataCache;

// A missing field reads as nil, hence as an empty optional, and takes the fallback, so scripts may
// leave out fields they do not need.
template <typename T>
T FieldOr(const lua::LuaRef& t, const char* name, T fallback) {
    return t.Get<std::optional<T>>(name).value_or(std::move(fallback));
}

// A scene object that was destroyed while the scripts still held it counts as absent: such an
// object is simply not entered among the map's scene objects.
engine::SceneObject* ReadTransform(const lua::LuaRef& t) {
    if (t.IsNil()) return nullptr;
    if (t.Type() == LUA_TUSERDATA) {
        try {
            return t.As<engine::SceneObject*>();
        } catch (const lua::ConvertError& e) {
            // The destroyed case is told from other conversion errors by this word in the message
            // alone. If the converter's wording changed, the error would go on to the caller
            // instead of reading as an absent transform.
            if (std::string(e.what()).find("destroyed") == std::string::npos) throw;
            return nullptr;
        }
    }
    return t.As<engine::SceneObject*>();
}

// The scripts hand in either one of our records or a table with the same named fields.
std::optional<BaseObjectData> ReadObject(const lua::LuaRef& v) {
    if (v.IsNil()) return std::nullopt;
    // A native record is copied here, so the caller works on a snapshot just as it does with a
    // table.
    if (!v.IsTable()) return *v.As<std::shared_ptr<BaseObjectData>>();
    BaseObjectData d;
    d.str_Uid = FieldOr<std::string>(v, "str_Uid", "");
    d.rangeCell = FieldOr<glm::ivec2>(v, "rangeCell", {0, 0});
    d.originIndex = FieldOr<glm::vec2>(v, "originIndex", {0, 0});
    d.type = FieldOr<int>(v, "type", 0);
    d.bIsCloudUnlock = FieldOr<bool>(v, "bIsCloudUnlock", false);
    // Not read with FieldOr, because ReadTransform needs the raw value to catch the destroyed case
    // itself.
    d.transform = ReadTransform(v.Get<lua::LuaRef>("transform"));
    return d;
}

std::optional<DataTile> ReadTile(const lua::LuaRef& v) {
    if (v.IsNil()) return std::nullopt;
    if (!v.IsTable()) return *v.As<std::shared_ptr<DataTile>>();
    DataTile d;
    d.TileType = FieldOr<int>(v, "TileType", 0);
    d.MayBuild = FieldOr<bool>(v, "MayBuild", false);
    d.IsCloud = FieldOr<bool>(v, "IsCloud", false);
    d.BaseObjectUID = FieldOr<std::string>(v, "BaseObjectUID", "");
    d.CloudBlockType = FieldOr<int>(v, "CloudBlockType", 0);
    // The optional is stored as it comes, which keeps a missing list apart from an empty one.
    d.OtherObjList = v.Get<std::optional<std::vector<std::string>>>("OtherObjList");
    return d;
}

// Records read from a script array, kept alive for the call, and the pointers the cache takes.
template <typename T, typename Read>
struct ReadArray {
    std::vector<std::optional<T>> values;
    std::vector<const T*> ptrs;
    ReadArray(const std::optional<std::vector<lua::LuaRef>>& arr, const char* what, Read read) {
        // A nil array is an error here, whereas an empty one reaches the cache as an empty list.
        if (!arr) throw std::invalid_argument(std::string(what) + " is null");
        values.reserve(arr->size());
        for (auto& e : *arr) values.push_back(read(e));
        // Pointers are taken only once values is complete, as a push_back that reallocates would
        // leave them dangling; for the same reason values must not grow afterwards. An empty
        // element becomes a null pointer in its own position, so tiles still line up with their
        // keys and the cache can name the element in its error.
        for (auto& v : values) ptrs.push_back(v ? &*v : nullptr);
    }
};
using ObjectArray = ReadArray<BaseObjectData, decltype(&ReadObject)>;
using TileArray = ReadArray<DataTile, decltype(&ReadTile)>;
using RefArray = std::optional<std::vector<lua::LuaRef>>;

std::vector<std::string> Strings(const std::optional<std::vector<std::string>>& arr, const char* what) {
    if (!arr) throw std::invalid_argument(std::string(what) + " is null");
    return *arr;
}

// A Lua function is known by its identity, so the same function can be removed again.
const void* KeyOf(const lua::LuaRef& fn) {
    lua_State* L = fn.State();
    if (!L || !fn.IsFunction()) throw std::invalid_argument("a function is expected");
    fn.Push(L);
    // The pointer serves only for comparison. A script must unregister with the very function
    // value it registered; another closure made from the same source text may have a different
    // pointer and then matches no entry.
    const void* key = lua_topointer(L, -1);
    lua_pop(L, 1);
    return key;
}

// A... has to spell out the argument types of Listener, as they cannot be deduced from fn. The
// callback is captured by value, so it lives as long as the listener entry does.
template <typename Listener, typename... A>
Listener ListenerOf(const lua::LuaRef& fn) {
    auto cb = lua::LuaCallback<void(A...)>::FromRef(fn, "GameDataCache listener");
    return Listener{KeyOf(fn), [cb](A... args) { cb(args...); }};
}

// The property names match the fields that ReadObject and ReadTile look up, so scripts use the
// same names on a record and on a plain table.
void BindRecords(lua::Module& m) {
    m.Class<BaseObjectData>("GameEx.BaseObjectData")
        .Constructor<>()
        .Property("str_Uid", &BaseObjectData::str_Uid)
        .Property("rangeCell", &BaseObjectData::rangeCell)
        .Property("originIndex", &BaseObjectData::originIndex)
        .Property("type", &BaseObjectData::type)
        .Property("bIsCloudUnlock", &BaseObjectData::bIsCloudUnlock)
        .Property("transform", &BaseObjectData::transform);
    m.Class<DataTile>("GameEx.DataTile")
        .Constructor<>()
        .Property("TileType", &DataTile::TileType)
        .Property("MayBuild", &DataTile::MayBuild)
        .Property("IsCloud", &DataTile::IsCloud)
        .Property("BaseObjectUID", &DataTile::BaseObjectUID)
        .Property("CloudBlockType", &DataTile::CloudBlockType)
        .Property("OtherObjList", &DataTile::OtherObjList);
    m.Class<GameEx::MapData>("GameEx.MapData")
        .Property("objDic", &GameEx::MapData::objDic)
        .Method("GetUIDOf", [](const GameEx::MapData& d, engine::SceneObject* obj) -> std::optional<std::string> {
            // FindUID gives a pointer or null; the UID is copied out, and a scene object without
            // one yields an empty optional.
            const std::string* uid = d.FindUID(obj);
            return uid ? std::optional<std::string>(*uid) : std::nullopt;
        })
        .Property("objUIDCount", [](const GameEx::MapData& d) { return static_cast<int>(d.objUIDDic.size()); });
    // Cells are keyed by integer cells, which a Lua table cannot key by value: scripts ask by x and y.
    m.Class<GameEx::MapTileData>("GameEx.MapTileData")
        .Method("GetTile", [](const GameEx::MapTileData& d, int x, int y) -> std::shared_ptr<DataTile> {
            // Stored cells have z 0, because GetGridPosByString gives them that; GetTile(3, 5)
            // thus finds the tile added under "x:3#,y:5#".
            auto* p = d.tilesDic.Find(glm::ivec3(x, y, 0));
            return p ? *p : nullptr;
        })
        .Property("Count", [](const GameEx::MapTileData& d) { return static_cast<int>(d.tilesDic.size()); });
    m.Class<GameEx::IMapUIDData>("GameEx.IMapUIDData").Constructor<>().Property("str_Uid", &GameEx::IMapUIDData::str_Uid);
}

using Objects = const GameDataCache::BaseObjectArray&;
using Uids = const GameDataCache::UIDArray&;

void BindListeners(lua::ClassBuilder<GameDataCache>& c) {
    c.Method("RegisterOnAddBaseObject", [](GameDataCache& g, const lua::LuaRef& fn) {
         g.RegisterOnAddBaseObject(ListenerOf<GameDataCache::OnAddBaseObject, const std::string&, Objects>(fn));
     })
        .Method("UnRegisterOnAddBaseObject", [](GameDataCache& g, const lua::LuaRef& fn) { g.UnRegisterOnAddBaseObject(KeyOf(fn)); })
        .Method("RegisterOnRefreshZ", [](GameDataCache& g, const lua::LuaRef& fn) {
            g.RegisterOnRefreshZ(ListenerOf<GameDataCache::OnRefreshZ, const std::string&, Objects>(fn));
        })
        .Method("UnRegisterOnRefreshZ", [](GameDataCache& g, const lua::LuaRef& fn) { g.UnRegisterOnRefreshZ(KeyOf(fn)); })
        .Method("RegisterOnRemoveBaseObject", [](GameDataCache& g, const lua::LuaRef& fn) {
            g.RegisterOnRemoveBaseObject(ListenerOf<GameDataCache::OnRemoveBaseObject, const std::string&, Uids>(fn));
        })
        .Method("UnRegisterOnRemoveBaseObject",
                [](GameDataCache& g, const lua::LuaRef& fn) { g.UnRegisterOnRemoveBaseObject(KeyOf(fn)); });
}

void BindObjects(lua::ClassBuilder<GameDataCache>& c) {
    c.Method("AddBaseObject", [](GameDataCache& g, const std::string& map, const lua::LuaRef& obj, bool z) {
         // d owns the record and must stay in scope for the call, since the cache gets a bare
         // pointer. Nil becomes null, which AddBaseObject ignores.
         auto d = ReadObject(obj);
         g.AddBaseObject(map, d ? &*d : nullptr, z);
     })
        .Method("AddBaseObjectList", [](GameDataCache& g, const std::string& map, const RefArray& arr, bool z) {
            ObjectArray objs(arr, "the object array", &ReadObject);
            g.AddBaseObjectList(map, objs.ptrs, z);
        })
        .Method("RefreshBaseObject", [](GameDataCache& g, const std::string& map, const lua::LuaRef& obj, bool z) {
            auto d = ReadObject(obj);
            g.RefreshBaseObject(map, d ? &*d : nullptr, z);
        })
        .Method("RefreshBaseObjectList", [](GameDataCache& g, const std::string& map, const RefArray& arr, bool z) {
            ObjectArray objs(arr, "the object array", &ReadObject);
            g.RefreshBaseObjectList(map, objs.ptrs, z);
        })
        .Method("RemoveBaseObject", &GameDataCache::RemoveBaseObject)
        .Method("RemoveBaseObjectList",
                [](GameDataCache& g, const std::string& map, const std::optional<std::vector<std::string>>& uids) {
                    // A nil array throws, while an empty one is ignored by the cache.
                    g.RemoveBaseObjectList(map, Strings(uids, "the UID array"));
                });
}

void BindTiles(lua::ClassBuilder<GameDataCache>& c) {
    using Keys = std::optional<std::vector<std::string>>;
    c.Method("AddTileData", [](GameDataCache& g, const std::string& map, const std::string& key, const lua::LuaRef& tile) {
         auto d = ReadTile(tile);
         // A nil tile becomes null, for which AddTileData throws; RefreshTileData ignores it.
         g.AddTileData(map, key, d ? &*d : nullptr);
     })
        .Method("AddTileDataList", [](GameDataCache& g, const std::string& map, const Keys& keys, const RefArray& arr) {
            // Both arrays are converted in full before the cache is touched, so a value that fails
            // to convert leaves the map unchanged.
            auto k = Strings(keys, "the key array");
            TileArray tiles(arr, "the tile array", &ReadTile);
            g.AddTileDataList(map, k, tiles.ptrs);
        })
        .Method("RefreshTileData",
                [](GameDataCache& g, const std::string& map, const std::optional<std::string>& key, const lua::LuaRef& tile) {
                    auto d = ReadTile(tile);
                    // A nil key turns into an empty one, which RefreshTileData ignores, so scripts
                    // may call this without a key.
                    g.RefreshTileData(map, key.value_or(""), d ? &*d : nullptr);
                })
        .Method("RefreshTileDataList", [](GameDataCache& g, const std::string& map, const Keys& keys, const RefArray& arr) {
            auto k = Strings(keys, "the key array");
            TileArray tiles(arr, "the tile array", &ReadTile);
            g.RefreshTileDataList(map, k, tiles.ptrs);
        });
}

}  // namespace

void BindGameDataCache(lua::Module& m) {
    BindRecords(m);
    auto c = ComponentSingletonFace(m.Class<GameDataCache>("GameEx.GameDataCache"));
    c.Method("InitLuaCallbacks", &GameDataCache::InitLuaCallbacks)
        .Method("SetMapUIDData",
                [](GameDataCache& g, const lua::LuaRef& data) {
                    // Nil leaves the stored UID alone, but a table without str_Uid stores an empty
                    // one, after which GetMapUID turns to Lua again.
                    if (data.IsNil()) return;
                    GameEx::IMapUIDData d;
                    if (data.IsTable())
                        d.str_Uid = FieldOr<std::string>(data, "str_Uid", "");
                    else
                        d = *data.As<std::shared_ptr<GameEx::IMapUIDData>>();
                    g.SetMapUIDData(&d);
                })
        .Method("GetMapUID", &GameDataCache::GetMapUID)
        .Method("DestroyMapData", &GameDataCache::DestroyMapData)
        .Method("DestroyAll", &GameDataCache::DestroyAll)
        .Method("TestXXX", &GameDataCache::TestXXX)
        .Method("GetMapData", [](const GameDataCache& g, const std::string& map) -> std::shared_ptr<GameEx::MapData> {
            // Hands out a share of the live map, not a copy: later changes show through it, and
            // after DestroyMapData the script is left holding empty tables.
            auto* p = g.mapDic.Find(map);
            return p ? *p : nullptr;
        })
        .Method("GetMapTileData", [](const GameDataCache& g, const std::string& map) -> std::shared_ptr<GameEx::MapTileData> {
            auto* p = g.mapTilesDic.Find(map);
            return p ? *p : nullptr;
        })
        .Property("mapDic", &GameDataCache::mapDic)
        .Property("mapTilesDic", &GameDataCache::mapTilesDic);
    BindListeners(c);
    BindObjects(c);
    BindTiles(c);
}
