/*
 * Checks how cloud cells from the map cache are covered with clouds of 8 x 8, 4 x 4 and 2 x 2
 * cells, and how the layer handles missing data, templates or map parts. A test first puts cells
 * into the cache, then sets templates and map root, lets InitData build the cell and block tables,
 * and has CreateCloud place the clouds. Results are read from the layer's tables, the children of
 * the cloud group and the captured reports. The layer is a shared instance, and its random choices
 * follow the engine's seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/world/cloud/CloudFixture.h"

namespace {

using GameEx::CloudBlockType;
using GameEx::CloudType;
using GameEx::LogicCloud;

class LogicCloudLayoutTest : public lktest::CloudTest {
protected:
    // The cells must be in the cache before this runs, since InitData reads them there. Tests that
    // change block states between InitData and CreateCloud make these calls themselves.
    void Layout(const std::vector<glm::ivec3>& exploration = {}) {
        Prepare();
        cloud()->InitData(std::nullopt, 0, exploration);
        cloud()->CreateCloud();
    }
    // A set, so the order in which clouds were created does not matter.
    std::set<std::string> ChildNames() {
        std::set<std::string> names;
        for (size_t i = 0; i < group->childCount(); ++i) names.insert(group->GetChild(i)->name());
        return names;
    }
};

class SquareCoverage : public LogicCloudLayoutTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SquareCoverage, SixteenBySixteenIsCoveredWhateverTheRandomPassChose) {
    AddCells(0, 0, 15, 15);
    // Replaces the fixed seed from the fixture's SetUp, and must come before Layout, which draws
    // the random numbers.
    engine::Random::InitState(GetParam());
    Layout();
    auto* lc = cloud();
    for (int x = 0; x < 16; x += 2)
        for (int y = 0; y < 16; y += 2) {
            const auto* c = lc->TryGetLogicCloudInfo({x, y, 0});
            ASSERT_NE(c, nullptr) << x << "," << y;
            // The right, upper and diagonal neighbours complete the 2 x 2 square. Equal positions
            // mean the same cloud, as the position is the cloud's origin cell.
            for (auto d : {glm::ivec3(1, 0, 0), glm::ivec3(0, 1, 0), glm::ivec3(1, 1, 0)}) {
                const auto* other = lc->TryGetLogicCloudInfo(glm::ivec3(x, y, 0) + d);
                ASSERT_NE(other, nullptr);
                EXPECT_EQ(other->position, c->position) << "a 2 x 2 square at even cells lies in one cloud";
            }
        }
    const glm::ivec3 n = lc->cloudCounter;
    // The counter holds large, middle and small clouds in x, y and z. For example 2, 6 and 8 give
    // 128 + 96 + 32 = 256, the whole field; an overlap would push the sum above it.
    EXPECT_EQ(64 * n.x + 16 * n.y + 4 * n.z, 256);
    EXPECT_EQ(group->childCount(), static_cast<size_t>(n.x + n.y + n.z));
    const auto* c = lc->TryGetLogicCloudInfo({15, 15, 0});
    ASSERT_TRUE(c->gObj);
    EXPECT_EQ(c->gObj->parent(), group);
    // World position is the origin cell times the grid's cell size, so a cloud at (8, 8) stands at
    // (4, 2).
    EXPECT_EQ(c->gObj->transform().position(), glm::vec3(c->position) * glm::vec3(0.5f, 0.25f, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SquareCoverage, ::testing::Values(1u, 2u, 3u, 42u, 2024u));

TEST_F(LogicCloudLayoutTest, OddTwoByTwoGetsNoCloud) {
    // Clouds start at even cells. Of the 2 x 2 squares that do, none has more than one of these
    // four cells, so nothing fits. All four lie in block (0, 0), which is registered all the same.
    AddCells(1, 1, 2, 2);
    Layout();
    EXPECT_TRUE(cloud()->logicCloudDict.empty());
    EXPECT_EQ(group->childCount(), 0u);
    EXPECT_EQ(cloud()->blockTileDict.size(), 1u);
}

TEST_F(LogicCloudLayoutTest, NegativeCellsStillWidenTheEdgesToZero) {
    AddCells(-9, -7, -3, -2);
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    // The edges hold minimum and maximum. The largest x is -3, yet the upper edge is 0, because
    // the range takes in zero.
    EXPECT_EQ(cloud()->xEdge, glm::ivec2(-9, 0));
    EXPECT_EQ(cloud()->yEdge, glm::ivec2(-7, 0));
}

TEST_F(LogicCloudLayoutTest, BlocksAreRegisteredInTheOrderOfTheirFirstCloudCell) {
    AddCells(4, 0, 7, 3, false);  // block (1, 0) has no cloud cell
    AddCells(8, 4, 8, 4);
    // Blocks are 4 x 4 cells and the division rounds down, so x = -1 belongs to block -1. Cutting
    // towards zero would merge it with block 0 and leave two blocks instead of three.
    AddCells(-1, 0, -1, 0);
    AddCells(0, 0, 0, 0);
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    std::vector<glm::ivec3> blocks;
    for (auto& [b, d] : cloud()->blockTileDict) {
        blocks.push_back(b);
        EXPECT_EQ(d.tileIndex, b);
        EXPECT_EQ(d.blockType, CloudBlockType::Lock);
    }
    // The table iterates in order of insertion, which here is the order in which the cells entered
    // the cache, not a sorted one.
    EXPECT_EQ(blocks, (std::vector<glm::ivec3>{{2, 1, 0}, {-1, 0, 0}, {0, 0, 0}}));
}

TEST_F(LogicCloudLayoutTest, SweepRecordsCellsColumnByColumnFromTheTop) {
    AddCells(0, 0, 1, 1);
    Layout();
    std::vector<glm::ivec3> cells;
    for (auto& [cell, c] : cloud()->logicCloudDict) {
        cells.push_back(cell);
        EXPECT_EQ(c.type, CloudType::Small);
        EXPECT_EQ(c.size, 2);
    }
    // The sweep takes x upwards and, within a column, y downwards. Code that walks this table
    // meets the cells in that order.
    EXPECT_EQ(cells, (std::vector<glm::ivec3>{{0, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(cloud()->cloudCounter, glm::ivec3(0, 0, 1));
}

class OpenBlockLayout : public LogicCloudLayoutTest, public ::testing::WithParamInterface<CloudBlockType> {};

TEST_P(OpenBlockLayout, CellsOfAnOpenedBlockNeverReceiveACloud) {
    AddCells(0, 0, 15, 7);
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    // This has to stand between the other two calls: InitData registers blocks as locked, and
    // CreateCloud reads their state. Block (1, 0) covers x 4 to 7 and y 0 to 3.
    cloud()->SetBlockTileInfo({1, 0, 0}, {{1, 0, 0}, GetParam()});
    cloud()->CreateCloud();
    for (int x = 4; x < 8; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_FALSE(cloud()->LogicCloudContainsKey({x, y, 0})) << x << "," << y;
    // Cells on either side of the opened block still get their clouds, so the gap stays limited to
    // that block.
    EXPECT_TRUE(cloud()->LogicCloudContainsKey({0, 0, 0}));
    EXPECT_TRUE(cloud()->LogicCloudContainsKey({15, 7, 0}));
}

INSTANTIATE_TEST_SUITE_P(States, OpenBlockLayout,
                         ::testing::Values(CloudBlockType::HalfLock, CloudBlockType::Unlock,
                                           CloudBlockType::StumblingBlock));

TEST_F(LogicCloudLayoutTest, NamedCloudsCarryTypeAndOrigin) {
    // The 4 x 4 area starts at (6, -2), even but no multiple of 4, and spreads over four blocks.
    // One middle cloud covers it all, so clouds need not line up with blocks.
    AddCells(6, -2, 9, 1);
    // Set before the layout, because the clouds get their names when they are created.
    cloud()->isNameCloud = true;
    Layout();
    EXPECT_EQ(cloud()->cloudCounter, glm::ivec3(0, 1, 0));
    EXPECT_EQ(ChildNames(), std::set<std::string>{"cloud_Middle_6_-2"});
}

TEST_F(LogicCloudLayoutTest, RefusedTemplateListKeepsTheStoredOne) {
    auto* lc = cloud();
    ASSERT_TRUE(lc->SetCloudPrefab(List("a8"), List("a4"), List("a2")));
    // Each list is judged on its own: the large one is replaced although the call returns false,
    // while an empty list and an absent one are both refused.
    EXPECT_FALSE(lc->SetCloudPrefab(List("b8"), LogicCloud::TemplateList{}, std::nullopt));
    EXPECT_EQ(lc->cloudPrefab8List->at(0)->root().name, "b8");
    EXPECT_EQ(lc->cloudPrefab4List->at(0)->root().name, "a4");
    EXPECT_EQ(lc->cloudPrefab2List->at(0)->root().name, "a2");
    EXPECT_EQ(reportMessages(), (std::vector<std::string>{"middleCloudList error", "smallCloudList error"}));
}

TEST_F(LogicCloudLayoutTest, FailedCreationStillRecordsTheCloud) {
    AddCells(0, 0, 1, 1);
    // The map root is set but no templates are, so the layout finds a place for the small cloud
    // and then has nothing to instantiate. The record remains, with an empty object.
    ASSERT_TRUE(cloud()->SetMapTransform(map));
    cloud()->InitData(std::nullopt, 0, {});
    cloud()->CreateCloud();
    const auto* c = cloud()->TryGetLogicCloudInfo({1, 1, 0});
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->gObj);
    EXPECT_TRUE(HasReport("Small Cloud Prefab Count error."));
    EXPECT_TRUE(HasReport("InstantiateCloud failed."));
    EXPECT_EQ(log().lines.size(), 0u) << "the layer's lines reach the error reports only";
}

TEST_F(LogicCloudLayoutTest, MissingCacheCellsAreReportedAndLeaveEmptyTables) {
    Prepare();
    cloud()->InitData(std::nullopt, 0, {});
    EXPECT_TRUE(HasReport(std::string("没有地图逻辑格数据。 uid: ") + kMapUID));
    // Creating clouds after the failed load must cope with empty tables and add nothing to them.
    cloud()->CreateCloud();
    EXPECT_TRUE(cloud()->logicTileDict.empty());
    EXPECT_TRUE(cloud()->blockTileDict.empty());
}

TEST_F(LogicCloudLayoutTest, DestroyBeforeAnyLayoutDestroysNothing) {
    auto* other = engine::SceneObject::Create("Other", group);
    cloud()->DestroyLogicCloudAndClearData();
    StepFrames(1);
    EXPECT_EQ(group->childCount(), 1u) << "no map root set yet, so the group is not known";
    (void)other;
    EXPECT_TRUE(cloud()->logicTileDict.empty());
}

TEST_F(LogicCloudLayoutTest, DestroyRemovesEveryCloudAndClearsTheTables) {
    AddCells(0, 0, 7, 7);
    Layout();
    ASSERT_GT(group->childCount(), 0u);
    cloud()->DestroyLogicCloudAndClearData();
    // Destroyed objects leave the group when the frame is stepped, so the children are counted
    // after it; the tables are emptied by the call itself.
    StepFrames(1);
    EXPECT_EQ(group->childCount(), 0u);
    EXPECT_TRUE(cloud()->logicCloudDict.empty());
    EXPECT_TRUE(cloud()->logicTileDict.empty());
    EXPECT_TRUE(cloud()->blockTileDict.empty());
}

// One row of the map root check: the flags say which parts the root is built with, the rest what
// SetMapTransform should return and report. A null report means that nothing at all may be
// reported.
struct MapRootCase {
    const char* name;
    bool tagged;
    bool withGrid;
    bool withGroup;
    bool withGridComponent;
    bool result;
    const char* report;
};

class MapRootTest : public lktest::CloudTest, public ::testing::WithParamInterface<MapRootCase> {};

TEST_P(MapRootTest, MapRootIsCheckedStepByStep) {
    const auto& c = GetParam();
    auto* root = engine::SceneObject::Create("Root");
    if (c.tagged) root->SetTag("Map");
    // The group and the Grid component both hang on the LogicGrid object, so without it their
    // flags have no effect.
    if (c.withGrid) {
        auto* grid = engine::SceneObject::Create("LogicGrid", root);
        if (c.withGridComponent) grid->AddComponent<engine::Grid>();
        if (c.withGroup) engine::SceneObject::Create("LogicCloudGroup", grid);
    }
    EXPECT_EQ(cloud()->SetMapTransform(root), c.result);
    if (c.report)
        EXPECT_TRUE(HasReport(c.report));
    else
        EXPECT_TRUE(reportMessages().empty());
}

// Each failing row drops one part, so its report shows which step refused the root. The row's name
// becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapRootTest,
    ::testing::Values(MapRootCase{"Complete", true, true, true, true, true, nullptr},
                      MapRootCase{"Untagged", false, true, true, true, false, "mapTransform.tag != Map."},
                      MapRootCase{"NoGroup", true, true, false, true, false, "logicCloudGroupTrans is Null."},
                      MapRootCase{"NoGrid", true, false, false, false, false, "LogicGrid is Null."},
                      MapRootCase{"NoGridComponent", true, true, true, false, false, "Grid is Null."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogicCloudLayoutTest, AbsentMapRootIsReported) {
    EXPECT_FALSE(cloud()->SetMapTransform(nullptr));
    EXPECT_TRUE(HasReport("MapTransform is Null."));
}

}  // namespace
