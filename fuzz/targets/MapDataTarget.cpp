// The map data cache, as the scripts load maps into it: every cell key written from a cell
// reads back as that cell, and any key reads as some cell without throwing; a refused cell
// list keeps what the cache had (a new map's list is entered whole or not at all, an existing
// map keeps the cells before the refused one); objects follow a plain model of adds, refreshes
// and removals. Listeners that re-enter the cache (forgetting the map, removing, adding) may
// change the outcome but never break the cache.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <lua.hpp>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "platform/lua/LuaEnv.h"
#include "platform/lua/LuaModule.h"
#include "world/data/GameDataCache.h"

// Runs up to 24 steps from the input against the one GameDataCache instance and compares the cache
// with plain maps after each step. Steps call the cache directly or, in FromLua, through its Lua
// binding, where snapshots before and after the call take the place of the plain maps. The cache
// and the Lua environment outlive an input, so Operations empties the cache and renews its
// listeners at the start and clears both at the end. When re-entering listeners are set the
// outcome cannot be predicted, and the plain maps are reloaded from the cache after each step.
void BindGameDataCache(lua::Module& m);

namespace lkfuzz {

namespace {

using GameEx::BaseObjectData;
using GameEx::DataTile;
using GameEx::GameDataCache;

using Cell = std::pair<int, int>;
using TileModel = std::map<Cell, int>;            // cell -> TileType
using ObjectModel = std::map<std::string, int>;   // UID -> type

// The `% 3` picks in FromLua and Operations index this array, so they must change together with
// its length.
const char* const kMaps[] = {"m0", "m1", "m2"};

// The low two bits of the first byte choose between a written cell and raw text, the top two bits
// choose the range of x and y separately. For example 0x81 gives any x and a y from -4 to 3, while
// 0x04 gives raw text, since 4 % 4 is 0.
std::string KeyIn(InputReader& in) {
    const uint8_t how = in.Byte();
    if (how % 4 != 0) {
        // Mostly a few cells near the origin, so that keys meet again; now and then any cell.
        const int x = how & 0x80 ? in.I32() : static_cast<int>(in.Byte() % 8) - 4;
        const int y = how & 0x40 ? in.I32() : static_cast<int>(in.Byte() % 8) - 4;
        return GameDataCache::GetStringByGridPos({x, y, 0});
    }
    return in.Text(24);
}

// Reads a key with the cache's own parser, so the model files a malformed key under the same cell
// as the cache does. The model goes by cell and not by text because different texts may name one
// cell.
Cell CellOf(const std::string& key) {
    const glm::ivec3 c = GameDataCache::GetGridPosByString(key);
    LK_FUZZ_CHECK(c.z == 0, key);
    return {c.x, c.y};
}

// An absent map and a map without cells both come out empty here; Take tells them apart with an
// optional. Of each tile only TileType is carried over, so that is the value the comparisons see.
TileModel TilesOf(GameDataCache& cache, const std::string& map) {
    TileModel out;
    if (auto* tiles = cache.FindMapTileData(map))
        for (auto& [cell, tile] : tiles->tilesDic) {
            LK_FUZZ_CHECK(tile != nullptr, "an empty cell record");
            out[{cell.x, cell.y}] = tile->TileType;
        }
    return out;
}

// Checks, on each read, that the dictionary key and the object's own UID agree and are not empty.
// An absent map reads as an empty model.
ObjectModel ObjectsOf(GameDataCache& cache, const std::string& map) {
    ObjectModel out;
    if (auto* data = cache.FindMapData(map))
        for (auto& [uid, obj] : data->objDic) {
            LK_FUZZ_CHECK(obj != nullptr && obj->str_Uid == uid && !uid.empty(), "a stored object under another UID: " + uid);
            out[uid] = obj->type;
        }
    return out;
}

void Keys(InputReader& in) {
    const int x = in.I32(), y = in.I32();
    const std::string key = GameDataCache::GetStringByGridPos({x, y, 0});
    LK_FUZZ_CHECK(CellOf(key) == Cell(x, y), key);
    const std::string raw = in.Text(40);
    const Cell c = CellOf(raw);
    // A key that names a cell other than (0, 0) names it again once written back.
    if (c != Cell(0, 0)) LK_FUZZ_CHECK(CellOf(GameDataCache::GetStringByGridPos({c.first, c.second, 0})) == c, raw);
}

// Each field is read in its own statement, which fixes the order in which bytes are taken, so the
// same input gives the same tile.
DataTile TileIn(InputReader& in) {
    DataTile t;
    t.TileType = static_cast<int>(in.Byte());
    t.MayBuild = in.Byte() & 1;
    t.BaseObjectUID = in.Text(4);
    return t;
}

BaseObjectData ObjectIn(InputReader& in) {
    BaseObjectData d;
    // UIDs are empty or one letter from a to d, few enough that adds, refreshes and removals often
    // meet the same object.
    d.str_Uid = in.Byte() % 5 == 0 ? std::string() : std::string(1, static_cast<char>('a' + in.Byte() % 4));
    d.type = in.Byte();
    // A braced list is evaluated left to right, so the first byte is the first component on every
    // compiler.
    d.rangeCell = {in.Byte() % 4, in.Byte() % 4};
    return d;
}

// Up to `most` - 1 keys with a tile each.
void CellsIn(InputReader& in, int most, std::vector<std::string>& keys, std::vector<DataTile>& values,
             std::vector<const DataTile*>& ptrs) {
    for (int n = in.Byte() % most; n > 0; --n) {
        keys.push_back(KeyIn(in));
        values.push_back(TileIn(in));
    }
    // Pointers are taken only once values is complete, because push_back may move its elements. A
    // caller must not grow values while it uses ptrs. Entry i of ptrs belongs to key i.
    for (auto& v : values) ptrs.push_back(&v);
}

// The listeners' re-entries, chosen by the input; `chaos` is off while none is set.
struct Reentry {
    // Each holds a case number of Act from 0 to 5, where 0 does nothing.
    int onAdd = 0, onRefresh = 0, onRemove = 0;
    bool chaos() const { return onAdd || onRefresh || onRemove; }
    static void Act(GameDataCache& cache, int what, const std::string& map) {
        switch (what) {
            case 1: cache.DestroyMapData(map); break;
            case 2: cache.DestroyAll(); break;
            case 3: cache.RemoveBaseObject(map, "a"); break;
            case 4: {
                // Offers "b" whether or not the map holds it, so the add may meet an object that
                // is already there.
                BaseObjectData d;
                d.str_Uid = "b";
                cache.AddBaseObject(map, &d, true);
                break;
            }
            case 5: cache.RemoveBaseObjectList(map, {"a", "b", "c"}); break;
            default: break;
        }
    }
};

// ---- the scripts' face: maps loaded from Lua tables whose fields may be of any kind ----

lua::LuaEnv& Env() {
    // Built on the first call and kept for the rest of the run. FromLua puts the stack back to its
    // old top before it looks at the outcome, so values do not pile up in this state from input to
    // input.
    static std::unique_ptr<lua::LuaEnv> env = [] {
        auto e = lua::LuaEnv::Create();
        lua::Module m(*e);
        BindGameDataCache(m);
        return e;
    }();
    return *env;
}

// One field value of any kind: a small integer, any double (NaN, huge, fractions), a text, a
// flag, a table of texts, or nothing.
void PushValue(lua_State* L, InputReader& in) {
    // Each branch leaves exactly one value on the stack, which the caller's lua_setfield or
    // lua_rawseti then pops. A branch that pushed none or two would shift every argument after it.
    switch (in.Byte() % 7) {
        case 0: lua_pushnumber(L, static_cast<int>(in.Byte() % 16) - 4); break;
        case 1: lua_pushnumber(L, in.Double()); break;
        case 2: {
            const std::string t = in.Text(8);
            lua_pushlstring(L, t.data(), t.size());
            break;
        }
        case 3: lua_pushboolean(L, in.Byte() & 1); break;
        case 4: {
            lua_createtable(L, 2, 0);
            for (int i = 1, n = in.Byte() % 3; i <= n; ++i) {
                const std::string t = in.Text(4);
                lua_pushlstring(L, t.data(), t.size());
                lua_rawseti(L, -2, i);
            }
            break;
        }
        // Cases 5 and 6 both land here. Setting a table field to nil leaves it absent, so this is
        // how a record comes to lack a field.
        default: lua_pushnil(L); break;
    }
}

// Like PushValue, leaves one value on the stack on both paths. When it is not a table it may be
// nil, which leaves a hole in the list the record was meant for.
void PushRecord(lua_State* L, InputReader& in, const std::vector<const char*>& fields) {
    if (in.Byte() % 8 == 0) {  // not a table at all
        PushValue(L, in);
        return;
    }
    lua_createtable(L, 0, static_cast<int>(fields.size()));
    for (const char* f : fields) {
        // About half of the str_Uid fields get a letter from a to d, the same UIDs that ObjectIn
        // makes, so scripted objects meet those added directly. The extra byte is read for this
        // field alone.
        if (std::string(f) == "str_Uid" && in.Byte() % 2 == 0) {
            const std::string uid(1, static_cast<char>('a' + in.Byte() % 4));
            lua_pushlstring(L, uid.data(), uid.size());
        } else {
            PushValue(L, in);
        }
        lua_setfield(L, -2, f);
    }
}

// An empty optional means that the map is absent, which differs from a map that holds nothing. A
// refused call that leaves an empty new map behind therefore counts as a change.
struct Snapshot {
    std::map<std::string, std::optional<TileModel>> tiles;
    std::map<std::string, std::optional<ObjectModel>> objects;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(GameDataCache& cache) {
    Snapshot s;
    for (const char* m : kMaps) {
        s.tiles[m] = cache.FindMapTileData(m) ? std::optional<TileModel>(TilesOf(cache, m)) : std::nullopt;
        s.objects[m] = cache.FindMapData(m) ? std::optional<ObjectModel>(ObjectsOf(cache, m)) : std::nullopt;
    }
    return s;
}

// `listening`: listeners that re-enter the cache are set, so what a taken call leaves is theirs.
void FromLua(GameDataCache& cache, InputReader& in, bool listening) {
    static const std::vector<const char*> kTileFields = {"TileType", "MayBuild", "IsCloud", "BaseObjectUID",
                                                        "CloudBlockType", "OtherObjList"};
    static const std::vector<const char*> kObjectFields = {"str_Uid", "rangeCell", "originIndex", "type",
                                                          "bIsCloudUnlock"};
    lua_State* L = Env().State();
    const int top = lua_gettop(L);
    const std::string map = kMaps[in.Byte() % 3];
    const uint8_t op = in.Byte() % 3;
    lua_getglobal(L, "Client");
    lua_getfield(L, -1, "GameEx");
    lua_getfield(L, -1, "GameDataCache");
    lua_getfield(L, -1, "Instance");
    // The three tables walked on the way stay below self on the stack; the lua_settop after the
    // call drops them all together.
    const int self = lua_gettop(L);
    const char* method = op == 0 ? "AddTileData" : op == 1 ? "AddTileDataList" : "AddBaseObjectList";
    lua_getfield(L, self, method);
    lua_pushvalue(L, self);
    lua_pushlstring(L, map.data(), map.size());
    std::vector<std::string> keys;
    // Counts self and the map name, pushed just above. Each branch adds its own two arguments, and
    // the total must match what lies above the function when lua_pcall runs.
    int args = 2;
    if (op == 0) {
        keys.push_back(KeyIn(in));
        lua_pushlstring(L, keys[0].data(), keys[0].size());
        PushRecord(L, in, kTileFields);
        args += 2;
    } else if (op == 1) {
        const int n = in.Byte() % 5;
        lua_createtable(L, n, 0);
        for (int i = 1; i <= n; ++i) {
            keys.push_back(KeyIn(in));
            lua_pushlstring(L, keys.back().data(), keys.back().size());
            lua_rawseti(L, -2, i);
        }
        lua_createtable(L, n, 0);
        // The tile list comes out one shorter than the keys, equal or one longer: with n = 3 it
        // has 2, 3 or 4 entries. With n = 0 the count may be -1, and the loop then does not run.
        for (int i = 1, m = n + (in.Byte() % 3) - 1; i <= m; ++i) {
            PushRecord(L, in, kTileFields);
            lua_rawseti(L, -2, i);
        }
        args += 2;
    } else {
        const int n = in.Byte() % 5;
        lua_createtable(L, n, 0);
        for (int i = 1; i <= n; ++i) {
            PushRecord(L, in, kObjectFields);
            lua_rawseti(L, -2, i);
        }
        lua_pushboolean(L, in.Byte() & 1);
        args += 2;
    }
    const Snapshot before = Take(cache);
    const bool failed = lua_pcall(L, args, 0, 0) != 0;
    // The message is copied before lua_settop pops it, because the pointer from lua_tostring is
    // good only while the value is on the stack.
    const std::string error = failed && lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_settop(L, top);
    const Snapshot after = Take(cache);
    if (failed) {
        LK_FUZZ_CHECK(!error.empty(), "a refused call without a message");
        if (after == before) return;
        // The refusals that keep part of their call: an existing map's cell list keeps the cells
        // before the one that failed (held already, or without a tile), an object list the
        // objects before a missing one. What was there stays as it was.
        const bool partialCells = op == 1 && before.tiles.at(map) &&
                                  (error.find("already holds the cell") != std::string::npos ||
                                   error.find("no tile for key") != std::string::npos ||
                                   error.find("the tile is null") != std::string::npos);
        const bool partialObjects = op == 2 && error.find("is null") != std::string::npos;
        LK_FUZZ_CHECK(partialCells || partialObjects, std::string(method) + " was refused but changed the cache: " + error);
        for (const char* m : kMaps) {
            // Other maps must be wholly unchanged. The named map may differ only in the half its
            // call writes: cells for a cell list, objects for an object list.
            if (m != map || partialObjects)
                LK_FUZZ_CHECK(after.tiles.at(m) == before.tiles.at(m), std::string(method) + " refused, changed cells");
            if (m != map || partialCells)
                LK_FUZZ_CHECK(after.objects.at(m) == before.objects.at(m), std::string(method) + " refused, changed objects");
        }
        if (partialCells)
            for (const auto& [cell, type] : *before.tiles.at(map))
                LK_FUZZ_CHECK(after.tiles.at(map)->count(cell) && after.tiles.at(map)->at(cell) == type, "a refused list changed a cell");
        if (partialObjects && before.objects.at(map))
            for (const auto& [uid, type] : *before.objects.at(map))
                LK_FUZZ_CHECK(after.objects.at(map)->count(uid) && after.objects.at(map)->at(uid) == type, "a refused list changed " + uid);
        return;
    }
    if (listening) return;
    // Taken: nothing that was there changed, and every cell or object named is there.
    for (const char* m : kMaps) {
        if (m != map) {
            LK_FUZZ_CHECK(after.tiles.at(m) == before.tiles.at(m) && after.objects.at(m) == before.objects.at(m),
                          std::string(method) + " changed another map");
            continue;
        }
        // Adding an object whose UID is already held leaves the stored one as it was, so every
        // earlier type must still be there.
        if (op == 2) {
            if (before.objects.at(m))
                for (const auto& [uid, type] : *before.objects.at(m))
                    LK_FUZZ_CHECK(after.objects.at(m)->count(uid) && after.objects.at(m)->at(uid) == type, "an add changed " + uid);
            LK_FUZZ_CHECK(after.tiles.at(m) == before.tiles.at(m), "an object add changed cells");
        } else {
            LK_FUZZ_CHECK(after.tiles.at(m).has_value() || keys.empty(), "cells were taken but the map has none");
            if (!after.tiles.at(m)) continue;
            const size_t had = before.tiles.at(m) ? before.tiles.at(m)->size() : 0;
            // With 3 cells held and 2 keys taken there must be 5. Fewer would mean that two keys
            // named one cell, or a cell already held, and the call was not refused.
            LK_FUZZ_CHECK(after.tiles.at(m)->size() == had + keys.size(), std::string(method) + " took a cell twice");
            for (const auto& key : keys) LK_FUZZ_CHECK(after.tiles.at(m)->count(CellOf(key)), "a cell went missing: " + key);
            if (before.tiles.at(m))
                for (const auto& [cell, type] : *before.tiles.at(m))
                    LK_FUZZ_CHECK(after.tiles.at(m)->at(cell) == type, "an add changed a cell");
        }
    }
}

int Depth = 0;  // re-entries nest at most a few levels

// Forgets every map, cells of maps without objects included.
void Forget(GameDataCache& cache) {
    // All steps, scripted ones included, use the names in kMaps, so this loop reaches each map
    // that a step can have made.
    for (const char* m : kMaps) cache.DestroyMapData(m);
    cache.DestroyAll();
}

void Operations(InputReader& in) {
    GameDataCache& cache = *GameDataCache::Instance();
    Forget(cache);
    Reentry re;
    // Even on this path all three may come out 0; chaos() goes by the values, so the strict model
    // then still applies.
    if (in.Byte() % 3 == 0) {
        re.onAdd = in.Byte() % 6;
        re.onRefresh = in.Byte() % 6;
        re.onRemove = in.Byte() % 6;
    }
    // Only the addresses serve, as the listeners' identities. Being static they stay the same from
    // input to input, so the calls below can remove a listener that an earlier input left
    // registered.
    static int keyAdd, keyRefresh, keyRemove;
    cache.UnRegisterOnAddBaseObject(&keyAdd);
    cache.UnRegisterOnRefreshZ(&keyRefresh);
    cache.UnRegisterOnRemoveBaseObject(&keyRemove);
    // Stops re-entry at three levels. With onAdd at 3 and onRemove at 4, the add listener removes
    // "a" and the remove listener adds "b", and the two could otherwise go on calling each other.
    auto guard = [](int what, GameDataCache& c, const std::string& map) {
        if (Depth >= 3) return;
        ++Depth;
        Reentry::Act(c, what, map);
        --Depth;
    };
    // The chosen action is copied into w, so the listener does not depend on the local re. A null
    // entry in the list is let through; an entry that is present must have a UID.
    cache.RegisterOnAddBaseObject({&keyAdd, [&cache, guard, w = re.onAdd](const std::string& m, const auto& list) {
                                       for (auto& o : list) LK_FUZZ_CHECK(!o || !o->str_Uid.empty(), "an added object without UID");
                                       guard(w, cache, m);
                                   }});
    cache.RegisterOnRefreshZ({&keyRefresh, [&cache, guard, w = re.onRefresh](const std::string& m, const auto&) { guard(w, cache, m); }});
    cache.RegisterOnRemoveBaseObject({&keyRemove, [&cache, guard, w = re.onRemove](const std::string& m, const auto&) { guard(w, cache, m); }});

    std::map<std::string, TileModel> tiles;
    std::map<std::string, bool> hasTiles;
    std::map<std::string, ObjectModel> objects;
    for (int steps = 0; steps < 24 && !in.Empty(); ++steps) {
        const std::string map = kMaps[in.Byte() % 3];
        const uint8_t op = in.Byte() % 10;
        // References into a std::map stay valid when other maps' entries are inserted, so t and o
        // hold through the whole step.
        TileModel& t = tiles[map];
        ObjectModel& o = objects[map];
        switch (op) {
            case 0: {  // one cell
                const std::string key = KeyIn(in);
                DataTile tile = TileIn(in);
                const Cell c = CellOf(key);
                bool refused = false;
                try {
                    cache.AddTileData(map, key, &tile);
                } catch (const std::invalid_argument&) {
                    refused = true;
                }
                // The model is asked by cell, so a differently written key for a held cell must be
                // refused as well.
                LK_FUZZ_CHECK(refused == (t.count(c) > 0), "a cell was taken twice or refused once: " + key);
                if (!refused) t[c] = tile.TileType;
                hasTiles[map] = true;
                break;
            }
            case 1: {  // a list of cells, perhaps with a missing tile or a short tile list
                std::vector<std::string> keys;
                std::vector<DataTile> values;
                std::vector<const DataTile*> ptrs;
                CellsIn(in, 6, keys, values, ptrs);
                const uint8_t damage = in.Byte();
                // The remainder picks the kind of damage and the quotient picks the place. With
                // damage = 11 and three tiles, 11 % 5 is 1 and 11 / 5 % 3 is 2, so the last tile
                // becomes null.
                if (!ptrs.empty() && damage % 5 == 1) ptrs[damage / 5 % ptrs.size()] = nullptr;
                if (!ptrs.empty() && damage % 5 == 2) ptrs.pop_back();
                TileModel expect = t;
                bool failsAt = false;
                // Stops at the first key without a tile or with a cell already held. Because
                // expect grows on the way, a repeat within the list counts too: for cells A, B, A
                // the third fails and expect holds A and B.
                for (size_t i = 0; i < keys.size() && !failsAt; ++i) {
                    const Cell c = CellOf(keys[i]);
                    if (i >= ptrs.size() || !ptrs[i] || expect.count(c)) failsAt = true;
                    else expect[c] = ptrs[i]->TileType;
                }
                // Must be read before the call, which may itself create the map.
                const bool existed = cache.FindMapTileData(map) != nullptr;
                bool refused = false;
                try {
                    cache.AddTileDataList(map, keys, ptrs);
                } catch (const std::exception&) {
                    refused = true;
                }
                LK_FUZZ_CHECK(refused == failsAt, "a cell list was refused or taken wrongly");
                if (refused && !existed) {
                    LK_FUZZ_CHECK(cache.FindMapTileData(map) == nullptr, "a refused list entered a new map");
                } else {
                    // After a refusal on an existing map, expect holds just the cells before the
                    // failing key, which is what the cache has to keep.
                    t = expect;
                    hasTiles[map] = true;
                }
                break;
            }
            case 2: {  // refresh cells
                std::vector<std::string> keys;
                std::vector<DataTile> values;
                std::vector<const DataTile*> ptrs;
                CellsIn(in, 4, keys, values, ptrs);
                const bool one = keys.size() == 1;
                // A refresh changes held cells and adds none. A lone empty key is expected to
                // change nothing, whereas in a longer list an empty key is looked up through
                // CellOf like any other. If a cell is named twice, the last tile counts.
                if (cache.FindMapTileData(map) && keys.size() == ptrs.size() && !(one && keys[0].empty()))
                    for (size_t i = 0; i < keys.size(); ++i)
                        if (auto it = t.find(CellOf(keys[i])); it != t.end()) it->second = ptrs[i]->TileType;
                if (one) cache.RefreshTileData(map, keys[0], ptrs[0]);
                else cache.RefreshTileDataList(map, keys, ptrs);
                break;
            }
            case 3: {
                BaseObjectData d = ObjectIn(in);
                const bool z = in.Byte() & 1;
                // The first add of a UID wins: adding "a" with type 5 and then with type 9 leaves
                // 5. An object without a UID is not stored.
                if (!d.str_Uid.empty() && !o.count(d.str_Uid)) o[d.str_Uid] = d.type;
                cache.AddBaseObject(map, &d, z);
                break;
            }
            case 4: {
                std::vector<BaseObjectData> list;
                for (int n = in.Byte() % 5; n > 0; --n) list.push_back(ObjectIn(in));
                std::vector<const BaseObjectData*> ptrs;
                for (auto& d : list) {
                    // The list is already complete, so these pointers stay valid up to the call.
                    ptrs.push_back(&d);
                    if (!d.str_Uid.empty() && !o.count(d.str_Uid)) o[d.str_Uid] = d.type;
                }
                cache.AddBaseObjectList(map, ptrs, in.Byte() & 1);
                break;
            }
            case 5: {
                BaseObjectData d = ObjectIn(in);
                // Refreshing an unknown UID adds nothing. The list form below passes the same
                // object twice, which must end in the same type as a single refresh.
                if (auto it = o.find(d.str_Uid); it != o.end() && cache.FindMapData(map)) it->second = d.type;
                if (in.Byte() & 1) cache.RefreshBaseObject(map, &d, true);
                else cache.RefreshBaseObjectList(map, {&d, &d}, true);
                break;
            }
            case 6: {
                const std::string uid(1, static_cast<char>('a' + in.Byte() % 4));
                o.erase(uid);
                if (in.Byte() & 1) cache.RemoveBaseObject(map, uid);
                else cache.RemoveBaseObjectList(map, {uid, "z"});
                break;
            }
            case 7:
                // Destroying a map takes its cells and its objects together.
                t.clear();
                o.clear();
                hasTiles[map] = false;
                cache.DestroyMapData(map);
                break;
            case 8:
                Keys(in);
                break;
            case 9:
                FromLua(cache, in, re.chaos());
                // The scripts' records follow no model here: the model follows the cache.
                for (const char* m : kMaps) {
                    tiles[m] = TilesOf(cache, m);
                    objects[m] = ObjectsOf(cache, m);
                }
                break;
        }
        if (re.chaos()) {
            // Re-entries may have forgotten maps: the model follows the cache, which must hold together.
            for (const char* m : kMaps) {
                tiles[m] = TilesOf(cache, m);
                objects[m] = ObjectsOf(cache, m);
            }
            continue;
        }
        // Looks at all three maps and not just the one the step named, so a change that spills
        // into another map is found at the step that caused it.
        for (const char* m : kMaps) {
            LK_FUZZ_CHECK(TilesOf(cache, m) == tiles[m], std::string("the cells of ") + m);
            LK_FUZZ_CHECK(ObjectsOf(cache, m) == objects[m], std::string("the objects of ") + m);
        }
    }
    // Listeners go before Forget, so that none of them can put objects back while the maps are
    // being emptied.
    cache.UnRegisterOnAddBaseObject(&keyAdd);
    cache.UnRegisterOnRefreshZ(&keyRefresh);
    cache.UnRegisterOnRemoveBaseObject(&keyRemove);
    Forget(cache);
}

}  // namespace

// The first byte decides whether the input goes to the key checks alone or to a run of cache
// steps; either way the rest is read from the same reader.
void MapData(std::string_view input) {
    QuietLog();
    InputReader in(input);
    if (in.Byte() % 4 == 0) {
        Keys(in);
        return;
    }
    Operations(in);
}

}  // namespace lkfuzz
