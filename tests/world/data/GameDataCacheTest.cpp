/*
 * Pins down how the cache stores objects and tiles per map and when it tells its listeners.
 * Objects are filed by UID, with a second table leading from scene object to UID, and tiles are
 * filed by the cell read from a text key. The two sides treat duplicates differently: a stored
 * object UID is skipped quietly, while a stored cell throws. The fixture records the add, refresh
 * and remove events, so the tests can compare what was announced with what is stored.
 */
#include "world/data/GameDataCache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ReportCapture.h"

namespace {

using GameEx::BaseObjectData;
using GameEx::DataTile;
using GameEx::GameDataCache;

// t may stay null, which gives a record that has no scene object to be found by.
BaseObjectData Obj(const std::string& uid, engine::SceneObject* t = nullptr, int type = 1) {
    BaseObjectData d;
    d.str_Uid = uid;
    d.rangeCell = {2, 3};
    d.originIndex = {4.0f, 5.0f};
    d.type = type;
    d.transform = t;
    return d;
}

// The type also goes into BaseObjectUID, so 5 gives "b5" and a mixed-up tile shows in two fields.
// IsCloud and OtherObjList keep their defaults, which the refresh test relies on.
DataTile Tile(int type) {
    DataTile t;
    t.TileType = type;
    t.MayBuild = true;
    t.BaseObjectUID = "b" + std::to_string(type);
    t.CloudBlockType = 2;
    return t;
}

// Keeps copies of what the events deliver, because the arrays arrive by reference and need not
// outlive the call.
class GameDataCacheTest : public lktest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        cache = GameDataCache::Instance();
        // this serves as the listener's key, and UnRegisterOnAddBaseObject(this) takes it out
        // again.
        cache->RegisterOnAddBaseObject({this, [this](const std::string& map, const GameDataCache::BaseObjectArray& a) {
                                            adds.push_back({map, a});
                                        }});
        cache->RegisterOnRefreshZ({this, [this](const std::string& map, const GameDataCache::BaseObjectArray& a) {
                                       refreshes.push_back({map, a});
                                   }});
        cache->RegisterOnRemoveBaseObject({this, [this](const std::string& map, const GameDataCache::UIDArray& a) {
                                               removes.push_back({map, a});
                                               // Counted inside the event, so a test can tell
                                               // whether removal is announced before or after the
                                               // records go. It needs the map to exist at that
                                               // moment.
                                               stillStored.push_back(cache->FindMapData(map)->objDic.size());
                                           }});
    }
    struct Event {
        std::string map;
        GameDataCache::BaseObjectArray objects;
    };
    struct RemoveEvent {
        std::string map;
        GameDataCache::UIDArray uids;
    };
    GameDataCache* cache = nullptr;
    std::vector<Event> adds, refreshes;
    std::vector<RemoveEvent> removes;
    std::vector<size_t> stillStored;
};

TEST_F(GameDataCacheTest, AddedObjectIsFoundByUIDAndBySceneObject) {
    auto* house = engine::SceneObject::Create("House");
    auto data = Obj("a", house);
    cache->AddBaseObject("m1", &data, true);

    auto* map = cache->FindMapData("m1");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->FindObject("a"), nullptr);
    EXPECT_EQ(map->FindObject("a")->rangeCell, glm::ivec2(2, 3));
    EXPECT_EQ(map->FindObject("a")->originIndex, glm::vec2(4, 5));
    ASSERT_NE(map->FindUID(house), nullptr);
    EXPECT_EQ(*map->FindUID(house), "a");
    ASSERT_EQ(adds.size(), 1u);
    ASSERT_EQ(refreshes.size(), 1u);
    // Both events hand out the stored record itself and not copies of it, hence the comparison by
    // pointer.
    EXPECT_EQ(adds[0].objects[0], refreshes[0].objects[0]);
    EXPECT_EQ(adds[0].objects[0].get(), map->FindObject("a"));
}

TEST_F(GameDataCacheTest, AddingAStoredUIDChangesNothing) {
    auto first = Obj("a", nullptr, 1), second = Obj("a", nullptr, 9);
    cache->AddBaseObject("m1", &first, true);
    adds.clear();
    refreshes.clear();
    cache->AddBaseObject("m1", &second, true);
    // The first record wins: type stays 1, and neither event is raised for the skipped one.
    EXPECT_EQ(cache->FindMapData("m1")->FindObject("a")->type, 1);
    EXPECT_TRUE(adds.empty());
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(GameDataCacheTest, EmptyUIDStillCreatesTheMap) {
    auto empty = Obj("");
    cache->AddBaseObject("new", &empty, false);
    // The map entry is made before the UID is looked at, so an object that is not stored still
    // leaves an empty map behind.
    ASSERT_NE(cache->FindMapData("new"), nullptr);
    EXPECT_EQ(cache->FindMapData("new")->objDic.size(), 0u);
    EXPECT_TRUE(adds.empty());
}

TEST_F(GameDataCacheTest, RefreshZIsRaisedForOneObjectWithoutAddListeners) {
    // Takes out the one add listener of the fixture. A single add then still raises the refresh
    // event, but the list form raises neither.
    cache->UnRegisterOnAddBaseObject(this);
    std::vector<std::string> heard;
    cache->RegisterOnRefreshZ({&heard, [&heard](const std::string& m, const GameDataCache::BaseObjectArray&) { heard.push_back(m); }});
    auto a = Obj("a"), b = Obj("b");
    cache->AddBaseObject("m1", &a, true);
    EXPECT_EQ(heard.size(), 1u);
    cache->AddBaseObjectList("m1", {&b}, true);
    EXPECT_EQ(heard.size(), 1u) << "a list raises nothing while nobody listens for adds";
    EXPECT_NE(cache->FindMapData("m1")->FindObject("b"), nullptr);
}

TEST_F(GameDataCacheTest, ListLeavesEmptySlotsForSkippedObjects) {
    auto a = Obj("a"), b = Obj("b"), c = Obj("c");
    // With b stored beforehand, the list below skips its middle element.
    cache->AddBaseObject("m1", &b, false);
    adds.clear();
    cache->AddBaseObjectList("m1", {&a, &b, &c}, true);
    ASSERT_EQ(adds.size(), 1u);
    ASSERT_EQ(adds[0].objects.size(), 3u);
    EXPECT_NE(adds[0].objects[0], nullptr);
    // The skipped object leaves a null in its slot, so positions still match the list passed in
    // and listeners have to check each element.
    EXPECT_EQ(adds[0].objects[1], nullptr);
    EXPECT_NE(adds[0].objects[2], nullptr);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].objects, adds[0].objects);
}

TEST_F(GameDataCacheTest, NullElementOfAListIsAnErrorAfterTheEarlierOnes) {
    auto a = Obj("a");
    // The error comes when the null is reached, and nothing is rolled back: a, which stood before
    // it, stays stored.
    EXPECT_THROW(cache->AddBaseObjectList("m1", {&a, nullptr}, false), std::invalid_argument);
    EXPECT_NE(cache->FindMapData("m1")->FindObject("a"), nullptr);
}

TEST_F(GameDataCacheTest, ListRemovalTellsTheWholeListFirst) {
    auto a = Obj("a", engine::SceneObject::Create("A")), c = Obj("c");
    cache->AddBaseObjectList("m1", {&a, &c}, false);
    cache->RemoveBaseObjectList("m1", {"a", "b", "c"});
    ASSERT_EQ(removes.size(), 1u);
    // The event carries the list as requested, including "b", which was never stored.
    EXPECT_EQ(removes[0].uids, (GameDataCache::UIDArray{"a", "b", "c"}));
    // Both records were still there when the event ran, so a listener can look them up one last
    // time.
    EXPECT_EQ(stillStored[0], 2u);
    EXPECT_EQ(cache->FindMapData("m1")->objDic.size(), 0u);
    // Removing a also has to clear its entry by scene object.
    EXPECT_EQ(cache->FindMapData("m1")->objUIDDic.size(), 0u);
}

TEST_F(GameDataCacheTest, RemovingOneObjectTellsWhileItIsStored) {
    auto a = Obj("a");
    cache->AddBaseObject("m1", &a, false);
    // An unknown UID and an unknown map are both passed over without an event.
    cache->RemoveBaseObject("m1", "missing");
    cache->RemoveBaseObject("other", "a");
    EXPECT_TRUE(removes.empty());
    cache->RemoveBaseObject("m1", "a");
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(stillStored[0], 1u);
    EXPECT_EQ(cache->FindMapData("m1")->FindObject("a"), nullptr);
}

TEST_F(GameDataCacheTest, RefreshOverwritesInPlaceAndKeepsTheOldTransform) {
    auto* oldT = engine::SceneObject::Create("Old");
    auto* newT = engine::SceneObject::Create("New");
    auto a = Obj("a", oldT, 1);
    cache->AddBaseObject("m1", &a, false);
    // Held across the refresh to show that the record keeps its address and just its contents
    // change.
    BaseObjectData* held = cache->FindMapData("m1")->FindObject("a");
    refreshes.clear();
    auto changed = Obj("a", newT, 7);
    cache->RefreshBaseObject("m1", &changed, true);
    EXPECT_EQ(held->type, 7);
    auto* map = cache->FindMapData("m1");
    // The refresh adds an entry for the new scene object without dropping the one for the old, so
    // both now lead to "a".
    ASSERT_NE(map->FindUID(oldT), nullptr);
    ASSERT_NE(map->FindUID(newT), nullptr);
    EXPECT_EQ(*map->FindUID(newT), "a");
    EXPECT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(adds.size(), 1u);  // only the first add
}

TEST_F(GameDataCacheTest, RefreshListRaisesEvenWhenNothingMatched) {
    auto a = Obj("a"), x = Obj("x");
    cache->AddBaseObject("m1", &a, false);
    refreshes.clear();
    cache->RefreshBaseObjectList("m1", {&x}, true);
    ASSERT_EQ(refreshes.size(), 1u);
    // Nothing matched, yet the event is raised with one null slot. With an unknown map, as in the
    // next call, there is no event.
    EXPECT_EQ(refreshes[0].objects, (GameDataCache::BaseObjectArray{nullptr}));
    cache->RefreshBaseObjectList("nomap", {&x}, true);
    EXPECT_EQ(refreshes.size(), 1u);
}

TEST_F(GameDataCacheTest, DestroyedSceneObjectIsNotEntered) {
    auto a = Obj("a", engine::SceneObject::Create("Gone"));
    engine::SceneObject::Destroy(a.transform.get());
    // The frame lets the destruction take effect before the cache sees the reference.
    StepFrames(1);
    cache->AddBaseObject("m1", &a, false);
    EXPECT_EQ(cache->FindMapData("m1")->objUIDDic.size(), 0u);
}

// report is compared as a prefix, so a case need not spell out the error text that follows "err:".
struct KeyCase {
    std::string key;
    glm::ivec3 cell;
    std::string report;  // empty for none
};

TEST_F(GameDataCacheTest, CellKeysReadAsTheScriptsWriteThem) {
    // Keys that cannot be read give cell zero along with a report, while the empty key gives cell
    // zero silently. Blanks and a plus sign are accepted. Without the closing # the number texts
    // come out empty, and 99999999999 fails because it exceeds the 32-bit maximum of 2147483647.
    const std::vector<KeyCase> cases = {
        {"x:-7#,y:15#", {-7, 15, 0}, ""},
        {"x:12#,y:-3#", {12, -3, 0}, ""},
        {"x: +4#,y:0 #", {4, 0, 0}, ""},
        {"", {0, 0, 0}, ""},
        {"x:1,y:2", {0, 0, 0}, "GameDataCache::GetGridPosByString: tileData conversion failed. xStr: yStr:"},
        {"x:a#,y:2#", {0, 0, 0}, "GameDataCache::GetGridPosByString: tileData conversion failed. xStr:a yStr:2"},
        {"x:99999999999#,y:2#", {0, 0, 0},
         "GameDataCache::GetGridPosByString: tileData conversion failed. xStr:99999999999 yStr:2"},
        {"x:3#y:4#", {0, 0, 0}, "GameDataCache::GetGridPosByString: tile index conversion failed. key:x:3#y:4#. err:"},
        {"x,", {0, 0, 0}, "GameDataCache::GetGridPosByString: tile index conversion failed. key:x,. err:"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        clearReports();
        EXPECT_EQ(GameDataCache::GetGridPosByString(c.key), c.cell);
        auto msgs = reportMessages();
        if (c.report.empty()) {
            EXPECT_TRUE(msgs.empty());
        } else {
            ASSERT_EQ(msgs.size(), 1u);
            // rfind with position 0 can match at the start alone, which makes it a prefix test.
            EXPECT_EQ(msgs[0].rfind(c.report, 0), 0u) << msgs[0];
        }
    }
    EXPECT_EQ(GameDataCache::GetStringByGridPos({12, -3, 0}), "x:12#,y:-3#");
}

TEST_F(GameDataCacheTest, TwoBadKeysCollideAsCellZero) {
    auto t1 = Tile(1), t2 = Tile(2);
    // The key lacks its # signs, so the tile lands on cell (0, 0, 0). The second unreadable key
    // leads to the same cell and hits the duplicate check.
    cache->AddTileData("m1", "x:1,y:2", &t1);
    EXPECT_THROW(cache->AddTileData("m1", "bad,key", &t2), std::invalid_argument);
    EXPECT_EQ(cache->FindMapTileData("m1")->FindTile({0, 0, 0})->TileType, 1);
}

TEST_F(GameDataCacheTest, TilesCarryTheirFlags) {
    DataTile t = Tile(5);
    t.IsCloud = true;
    t.OtherObjList = std::vector<std::string>{"p", "q"};
    cache->AddTileData("m1", "x:-2#,y:3#", &t);
    DataTile* stored = cache->FindMapTileData("m1")->FindTile({-2, 3, 0});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->TileType, 5);
    EXPECT_TRUE(stored->MayBuild);
    EXPECT_TRUE(stored->IsCloud);
    EXPECT_EQ(stored->BaseObjectUID, "b5");
    EXPECT_EQ(stored->CloudBlockType, 2);
    EXPECT_EQ(stored->OtherObjList, (std::vector<std::string>{"p", "q"}));

    DataTile changed = Tile(6);
    // A refresh replaces the whole tile and merges nothing: the new one sets neither IsCloud nor
    // OtherObjList, so both are reset. The pointer taken before stays valid.
    cache->RefreshTileData("m1", "x:-2#,y:3#", &changed);
    EXPECT_EQ(stored->TileType, 6);
    EXPECT_FALSE(stored->IsCloud);
    EXPECT_FALSE(stored->OtherObjList.has_value());
    // Refreshing an unknown cell does not add it.
    cache->RefreshTileData("m1", "x:9#,y:9#", &changed);
    EXPECT_EQ(cache->FindMapTileData("m1")->FindTile({9, 9, 0}), nullptr);
}

TEST_F(GameDataCacheTest, DuplicateInAListKeepsNothingForANewMap) {
    auto t1 = Tile(1), t2 = Tile(2);
    EXPECT_THROW(cache->AddTileDataList("fresh", {"x:1#,y:1#", "x:2#,y:2#", "x:1#,y:1#"}, {&t1, &t2, &t1}),
                 std::invalid_argument);
    // The third key repeats the first. A map that did not exist before is dropped as a whole, the
    // two good tiles included.
    EXPECT_EQ(cache->FindMapTileData("fresh"), nullptr);

    cache->AddTileData("held", "x:0#,y:0#", &t1);
    EXPECT_THROW(cache->AddTileDataList("held", {"x:1#,y:1#", "x:0#,y:0#", "x:3#,y:3#"}, {&t2, &t2, &t2}),
                 std::invalid_argument);
    auto* held = cache->FindMapTileData("held");
    // A map that existed keeps what was added before the failure: (0, 0) from earlier and (1, 1)
    // from this list, but not (3, 3), which comes after the duplicate.
    EXPECT_EQ(held->tilesDic.size(), 2u);
    EXPECT_EQ(held->FindTile({0, 0, 0})->TileType, 1);
    EXPECT_NE(held->FindTile({1, 1, 0}), nullptr);
}

TEST_F(GameDataCacheTest, TileArrayShorterThanKeysIsAnError) {
    auto t1 = Tile(1);
    // The second key has no tile to go with it. The failed call must not leave a half-filled map
    // behind either.
    EXPECT_THROW(cache->AddTileDataList("m1", {"x:1#,y:1#", "x:2#,y:2#"}, {&t1}), std::out_of_range);
    EXPECT_EQ(cache->FindMapTileData("m1"), nullptr);
    EXPECT_THROW(cache->AddTileData("m1", "x:1#,y:1#", nullptr), std::invalid_argument);
}

TEST_F(GameDataCacheTest, RefreshTileListNeedsMatchingLengths) {
    auto t1 = Tile(1), t2 = Tile(2);
    cache->AddTileDataList("m1", {"x:1#,y:1#", "x:2#,y:2#"}, {&t1, &t1});
    // Two keys against one tile: the call does nothing at all, not even for the pair that would
    // match, so type stays 1.
    cache->RefreshTileDataList("m1", {"x:1#,y:1#", "x:2#,y:2#"}, {&t2});
    EXPECT_EQ(cache->FindMapTileData("m1")->FindTile({1, 1, 0})->TileType, 1);
    // With equal lengths the unknown cell (5, 5) is skipped and the known one is still refreshed.
    cache->RefreshTileDataList("m1", {"x:1#,y:1#", "x:5#,y:5#"}, {&t2, &t2});
    EXPECT_EQ(cache->FindMapTileData("m1")->FindTile({1, 1, 0})->TileType, 2);
    EXPECT_EQ(cache->FindMapTileData("m1")->tilesDic.size(), 2u);
}

TEST_F(GameDataCacheTest, DestroyAllForgetsEveryLoadedMap) {
    auto t = Tile(1);
    for (std::string m : {"m1", "m2", "m3"}) {
        auto o = Obj("o" + m);
        cache->AddBaseObject(m, &o, false);
        cache->AddTileData(m, "x:1#,y:1#", &t);
    }
    // This map has tiles but no objects. DestroyAll goes by the maps that hold objects, so it
    // survives.
    cache->AddTileData("cellsOnly", "x:1#,y:1#", &t);
    GameEx::IMapUIDData cur{"m2"};
    cache->SetMapUIDData(&cur);
    // Shares ownership of the record, so it can be looked at after the cache has let go of it. It
    // must come back emptied, not just unlinked.
    auto keptRecord = cache->mapDic.At("m1");
    cache->DestroyAll();
    EXPECT_TRUE(cache->mapDic.empty());
    EXPECT_EQ(cache->mapTilesDic.size(), 1u);
    EXPECT_NE(cache->FindMapTileData("cellsOnly"), nullptr);
    EXPECT_TRUE(keptRecord->objDic.empty());
    // The current UID is forgotten too, unlike with DestroyMapData.
    EXPECT_EQ(cache->GetMapUID(), "");
    // Listeners stay.
    auto o = Obj("again");
    cache->AddBaseObject("m1", &o, false);
    EXPECT_EQ(adds.back().map, "m1");
}

TEST_F(GameDataCacheTest, DestroyMapDataKeepsTheCurrentUID) {
    GameEx::IMapUIDData cur{"m1"};
    cache->SetMapUIDData(&cur);
    // Null is ignored and does not clear the UID set just before.
    cache->SetMapUIDData(nullptr);
    auto o = Obj("a");
    cache->AddBaseObject("m1", &o, false);
    cache->DestroyMapData("m1");
    EXPECT_EQ(cache->FindMapData("m1"), nullptr);
    // The UID stays even though the map it names no longer has object data.
    EXPECT_EQ(cache->GetMapUID(), "m1");
}

TEST_F(GameDataCacheTest, UnregisteredListenerHearsNoMore) {
    cache->UnRegisterOnAddBaseObject(this);
    auto o = Obj("a");
    cache->AddBaseObject("m1", &o, false);
    EXPECT_TRUE(adds.empty());
}

TEST_F(GameDataCacheTest, DumpWritesTheMapsToTheEngineLog) {
    auto o = Obj("a", engine::SceneObject::Create("A"));
    cache->AddBaseObject("m1", &o, false);
    cache->TestXXX();
    EXPECT_TRUE(log().Contains("m1"));
    // The scene object gives the second table its one entry, so the dump shows 1 for both.
    EXPECT_TRUE(log().Contains("objDic 1, objUIDDic 1"));
}

}  // namespace
