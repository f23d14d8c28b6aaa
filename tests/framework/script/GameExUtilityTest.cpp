/*
 * Checks the conversions between world positions, isometric tiles and blocks of cells, then
 * polygon and point tests, and lastly the same helpers as scripts see them. The grid tests compare
 * the static functions with tables of known values. The polygon tests choose their shapes in tile
 * space and pass them through WorldOf, because the functions that list cells take world positions
 * and return integer tiles. The Lua fixture starts the script manager before each test and runs
 * its chunks through Eval.
 */
#include "framework/script/GameExUtility.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/lua/LuaScriptManager.h"
#include "tests/support/EngineTest.h"

namespace {

using GameEx::GameExUtility;

// Points that map to each other: world x is (tile x - tile y) / 8 and world y is (tile x + tile y)
// / 16. Tile (-7, 15) gives -22 / 8 = -2.75 and 8 / 16 = 0.5.
struct TileWorld {
    glm::vec3 tile;
    glm::vec3 world;
};

// Exact values: every figure here is a sum of powers of two, so float arithmetic is exact.
const std::vector<TileWorld> kTileWorld = {
    {{0, 0, 0}, {0, 0, 0}},
    {{1, 0, 0}, {0.125f, 0.0625f, 0}},
    {{0, 1, 0}, {-0.125f, 0.0625f, 0}},
    {{1, 1, 0}, {0, 0.125f, 0}},
    {{-7, 15, 0}, {-2.75f, 0.5f, 0}},
    {{-3, -5, 0}, {0.25f, -0.5f, 0}},
    {{2.5f, 3.5f, 0}, {-0.125f, 0.375f, 0}},
};

TEST(GameExUtilityGrid, TileToWorldAndBackAreExact) {
    for (auto& c : kTileWorld) {
        SCOPED_TRACE(testing::Message() << "tile " << c.tile.x << "," << c.tile.y);
        EXPECT_EQ(GameExUtility::TilePos2WorldPos(c.tile), c.world);
        EXPECT_EQ(GameExUtility::WorldPos2TilePos(c.world, false), glm::vec3(c.tile.x, c.tile.y, 0));
        // With false as the second argument the floor variant does not round either: tile (2.5,
        // 3.5) has to come back with its fractions.
        EXPECT_EQ(GameExUtility::WorldPos2TilePos_Floor(c.world, false), glm::vec3(c.tile.x, c.tile.y, 0));
    }
}

TEST(GameExUtilityGrid, TileZAndWorldZAreIgnored) {
    EXPECT_EQ(GameExUtility::TilePos2WorldPos({1, 0, 9}), glm::vec3(0.125f, 0.0625f, 0));
    EXPECT_EQ(GameExUtility::WorldPos2TilePos({0.125f, 0.0625f, 5}, false), glm::vec3(1, 0, 0));
}

struct IntegerCase {
    glm::vec3 world;
    glm::vec3 truncated;
    glm::vec3 floored;
};

// Raw tiles come from the inverse mapping, x = 4 * wx + 8 * wy and y = 8 * wy - 4 * wx. World
// (0.1875, 0.03125) gives 0.75 + 0.25 = 1 and 0.25 - 0.75 = -0.5, so y becomes 0 when truncated
// and -1 when floored.
TEST(GameExUtilityGrid, IntegerTilesTruncateOrRoundDown) {
    const std::vector<IntegerCase> cases = {
        // raw (-0.2, 0.2): truncation says tile 0, only rounding down names the cell holding it
        {{-0.05f, 0, 0}, {0, 0, 0}, {-1, 0, 0}},
        {{0.05f, 0, 0}, {0, 0, 0}, {0, -1, 0}},
        {{0.1875f, 0.03125f, 0}, {1, 0, 0}, {1, -1, 0}},  // raw (1, -0.5)
        {{0, -0.1875f, 0}, {-1, -1, 0}, {-2, -2, 0}},     // raw (-1.5, -1.5)
        {{0.5f, 0.25f, 0}, {4, 0, 0}, {4, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y);
        EXPECT_EQ(GameExUtility::WorldPos2TilePos(c.world, true), c.truncated);
        EXPECT_EQ(GameExUtility::WorldPos2TilePos_Floor(c.world, true), c.floored);
    }
}

TEST(GameExUtilityGrid, ConstantsOfTheGrid) {
    EXPECT_EQ(GameExUtility::CellScale(), 0.25f);
    EXPECT_EQ(GameExUtility::CellSpriteSize(), 0.25f * 0.7f);
    EXPECT_EQ(GameExUtility::ConstZ, 13.8f);
    // The reciprocal is a rounded constant of its own; 1 / 13.8 is about 0.07246, so computing it
    // by division would fail this exact comparison.
    EXPECT_EQ(GameExUtility::ReciprocalConstZ, 0.0725f);
    EXPECT_EQ(GameExUtility::GetLayerMask(), (1 << 9) | (1 << 10) | (1 << 14) | (1 << 15) | (1 << 16));
}

struct BlockCase {
    glm::ivec3 cell;
    glm::ivec3 block;
};

// A block spans four cells on each axis. Cell -5 belongs to block -2; plain integer division would
// give -1, and would also pull cells -3 to -1 into block 0.
TEST(GameExUtilityGrid, CellsFallInBlocksRoundingDown) {
    const std::vector<BlockCase> cases = {
        {{-4, -1, 0}, {-1, -1, 0}}, {{3, 4, 0}, {0, 1, 0}}, {{-1, 5, 0}, {-1, 1, 0}},
        {{0, 0, 0}, {0, 0, 0}},     {{-5, 7, 0}, {-2, 1, 0}}, {{8, -8, 0}, {2, -2, 0}},
    };
    for (auto& c : cases) EXPECT_EQ(GameExUtility::CellToCloudBlock(c.cell), c.block) << c.cell.x << "," << c.cell.y;
}

TEST(GameExUtilityGrid, BlockListsItsSixteenCellsXOuter) {
    auto cells = GameExUtility::BlockToCell({1, 0, 0});
    ASSERT_EQ(cells.size(), 16u);
    const std::vector<glm::ivec3> head = {{4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {5, 0, 0}};
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(cells[i], head[i]);
    EXPECT_EQ(cells.back(), glm::ivec3(7, 3, 0));
    for (auto& c : GameExUtility::BlockToCell({-2, 3, 0})) EXPECT_EQ(GameExUtility::CellToCloudBlock(c), glm::ivec3(-2, 3, 0));
}

std::vector<glm::vec3> WorldOf(const std::vector<glm::vec3>& tiles) {
    std::vector<glm::vec3> out;
    for (auto& t : tiles) out.push_back(GameExUtility::TilePos2WorldPos(t));
    return out;
}

TEST(GameExUtilityPolygon, RectangleOfTilesCoversItsCellsInOrder) {
    // Tiles (0.2..2.3) x (0.2..1.5): every candidate cell has a sample inside.
    auto poly = WorldOf({{0.2f, 0.2f, 0}, {2.3f, 0.2f, 0}, {2.3f, 1.5f, 0}, {0.2f, 1.5f, 0}});
    auto cells = GameExUtility::CalculatePolygonTiles(poly);
    const std::vector<glm::ivec3> expected = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(cells[i], expected[i]);
}

TEST(GameExUtilityPolygon, BoundsAreInclusiveIOuterJInner) {
    // The bounds are taken in tile space: both points have world x 0.25, so a box drawn in world
    // space would have no width. Tile x 0.5 to 2.5 covers cells 0 to 2 and tile y -1.5 to 0.5
    // covers -2 to 0, nine cells in all.
    auto cells = GameExUtility::CalculateIndexInBounds(WorldOf({{0.5f, -1.5f, 0}, {2.5f, 0.5f, 0}}));
    const std::vector<glm::ivec3> expected = {{0, -2, 0}, {0, -1, 0}, {0, 0, 0}, {1, -2, 0}, {1, -1, 0},
                                              {1, 0, 0},  {2, -2, 0}, {2, -1, 0}, {2, 0, 0}};
    ASSERT_EQ(cells.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(cells[i], expected[i]);
    EXPECT_TRUE(GameExUtility::CalculateIndexInBounds({}).empty());
}

TEST(GameExUtilityPolygon, CornerClippedCellIsTakenBySomeSample) {
    // Bounding box 3 x 3 cells (0..2); the hypotenuse passes through cell (1, 1) just past its
    // corner (1, 1), so only that corner sample of the cell lies inside.
    auto poly = WorldOf({{0, 0, 0}, {2.05f, 0, 0}, {0, 2.05f, 0}});
    auto cells = GameExUtility::CalculatePolygonTiles(poly);
    std::set<std::tuple<int, int>> got;
    for (auto& c : cells) got.insert({c.x, c.y});
    for (auto c : {std::tuple{0, 0}, std::tuple{0, 1}, std::tuple{1, 0}, std::tuple{1, 1}})
        EXPECT_TRUE(got.count(c)) << std::get<0>(c) << "," << std::get<1>(c);
    // The nearest corners of these cells have x + y of 4, 3 and 3, well beyond the hypotenuse at
    // 2.05, so none of their samples can lie inside.
    for (auto c : {std::tuple{2, 2}, std::tuple{1, 2}, std::tuple{2, 1}})
        EXPECT_FALSE(got.count(c)) << std::get<0>(c) << "," << std::get<1>(c);
}

// The right and top edges count as outside, so two squares set side by side do not both claim a
// point on the shared edge. The z of the point has no effect.
TEST(GameExUtilityPolygon, EvenOddRule) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_TRUE(GameExUtility::IsPointInPolygon({0.5f, 0.5f, 7}, square));
    EXPECT_TRUE(GameExUtility::IsPointInPolygon({0, 0, 0}, square));   // lower-left edges count
    EXPECT_FALSE(GameExUtility::IsPointInPolygon({1, 0.5f, 0}, square));
    EXPECT_FALSE(GameExUtility::IsPointInPolygon({0.5f, 1, 0}, square));
    EXPECT_FALSE(GameExUtility::IsPointInPolygon({2, 0.5f, 0}, square));
    EXPECT_FALSE(GameExUtility::IsPointInPolygon({0.5f, 0.5f, 0}, {}));
}

// Point (1, 1) is off the line from (0, 0) to (2, 1), which passes y = 0.5 there, yet it is
// accepted: the test is against the box around the endpoints, borders included, in either endpoint
// order and without z.
TEST(GameExUtilityMisc, PointInLineIsTheSegmentsBox) {
    EXPECT_TRUE(GameExUtility::IsPointInLine({0, 0, 0}, {2, 1, 0}, {1, 1, 5}));
    EXPECT_TRUE(GameExUtility::IsPointInLine({2, 1, 0}, {0, 0, 0}, {0, 0.5f, 0}));
    EXPECT_FALSE(GameExUtility::IsPointInLine({0, 0, 0}, {2, 1, 0}, {2.01f, 0.5f, 0}));
}

TEST(GameExUtilityMisc, GuidsAreThirtyTwoLowerHexDigitsAndDiffer) {
    auto a = GameExUtility::CreateGUID(), b = GameExUtility::CreateGUID();
    ASSERT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

class GameExUtilityLuaTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LuaScriptManager::Instance()->InitTest();
        env = LuaScriptManager::Instance()->GetLuaEnv();
    }
    // The status check is an EXPECT because the fatal ASSERT macros need a void function. After a
    // failed chunk the value is therefore still returned, and the caller's own comparison runs as
    // well.
    template <typename T>
    T Eval(const std::string& chunk) {
        auto r = env->Eval<T>(chunk, "test");
        EXPECT_EQ(r.status, lua::CallStatus::Ok) << r.error.message;
        return r.value;
    }
    lua::LuaEnv* env = nullptr;
};

TEST_F(GameExUtilityLuaTest, ScriptsConvertAndListCells) {
    EXPECT_EQ(Eval<glm::vec3>("return Client.GameEx.GameExUtility.TilePos2WorldPos({x=1, y=0, z=0})"),
              glm::vec3(0.125f, 0.0625f, 0));
    EXPECT_EQ(Eval<glm::vec3>("return Client.GameEx.GameExUtility.WorldPos2TilePos_Floor({x=-0.05, y=0}, true)"),
              glm::vec3(-1, 0, 0));
    EXPECT_EQ(Eval<int>("return #Client.GameEx.GameExUtility.BlockToCell({x=1, y=0, z=0})"), 16);
    EXPECT_EQ(Eval<glm::ivec3>("return Client.GameEx.GameExUtility.CellToCloudBlock({x=-4, y=-1})"),
              glm::ivec3(-1, -1, 0));
    // Bits 9, 10, 14, 15 and 16 add up to 512 + 1024 + 16384 + 32768 + 65536 = 116224, which is
    // 0x1C600.
    EXPECT_EQ(Eval<int>("return Client.GameEx.GameExUtility.GetLayerMask()"), 0x1C600);
    EXPECT_EQ(Eval<float>("return Client.GameEx.GameExUtility.CellSpriteSize"), 0.25f * 0.7f);
    EXPECT_EQ(Eval<float>("return Client.GameEx.GameExUtility.tileH"), 0.125f);
}

}  // namespace
