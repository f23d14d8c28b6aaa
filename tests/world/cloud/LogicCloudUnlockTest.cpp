/*
 * Checks how an unlock spreads from block to block and what becomes of the clouds above. The
 * spread opens blocks until it meets one with an object in it; that one becomes a stumbling block,
 * and the block behind it a half lock where the spread ends. Results go to Lua as notices, which a
 * listener script keeps as text for comparison. Freed clouds move to a delete list and disappear
 * in later frames, and cells still over a locked block get new clouds. Cell data, Prepare and
 * InitData have to come before the first unlock, in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/cloud/CloudFixture.h"

namespace {

using GameEx::CloudBlockDisplayType;
using GameEx::CloudBlockType;
using GameEx::CloudType;

// The notices reach a real Lua environment; the scripts' side keeps them as text.
constexpr const char* kListener = R"(
    notices = {}
    local function cell(c) return '(' .. c.x .. ',' .. c.y .. ')' end
    function NoticeBlockUnlockList(blocks, types)
        local parts = {}
        for i = 1, #blocks do parts[#parts + 1] = cell(blocks[i]) .. '=' .. types[i] end
        notices[#notices + 1] = table.concat(parts, ' ')
    end
    function NoticeBlockUnlock(block, t) notices[#notices + 1] = cell(block) .. '=' .. t end
)";

// Adds rows of blocks, hand-placed clouds and a readable form of the notices to the shared
// fixture. The numbers in the notices are block types: 0 is locked, 1 half-locked, 2 unlocked and
// 3 a stumbling block.
class LogicCloudUnlockTest : public lktest::CloudTest {
protected:
    // Blocks (0, 0) to (n - 1, 0), each one 4 x 4 square of cloud cells under one middle cloud.
    void Row(int n, bool layout = true) {
        AddCells(0, 0, 4 * n - 1, 3);
        // The harmless object gives the map an object table. Without one, an unlock reports a
        // missing map and takes the blocks it tests for dirty.
        AddHarmlessObject();
        Run(kListener);
        Prepare();
        cloud()->InitData(std::nullopt, 0, {});
        if (layout) cloud()->CreateCloud();
    }
    // Changes within one notice are parted by a space and separate notices by ' | ', so the text
    // also shows how the changes were grouped.
    std::string Notices() {
        return Eval<std::string>("return table.concat(notices, ' | ')");
    }
    void Lay(int x, int y, int size, CloudType type) {
        // GetCloudTileRange is handed the shared cloudTileArray, while InstantiateCloud is told
        // just origin, size and type. The two calls therefore belong together, in this order and
        // with the same origin and size.
        cloud()->GetCloudTileRange({x, y, 0}, size, cloud()->cloudTileArray.data());
        cloud()->InstantiateCloud({x, y, 0}, size, type);
    }
    engine::SceneObject* CloudAt(int x, int y) {
        // A cell inside a cloud finds it just as its origin does, and an uncovered cell yields
        // null. The returned pointer does not own the object and dangles once the cloud is
        // destroyed.
        auto* c = cloud()->TryGetLogicCloudInfo({x, y, 0});
        return c ? c->gObj.get() : nullptr;
    }
    static float Alpha(engine::SceneObject* o) {
        return o->GetComponentInChildren<render::SpriteRenderer>()->color.a;
    }
};

TEST_F(LogicCloudUnlockTest, WithoutUnlockFirstNothingOpensButTheListIsStillSent) {
    Row(2);
    cloud()->UnlockCloud(glm::ivec3(1, 1, 0), false);
    // Empty text would fit both no notice at all and one empty notice; the count on the next line
    // tells them apart.
    EXPECT_EQ(Notices(), "");
    EXPECT_EQ(Eval<int>("return #notices"), 1) << "one notice with two empty lists";
    EXPECT_EQ(BlockType(0, 0), CloudBlockType::Lock);
    EXPECT_EQ(BlockType(1, 0), CloudBlockType::Lock);
}

TEST_F(LogicCloudUnlockTest, UnlockFirstOpensTheStartAndEveryConnectedBlock) {
    Row(2);
    bool called = false;
    cloud()->UnlockCloud(glm::ivec3(1, 1, 0), true, [&] { called = true; });
    EXPECT_TRUE(called);
    // Both blocks arrive in a single notice, the start first.
    EXPECT_EQ(Notices(), "(0,0)=2 (1,0)=2");
    EXPECT_TRUE(cloud()->logicCloudDict.empty());
    // The two middle clouds have left the cell table, but their objects wait here until they have
    // faded.
    EXPECT_EQ(cloud()->exploreDeleteGObjList.size(), 2u);
    EXPECT_TRUE(cloud()->exploreGenerateGObjList.empty());
}

TEST_F(LogicCloudUnlockTest, BlockingObjectStopsTheSpreadBehindAHalfLock) {
    Row(4);
    // Cell (5, 1) lies in block 1, so the spread from block 0 stops there, half-locks block 2 and
    // does not get to block 3.
    AddBlocker("house", 5, 1);
    cloud()->UnlockCloud(glm::ivec3(0, 0, 0), true);
    EXPECT_EQ(Notices(), "(0,0)=2 (1,0)=3 (2,0)=1");
    EXPECT_EQ(BlockType(3, 0), CloudBlockType::Lock);
    EXPECT_FALSE(cloud()->LogicCloudContainsKey({8, 0, 0})) << "the half-locked block loses its cloud";
    EXPECT_TRUE(cloud()->LogicCloudContainsKey({12, 0, 0}));
    EXPECT_EQ(cloud()->GetGroudObjectDisplayType({5, 1, 0}, {1, 1}), CloudBlockDisplayType::Opaque);
    // The footprint covers cells 11 and 12: half-locked block 2 outweighs locked block 3.
    EXPECT_EQ(cloud()->GetGroudObjectDisplayType({11, 0, 0}, {2, 1}), CloudBlockDisplayType::Transparent);
    EXPECT_EQ(cloud()->GetGroudObjectDisplayType({13, 0, 0}, {1, 1}), CloudBlockDisplayType::Hide);
    // Cells without a registered block hide the object as locked ones do.
    EXPECT_EQ(cloud()->GetGroudObjectDisplayType({40, 40, 0}, {3, 3}), CloudBlockDisplayType::Hide);
}

TEST_F(LogicCloudUnlockTest, StumblingBlockWhoseObjectIsGoneOpensWhatLayBehindIt) {
    Row(4);
    AddBlocker("house", 5, 1);
    cloud()->UnlockCloud(glm::ivec3(0, 0, 0), true);
    Run("notices = {}");
    // Record and tile both have to change, since a tile that still names the UID of a removed
    // record is reported when its block is tested.
    GameEx::GameDataCache::Instance()->RemoveBaseObject(kMapUID, "house");
    GameEx::DataTile plain;
    plain.IsCloud = true;
    GameEx::GameDataCache::Instance()->RefreshTileData(kMapUID, Key(5, 1), &plain);
    // Here false does not hold the request back: block 1 is already a stumbling block and is
    // tested again, unlike a start that is still locked. Block 0 is open already and is not
    // announced a second time.
    cloud()->UnlockCloud_BlockPos(glm::ivec3(1, 0, 0), false);
    EXPECT_EQ(Notices(), "(1,0)=2 (2,0)=2 (3,0)=2");
}

TEST_F(LogicCloudUnlockTest, ScriptModeNotifiesEveryChangeAndAsksForCleanliness) {
    Run(kListener);
    Run("function CheckBlockIsClean(b) asked = (asked or 0) + 1; return b.x == 1 and b.y == 0 end");
    // cells is global because a local would end with this chunk, and the InitData call further
    // down needs the table.
    Run(R"(
        cells = {}
        for x = 0, 15 do for y = 0, 3 do cells['x:' .. x .. '#,y:' .. y .. '#'] = {IsCloud = true} end end
    )");
    // Has to be off before InitData, which would otherwise look in the cache, where these cells
    // were not added.
    cloud()->isGetDataFromCache = false;
    Prepare();
    Run("Client.GameEx.LogicCloud.Instance:InitData(cells, 64, {})");
    ASSERT_EQ(cloud()->blockTileDict.size(), 4u);
    cloud()->UnlockCloud(glm::ivec3(2, 2, 0), true);
    // In this mode each change is sent on its own, passing states included: block 1 is announced
    // as 2 and then as 3. It is the one block for which the script answers true, and it ends as
    // the stumbling block, with the half lock on block 2.
    EXPECT_EQ(Notices(), "(0,0)=2 | (1,0)=2 | (1,0)=3 | (2,0)=1");
    EXPECT_EQ(BlockType(3, 0), CloudBlockType::Lock);
}

TEST_F(LogicCloudUnlockTest, UnboundCleanlinessCountsEveryBlockClean) {
    // A single cell is enough to register a block. No CheckBlockIsClean is defined, and the
    // missing function must not keep the spread from going from block 0 to block 1.
    Run(R"(cells = {['x:0#,y:0#'] = {IsCloud = true}, ['x:4#,y:0#'] = {IsCloud = true}})");
    cloud()->isGetDataFromCache = false;
    Prepare();
    Run("Client.GameEx.LogicCloud.Instance:InitData(cells, 2, {})");
    cloud()->UnlockCloud_BlockPos(glm::ivec3(0, 0, 0), true);
    EXPECT_EQ(BlockType(0, 0), CloudBlockType::Unlock);
    EXPECT_EQ(BlockType(1, 0), CloudBlockType::Unlock);
}

TEST_F(LogicCloudUnlockTest, UnregisteredStartChangesNothing) {
    Row(2);
    int calls = 0;
    // Block (9, 9) is not registered, yet the callback runs, so a caller that waits for it is not
    // left hanging. The same holds for a list of unknown blocks and for an empty list.
    cloud()->UnlockCloud_BlockPos(glm::ivec3(9, 9, 0), true, [&] { ++calls; });
    std::vector<glm::ivec3> area{{9, 9, 0}, {-3, 0, 0}};
    cloud()->UnlockCloudArea_BlockPos(&area, true, [&] { ++calls; });
    std::vector<glm::ivec3> none;
    cloud()->UnlockCloudArea(&none, true, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(BlockType(0, 0), CloudBlockType::Lock);
    EXPECT_EQ(BlockType(1, 0), CloudBlockType::Lock);
    // The table is keyed by cell, so two covered blocks give 2 * 16 = 32 entries.
    EXPECT_EQ(cloud()->logicCloudDict.size(), 32u);
}

TEST_F(LogicCloudUnlockTest, AreaRequestOpensEveryListedBlock) {
    Row(4);
    AddBlocker("house", 5, 1);
    // Blocks 0 and 3 are listed: block 3 opens because it waits in the area, block 2 opens from
    // it, and the object keeps block 1 a stumbling block between them.
    std::vector<glm::ivec3> cells{{-40, 0, 0}, {13, 2, 0}, {1, 1, 0}};
    // Cell (-40, 0) belongs to block (-10, 0), which is not registered; it is passed over without
    // spoiling the rest of the list. The listed locked blocks open despite false, though a single
    // locked start would not.
    cloud()->UnlockCloudArea(&cells, false);
    EXPECT_EQ(BlockType(0, 0), CloudBlockType::Unlock);
    EXPECT_EQ(BlockType(1, 0), CloudBlockType::StumblingBlock);
    EXPECT_EQ(BlockType(3, 0), CloudBlockType::Unlock);
    EXPECT_EQ(BlockType(2, 0), CloudBlockType::Unlock);
}

TEST_F(LogicCloudUnlockTest, MissingObjectTableMakesEveryTestedBlockDirty) {
    // Built step by step instead of through Row, which would add the object this test has to do
    // without.
    AddCells(0, 0, 7, 3);
    Run(kListener);
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    cloud()->CreateCloud();
    cloud()->UnlockCloud(glm::ivec3(0, 0, 0), true);
    EXPECT_TRUE(HasReport(std::string("没有地图。  MapUID: ") + kMapUID));
    // Passing true does not exempt the start from the test, so it turns into a stumbling block
    // itself and its neighbour into the half lock.
    EXPECT_EQ(BlockType(0, 0), CloudBlockType::StumblingBlock);
    EXPECT_EQ(BlockType(1, 0), CloudBlockType::HalfLock);
}

TEST_F(LogicCloudUnlockTest, ObjectUIDWithoutRecordIsReportedAndSkipped) {
    Row(2);
    GameEx::DataTile t;
    t.IsCloud = true;
    // The tile names an object that has no record in the map. That is reported, but it does not
    // make the block dirty.
    t.BaseObjectUID = "ghost";
    GameEx::GameDataCache::Instance()->RefreshTileData(kMapUID, Key(1, 1), &t);
    cloud()->UnlockCloud(glm::ivec3(0, 0, 0), true);
    EXPECT_TRUE(HasReport("有建筑uid，没有建筑信息。 建筑uid: ghost"));
    EXPECT_EQ(BlockType(0, 0), CloudBlockType::Unlock);
}

TEST_F(LogicCloudUnlockTest, NullListIsReportedAndTheCallbackStillRuns) {
    Row(1);
    int calls = 0;
    // The cast selects the list form of the call, which a bare nullptr would not make clear.
    cloud()->UnlockCloud(static_cast<std::vector<glm::ivec3>*>(nullptr), true, [&] { ++calls; });
    cloud()->UnlockCloud_BlockPos(static_cast<std::vector<glm::ivec3>*>(nullptr), true, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(reportMessages(), (std::vector<std::string>(2, "The default exploration point is null.")));
}

TEST_F(LogicCloudUnlockTest, ExplorationCellsOpenRightAfterLayoutWithoutFading) {
    AddCells(0, 0, 7, 3);
    AddHarmlessObject();
    Prepare();
    // The third argument holds cells to be opened as part of the layout. CreateCloud opens them
    // and leaves its list empty.
    cloud()->InitData(std::nullopt, 0, std::vector<glm::ivec3>{{1, 1, 0}});
    cloud()->CreateCloud();
    EXPECT_EQ(BlockType(0, 0), CloudBlockType::Unlock);
    EXPECT_EQ(BlockType(1, 0), CloudBlockType::Unlock);
    EXPECT_TRUE(cloud()->explorationPointOnLoadedList.empty());
    ASSERT_EQ(cloud()->exploreDeleteGObjList.size(), 2u);
    for (auto& e : cloud()->exploreDeleteGObjList) {
        EXPECT_FALSE(e.isFade);
        EXPECT_FALSE(e.spriteRendererObj);
    }
    // The clouds are queued for deletion but still hang in the group. The next frame removes them,
    // with no fade to wait for.
    EXPECT_EQ(group->childCount(), 2u);
    StepFrames(1);
    EXPECT_EQ(group->childCount(), 0u);
    EXPECT_TRUE(cloud()->exploreDeleteGObjList.empty());
}

TEST_F(LogicCloudUnlockTest, RequestFromANoticeDoesNotNest) {
    Row(3);
    // The old listener is kept in heard and called last, so the notice is still recorded after the
    // inner request has been turned away.
    Run(R"(
        local heard = NoticeBlockUnlockList
        function NoticeBlockUnlockList(blocks, types)
            Client.GameEx.LogicCloud.Instance:UnlockCloud_BlockPos({x = 2, y = 0}, true)
            heard(blocks, types)
        end
    )");
    // Binds the callbacks again, now that the global names the new function.
    cloud()->InitLuaCallbacks();
    cloud()->UnlockCloud_BlockPos(glm::ivec3(0, 0, 0), true);
    EXPECT_EQ(Notices(), "(0,0)=2 (1,0)=2 (2,0)=2");
    EXPECT_TRUE(HasReport("LogicCloud: an unlock request made while another one runs is ignored."));
}

// Block 1 holds an object, block 2 turns half-locked and block 3 stays locked; a middle cloud
// spans blocks 2 and 3, small clouds fill the rest of block 3.
class LogicCloudRecoverTest : public LogicCloudUnlockTest {
protected:
    void SetUp() override {
        LogicCloudUnlockTest::SetUp();
        // Laid by hand, since the automatic layout gives each block its own middle cloud and none
        // would span two. The cloud at x = 10 covers columns 10 to 13: 10 and 11 lie over block 2,
        // 12 and 13 over block 3.
        Row(4, false);
        AddBlocker("house", 5, 1);
        Lay(10, 0, 4, CloudType::Middle);
        Lay(14, 0, 2, CloudType::Small);
        Lay(14, 2, 2, CloudType::Small);
        // Fetched before the unlock, which takes the cells away from this cloud, so a later lookup
        // would not find it.
        spanning = CloudAt(10, 0);
        ASSERT_NE(spanning, nullptr);
        cloud()->UnlockCloud(glm::ivec3(0, 0, 0), true);
    }
    // Does not own the cloud. Tests that look at it after the fade wrap it in a Ref first.
    engine::SceneObject* spanning = nullptr;
};

TEST_F(LogicCloudRecoverTest, FreedCellsOverTheLockedBlockAreCoveredAgain) {
    EXPECT_EQ(Notices(), "(0,0)=2 (1,0)=3 (2,0)=1");
    std::vector<glm::ivec3> freed;
    for (auto& [cell, info] : cloud()->exploreFreeLogicTile) freed.push_back(cell);
    // The unlock freed 16 cells. The 8 in columns 12 and 13 went to two new small clouds, and the
    // 8 over the half-locked block stay free.
    EXPECT_EQ(freed.size(), 8u) << "the cells over the locked block were taken again";
    // Front and back rely on the table's order, by x first and then by y.
    EXPECT_EQ(freed.front(), glm::ivec3(10, 0, 0));
    EXPECT_EQ(freed.back(), glm::ivec3(11, 3, 0));
    for (int x = 10; x < 12; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_FALSE(cloud()->LogicCloudContainsKey({x, y, 0}));
    ASSERT_EQ(cloud()->exploreGenerateGObjList.size(), 2u);
    EXPECT_EQ(cloud()->exploreGenerateGObjList[0].logicCloud.position, glm::ivec3(12, 0, 0));
    EXPECT_EQ(cloud()->exploreGenerateGObjList[1].logicCloud.position, glm::ivec3(12, 2, 0));
    EXPECT_EQ(cloud()->TryGetLogicCloudInfo({13, 3, 0})->type, CloudType::Small);
}

TEST_F(LogicCloudRecoverTest, CloudsFadeOverOneSecondOfGameTime) {
    ASSERT_EQ(cloud()->exploreDeleteGObjList.size(), 1u);
    engine::SceneObject* fresh = CloudAt(12, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(Alpha(spanning), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(fresh), 0.0f);
    StepFrames(1, 0.25f);
    // The fade is eased, not linear: with t = 0.25, 3 * t * t - 2 * t * t * t = 0.1875 - 0.03125 =
    // 0.15625. The freed cloud follows the same curve downwards.
    EXPECT_FLOAT_EQ(Alpha(fresh), 0.15625f);
    EXPECT_FLOAT_EQ(Alpha(spanning), 1.0f - 0.15625f);
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(Alpha(fresh), 0.5f);
    StepFrames(1, 0.25f);
    EXPECT_EQ(cloud()->exploreDeleteGObjList.size(), 1u);
    // The reference turns false once its object is destroyed, which the raw pointer could not
    // show.
    engine::Ref<engine::SceneObject> gone(spanning);
    StepFrames(1, 0.25f);
    EXPECT_FLOAT_EQ(Alpha(fresh), 1.0f);
    EXPECT_FALSE(gone) << "the freed cloud is destroyed when its fade ends";
    EXPECT_TRUE(cloud()->exploreDeleteGObjList.empty());
    EXPECT_TRUE(cloud()->exploreGenerateGObjList.empty());
}

TEST_F(LogicCloudRecoverTest, RendererDestroyedDuringAFadeDoesNotStopTheEntry) {
    engine::Ref<engine::SceneObject> obj(spanning);
    engine::SceneObject::Destroy(spanning->GetComponentInChildren<render::SpriteRenderer>());
    // The entry's time runs on without a renderer: after half a second it is still listed, and
    // after the full second the object goes as usual.
    StepFrames(2, 0.25f);
    EXPECT_EQ(cloud()->exploreDeleteGObjList.size(), 1u);
    EXPECT_TRUE(obj);
    StepFrames(2, 0.25f);
    EXPECT_TRUE(cloud()->exploreDeleteGObjList.empty());
    EXPECT_FALSE(obj);
}

TEST_F(LogicCloudRecoverTest, CloudFreedWhileFadingInStopsFadingIn) {
    engine::Ref<engine::SceneObject> fresh(CloudAt(12, 0));
    ASSERT_TRUE(fresh);
    StepFrames(1, 0.25f);
    cloud()->UnlockCloud_BlockPos(glm::ivec3(3, 0, 0), true);  // frees the clouds laid over block 3
    // Had the cloud kept its fade-in entry, two fades would be writing the same alpha.
    EXPECT_TRUE(cloud()->exploreGenerateGObjList.empty());
    ASSERT_EQ(cloud()->exploreDeleteGObjList.size(), 5u);  // the first freed cloud and block 3's four
    float last = Alpha(fresh.get());
    for (int i = 0; i < 3; ++i) {
        StepFrames(1, 0.25f);
        EXPECT_LT(Alpha(fresh.get()), last) << "only its fade-out moves it now, frame " << i;
        last = Alpha(fresh.get());
    }
    // The fourth step completes the second, counted from the moment the cloud was freed and not
    // from when it was laid.
    StepFrames(1, 0.25f);
    EXPECT_FALSE(fresh);
}

}  // namespace
