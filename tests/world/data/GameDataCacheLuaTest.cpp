/*
 * Uses the data cache the way scripts do and then checks from both sides that the same records are
 * seen. Lua tables become stored objects and tiles, Lua functions serve as listeners, and errors
 * raised in C++ come back as script errors that pcall can catch. InitLuaCallbacks has to run
 * before the cache can ask a script for the current map, while adding and refreshing data works
 * without it.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/lua/LuaScriptManager.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/HostLuaTest.h"
#include "world/data/GameDataCache.h"

namespace {

using GameEx::GameDataCache;

class GameDataCacheLuaTest : public lktest::HostLuaTest {
protected:
    void SetUp() override {
        HostLuaTest::SetUp();
    }
};

TEST_F(GameDataCacheLuaTest, CurrentMapIsAskedOfLuaOnce) {
    Run("asked = 0; function GetCurMapUID() asked = asked + 1; return 'map-7' end");
    auto* cache = GameDataCache::Instance();
    // An unbound callback gives an empty UID. That answer is not stored, or the query after
    // binding would not reach Lua.
    EXPECT_EQ(cache->GetMapUID(), "") << "unbound before InitLuaCallbacks";
    Run("Client.GameEx.GameDataCache.Instance:InitLuaCallbacks()");
    EXPECT_EQ(cache->GetMapUID(), "map-7");
    EXPECT_EQ(Eval<std::string>("return Client.GameEx.GameDataCache.Instance:GetMapUID()"), "map-7");
    // The first query after binding stored the answer, so the one from Lua did not ask again.
    EXPECT_EQ(Eval<int>("return asked"), 1);
}

TEST_F(GameDataCacheLuaTest, MissingGlobalLeavesTheUIDEmpty) {
    Run("Client.GameEx.GameDataCache.Instance:InitLuaCallbacks()");
    EXPECT_FALSE(GameDataCache::Instance()->luaGetCurMapUID.IsBound());
    EXPECT_EQ(GameDataCache::Instance()->GetMapUID(), "");
    // A UID set directly serves as the current map even though no callback is bound.
    Run("Client.GameEx.GameDataCache.Instance:SetMapUIDData({str_Uid = 'm3'})");
    EXPECT_EQ(GameDataCache::Instance()->GetMapUID(), "m3");
}

TEST_F(GameDataCacheLuaTest, ScriptsAddTablesAndHearListeners) {
    auto* house = engine::SceneObject::Create("House");
    env->SetGlobal("house", house);
    // onAdd holds one function value for both calls. A second closure with the same text would be
    // a different value and could not name the listener to remove.
    Run(R"(
        local cache = Client.GameEx.GameDataCache.Instance
        heard = {}
        onAdd = function(map, list) heard[#heard + 1] = map .. ':' .. #list .. ':' .. tostring(list[2] == nil) end
        cache:RegisterOnAddBaseObject(onAdd)
        cache:AddBaseObjectList('m1', {
            {str_Uid = 'a', rangeCell = {x = 2, y = 2}, originIndex = {x = 1.5, y = -3}, type = 4, transform = house},
            {str_Uid = ''},
            {str_Uid = 'c', bIsCloudUnlock = true},
        }, false)
        cache:UnRegisterOnAddBaseObject(onAdd)
        cache:AddBaseObject('m1', {str_Uid = 'd'}, false)
    )");
    EXPECT_EQ(Eval<int>("return #heard"), 1);
    // The element with the empty UID leaves slot 2 nil while the length stays 3, which a plain Lua
    // table with a hole would not promise.
    EXPECT_EQ(Eval<std::string>("return heard[1]"), "m1:3:true");
    auto* map = GameDataCache::Instance()->FindMapData("m1");
    ASSERT_NE(map, nullptr);
    auto* a = map->FindObject("a");
    ASSERT_NE(a, nullptr);
    // The origin is a pair of floats, so 1.5 must arrive uncut.
    EXPECT_EQ(a->originIndex, glm::vec2(1.5f, -3.0f));
    EXPECT_EQ(a->rangeCell, glm::ivec2(2, 2));
    EXPECT_EQ(a->type, 4);
    EXPECT_EQ(a->transform.get(), house);
    EXPECT_TRUE(map->FindObject("c")->bIsCloudUnlock);
    EXPECT_NE(map->FindObject("d"), nullptr);
    EXPECT_EQ(Eval<std::string>("return Client.GameEx.GameDataCache.Instance:GetMapData('m1'):GetUIDOf(house)"), "a");
    EXPECT_EQ(Eval<int>("return Client.GameEx.GameDataCache.Instance:GetMapData('m1').objDic.a.type"), 4);
}

TEST_F(GameDataCacheLuaTest, ScriptHoldingARecordSeesTheRefresh) {
    Run(R"(
        local cache = Client.GameEx.GameDataCache.Instance
        cache:AddBaseObject('m1', {str_Uid = 'a', type = 1}, false)
        rec = cache:GetMapData('m1').objDic.a
        cache:RefreshBaseObject('m1', {str_Uid = 'a', type = 8}, false)
    )");
    // A refresh writes into the stored record instead of replacing it, so rec, taken before the
    // refresh, now reads 8.
    EXPECT_EQ(Eval<int>("return rec.type"), 8);
}

TEST_F(GameDataCacheLuaTest, DuplicateCellIsAnErrorInTheScript) {
    // The second add is wrapped in a function so that its error is raised inside pcall.
    Run(R"(
        local cache = Client.GameEx.GameDataCache.Instance
        cache:AddTileData('m1', 'x:3#,y:-4#', {TileType = 2, MayBuild = true, IsCloud = true, OtherObjList = {'u'}})
        ok, err = pcall(function() cache:AddTileData('m1', 'x:3#,y:-4#', {TileType = 9}) end)
    )");
    EXPECT_FALSE(Eval<bool>("return ok"));
    EXPECT_NE(Eval<std::string>("return tostring(err)").find("already holds"), std::string::npos);
    // The refused call leaves the first tile as it was, with type 2 and not 9.
    EXPECT_EQ(Eval<int>("return Client.GameEx.GameDataCache.Instance:GetMapTileData('m1'):GetTile(3, -4).TileType"), 2);
    EXPECT_EQ(Eval<std::string>("return Client.GameEx.GameDataCache.Instance:GetMapTileData('m1'):GetTile(3, -4).OtherObjList[1]"), "u");
    EXPECT_TRUE(Eval<bool>("return Client.GameEx.GameDataCache.Instance:GetMapTileData('m1'):GetTile(3, -4).IsCloud"));
}

TEST_F(GameDataCacheLuaTest, DestroyedSceneObjectFromTheScriptsIsLeftOut) {
    auto* gone = engine::SceneObject::Create("Gone");
    env->SetGlobal("gone", gone);
    engine::SceneObject::Destroy(gone);
    // A frame passes between Destroy and the add, so the script hands over a reference whose
    // object is gone.
    StepFrames(1);
    Run("Client.GameEx.GameDataCache.Instance:AddBaseObject('m1', {str_Uid = 'a', transform = gone}, false)");
    auto* map = GameDataCache::Instance()->FindMapData("m1");
    ASSERT_NE(map->FindObject("a"), nullptr);
    // The record itself is stored; just the way back from scene object to UID has no entry.
    EXPECT_EQ(map->objUIDDic.size(), 0u);
    // A value that is no scene object at all is not treated like a destroyed one: it raises an
    // error.
    Run("ok = pcall(function() Client.GameEx.GameDataCache.Instance:AddBaseObject('m1', {str_Uid = 'b', transform = 5}, false) end)");
    EXPECT_FALSE(Eval<bool>("return ok"));
}

TEST_F(GameDataCacheLuaTest, NilArrayIsAnErrorInTheScript) {
    // nil in place of the array is refused and does not pass for an empty list.
    Run("ok = pcall(function() Client.GameEx.GameDataCache.Instance:AddBaseObjectList('m1', nil, false) end)");
    EXPECT_FALSE(Eval<bool>("return ok"));
}

}  // namespace
