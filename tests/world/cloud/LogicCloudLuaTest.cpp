/*
 * Drives the cloud layer through its Lua binding, with scripts as the caller and C++ checks on the
 * resulting state. The fixture puts the singleton into the Lua global cloud, and ScriptLayer adds
 * the map and templates a script needs before it can lay anything. From there InitData fills the
 * cell and block tables, CreateCloud covers the cells, and unlocks and display queries work on
 * those tables. Tests that feed cells from the C++ side call Prepare before InitData instead of
 * ScriptLayer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/world/cloud/CloudFixture.h"

namespace {

using GameEx::CloudBlockType;

class LogicCloudLuaTest : public lktest::CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        Run("cloud = Client.GameEx.LogicCloud.Instance");
    }
    // Takes the place of Prepare when the script owns the cells: isGetDataFromCache goes off so
    // that InitData takes the table it is handed.
    void ScriptLayer() {
        env->SetGlobal("map", map);
        env->SetGlobal("t8", Template("c8"));
        env->SetGlobal("t4", Template("c4"));
        env->SetGlobal("t2", Template("c2"));
        Run(R"(
            cloud.isGetDataFromCache = false
            cloud:InitLuaCallbacks()
            ok = cloud:SetCloudPrefab({t8}, {t4}, {t2}) and cloud:SetMapTransform(map, 'Map01')
        )");
        // A failed ASSERT leaves only this helper, so the calling test would still run on.
        ASSERT_TRUE(Eval<bool>("return ok"));
    }
};

TEST_F(LogicCloudLuaTest, ScriptsLayTheCloudsFromTheirOwnCellTable) {
    ScriptLayer();
    // The 8 by 4 cells split into two 4 by 4 squares, so two middle clouds, counted in
    // cloudCounter.y, cover them and become the group's two children. xEdge.y is 7 because it
    // holds the highest x, not the width.
    Run(R"(
        local cells = {}
        for x = 0, 7 do for y = 0, 3 do cells['x:' .. x .. '#,y:' .. y .. '#'] = {IsCloud = true} end end
        cloud:InitData(cells, 32, {})
        cloud:CreateCloud()
    )");
    EXPECT_EQ(Eval<int>("return cloud.cloudCounter.y"), 2);
    EXPECT_EQ(group->childCount(), 2u);
    EXPECT_EQ(Eval<int>("return cloud.xEdge.y"), 7);
}

TEST_F(LogicCloudLuaTest, BadCellKeysAreReportedAndSkipped) {
    ScriptLayer();
    // One entry of four survives: 'bad' has no comma, the a in 'x:a#' is not a number, and the
    // value true under a well-formed key is no tile table.
    Run(R"(cloud:InitData({['x:1#,y:2#'] = {IsCloud = true}, ['bad'] = {IsCloud = true},
                         ['x:a#,y:3#'] = {IsCloud = true}, ['x:5#,y:6#'] = true}, 4, nil))");
    EXPECT_EQ(cloud()->logicTileDict.size(), 1u);
    EXPECT_TRUE(cloud()->LogicTileContainsKey({1, 2, 0}));
    // The error reports carry the first argument once more at the end, as every formatted one does.
    EXPECT_TRUE(HasReport("LogicCloud::ConvertLogicTileData: tile index conversion failed. key:bad. err:the key holds no commabad"));
    EXPECT_TRUE(HasReport("LogicCloud::ConvertLogicTileData: tileData conversion failed. xStr:a yStr:3a"));
    clearReports();
    // A nil table still empties what the previous InitData stored, so cell (1, 2) must be gone
    // afterwards.
    Run("cloud:InitData(nil, 0, nil)");
    EXPECT_EQ(reportMessages(), std::vector<std::string>{"ConvertLogicTileData: tileListLuaTable is null."});
    EXPECT_TRUE(cloud()->logicTileDict.empty());
}

TEST_F(LogicCloudLuaTest, BlockTableShowsEachRegisteredBlocksType) {
    AddCells(0, 0, 0, 0);
    // Cell (4, -4) falls into block (1, -1), so each of the two single cells registers a block of
    // its own.
    AddCells(4, -4, 4, -4);
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    cloud()->SetBlockTileInfo({1, -1, 0}, {{1, -1, 0}, CloudBlockType::Unlock});
    // The keys are block positions, not cells. They are counted with pairs because # does not
    // count string keys.
    Run("map = cloud:GetblockTileMap(); n = 0; for _ in pairs(map) do n = n + 1 end");
    EXPECT_EQ(Eval<int>("return n"), 2);
    EXPECT_EQ(Eval<int>("return map['x:0#,y:0#']"), 0);
    EXPECT_EQ(Eval<int>("return map['x:1#,y:-1#']"), 2);
    std::vector<std::string> keys;
    for (auto& [k, v] : cloud()->GetblockTileMap()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"x:0#,y:0#", "x:1#,y:-1#"}));
}

TEST_F(LogicCloudLuaTest, UnlockEmptiesTheScriptsListAndCallsBack) {
    AddCells(0, 0, 7, 3);
    AddHarmlessObject();
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    cloud()->CreateCloud();
    // Three forms of start reach the same method: a list of cells, a single cell and nil. Each
    // call must run its callback, so done ends at 3 although nil is also reported.
    Run(R"(
        done = 0
        list = {{x = 1, y = 1, z = 0}}
        cloud:UnlockCloud(list, true, function() done = done + 1 end)
        cloud:UnlockCloud({x = 5, y = 1}, false, function() done = done + 1 end)
        cloud:UnlockCloud(nil, true, function() done = done + 1 end)
    )");
    // The call empties the script's own table, so a caller that needs the cells afterwards has to
    // keep a copy.
    EXPECT_EQ(Eval<int>("return #list"), 0);
    EXPECT_EQ(Eval<int>("return done"), 3);
    EXPECT_EQ(BlockType(1, 0), CloudBlockType::Unlock);
    EXPECT_TRUE(HasReport("The default exploration point is null."));
    EXPECT_EQ(Eval<int>("return cloud:GetGroudObjectDisplayType({x = 0, y = 0}, {x = 1, y = 1})"), 2);
}

TEST_F(LogicCloudLuaTest, BlockGeometryAndNumbersAreScriptVisible) {
    // Block positions round down: cell -1 gives block -1, where plain integer division by 4 would
    // give 0 and merge the cells on both sides of the axis.
    EXPECT_EQ(Eval<int>("return Client.GameEx.LogicCloud.CellToCloudBlock({x = -1, y = 5}).x"), -1);
    EXPECT_EQ(Eval<int>("return Client.GameEx.LogicCloud.CellToCloudBlock({x = -1, y = 5}).y"), 1);
    EXPECT_EQ(Eval<int>("local c = Client.GameEx.LogicCloud.BlockToCell({x = 1, y = -1}); return #c"), 16);
    // Block (1, -1) covers y from -4 to -1 and y runs fastest, so the second cell has y = -3.
    EXPECT_EQ(Eval<int>("local c = Client.GameEx.LogicCloud.BlockToCell({x = 1, y = -1}); return c[2].y"), -3);
    EXPECT_EQ(Eval<int>("return Client.GameEx.CloudBlockType.StumblingBlock"), 3);
    EXPECT_EQ(Eval<int>("return Client.GameEx.CloudType.Middle"), 4);
    EXPECT_EQ(Eval<int>("return Client.GameEx.CloudBlockDisplayType.Transparent"), 1);
    EXPECT_FALSE(Eval<bool>("return cloud.isDebugPlaying"));
}

TEST_F(LogicCloudLuaTest, FootprintsAndCellsFromScriptsAreBoundedByTheMap) {
    AddCells(0, 0, 7, 3);
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    cloud()->CreateCloud();
    // Block 0 stays locked, so a footprint answers 1 only if it reaches the cells of block 1, x
    // from 4 to 7.
    cloud()->SetBlockTileInfo({1, 0, 0}, {{1, 0, 0}, CloudBlockType::HalfLock});
    // Footprints as wide as the integers reach, from origins at their ends: one answer each, at once.
    EXPECT_EQ(Eval<int>("return cloud:GetGroudObjectDisplayType({x = 0, y = 0}, {x = 2147483647, y = 2147483647})"), 1);
    // Origin plus size does not fit into 32 bits here, so the far end has to be worked out without
    // overflowing.
    EXPECT_EQ(Eval<int>("return cloud:GetGroudObjectDisplayType({x = 2147483647, y = 2147483647}, "
                        "{x = 2147483647, y = 2147483647})"),
              0);
    // The last column is -2147483648 + 2147483647 - 1 = -2, just short of the map.
    EXPECT_EQ(Eval<int>("return cloud:GetGroudObjectDisplayType({x = -2147483648, y = -2147483648}, "
                        "{x = 2147483647, y = 2147483647})"),
              0);
    EXPECT_EQ(Eval<int>("return cloud:GetGroudObjectDisplayType({x = -2147483648, y = 0}, {x = 2147483647, y = 1})"),
              0);
    // Columns 3 and 4 straddle the two blocks, and the half-locked one decides. The negative width
    // in the next check covers nothing.
    EXPECT_EQ(Eval<int>("return cloud:GetGroudObjectDisplayType({x = 3, y = 3}, {x = 2, y = 1})"), 1);
    EXPECT_EQ(Eval<int>("return cloud:GetGroudObjectDisplayType({x = 3, y = 3}, {x = -5, y = 1})"), 0);
}

TEST_F(LogicCloudLuaTest, FarCellsAreRefusedAndASparseMapIsLaidOutByItsCells) {
    ScriptLayer();
    // The two cells at the ends of the integer range are refused, while -16777216 and 16777215
    // still count as inside. That leaves three squares of 4 cells, the 12 checked below. The count
    // of 0 handed to InitData does not limit what is stored.
    Run(R"(
        local cells = {['x:2147483647#,y:2147483647#'] = {IsCloud = true},
                       ['x:-2147483648#,y:0#'] = {IsCloud = true}}
        for x = 0, 1 do for y = 0, 1 do cells['x:' .. x .. '#,y:' .. y .. '#'] = {IsCloud = true} end end
        -- two corners of a map sixteen million cells across, and nothing between them
        for x = 0, 1 do for y = 0, 1 do
            cells['x:' .. (16777214 + x) .. '#,y:' .. (16777214 + y) .. '#'] = {IsCloud = true}
            cells['x:' .. (-16777216 + x) .. '#,y:' .. (-16777216 + y) .. '#'] = {IsCloud = true}
        end end
        cloud:InitData(cells, 0, {})
        cloud:CreateCloud()
    )");
    EXPECT_EQ(cloud()->logicTileDict.size(), 12u);
    EXPECT_TRUE(HasReport("LogicCloud: cell (2147483647, 2147483647) lies outside the map range and is skipped.2147483647"));
    // A walk over the bounding square would pass 33554432 cells along each side, so the layout has
    // to go by the stored cells.
    EXPECT_EQ(Eval<int>("return cloud.cloudCounter.z"), 3);  // one small cloud on each square
    EXPECT_NE(cloud()->TryGetLogicCloudInfo({0, 0, 0}), nullptr);
    EXPECT_NE(cloud()->TryGetLogicCloudInfo({-16777216, -16777216, 0}), nullptr);
    EXPECT_NE(cloud()->TryGetLogicCloudInfo({16777215, 16777215, 0}), nullptr);
}

}  // namespace
