/*
 * Checks the placement border around a building: which cells are blocked, how that colours the
 * outline and plates, and what is put back on closing. The fixture builds a sprite with a
 * CellPoint child and hands the shared border its plates, mask template and target. OnBorder opens
 * the border for a footprint, OnMove checks the cells again after the building has moved, and
 * OnClose ends it. The last test takes the same path from Lua.
 */
#include "world/border/BuildingBorder.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/script/GameExUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Shader.h"
#include "platform/render/WorldComponentTypes.h"
#include "tests/support/HostLuaTest.h"

namespace {

using GameEx::GameExUtility;
using render::SpriteRenderer;

glm::vec3 Tile(float x, float y) { return GameExUtility::TilePos2WorldPos({x, y, 0}); }

class BuildingBorderTest : public lktest::HostLuaTest {
protected:
    void SetUp() override {
        HostLuaTest::SetUp();
        engine::RegisterWorldComponentTypes();
        // The sprite sits 0.2 above its tile while the CellPoint is exactly on it, so cells worked
        // out from the sprite's own position would not be those of tile (2, 3).
        building = Sprite("Building", Tile(2, 3) + glm::vec3(0, 0.2f, 0));
        // Kept as a shared pointer so that tests can compare identity: closing must bring back
        // this very material, not an equal copy.
        own = std::make_shared<render::Material>();
        building->SetSharedMaterial(own);
        auto* cell = engine::SceneObject::Create("CellPoint", building->sceneObject());
        cell->transform().SetPosition(Tile(2, 3));
        border = BuildingBorder::Instance();
        border->BottomBorderGObj = Sprite("Plate", {});
        border->BottomBorderBackgroundGObj = Sprite("Background", {});
        mask = Sprite("CellMaskTemplate", {})->sceneObject();
        border->cellSpriteGObj = mask;
        border->targetSpriteRenderer = building;
    }
    SpriteRenderer* Sprite(const char* name, const glm::vec3& at) {
        auto* o = engine::SceneObject::Create(name);
        o->transform().SetPosition(at);
        return o->AddComponent<SpriteRenderer>();
    }
    int ShownMasks() const {
        int n = 0;
        // Counts masks that exist and are active; null entries add nothing.
        for (const auto& column : border->myCellMaskArray)
            for (const auto& m : column) n += m && m->activeSelf();
        return n;
    }
    glm::vec4 Outline() const { return building->sharedMaterial()->GetColor("_LineColor"); }
    void MoveBuildingBy(float tx, float ty) {
        auto& t = building->sceneObject()->transform();
        // Adding a converted offset is right only while the tile conversion is linear and sends
        // tile (0, 0) to the world origin.
        t.SetPosition(t.position() + Tile(tx, ty));
    }

    SpriteRenderer* building = nullptr;
    std::shared_ptr<render::Material> own;
    BuildingBorder* border = nullptr;
    engine::SceneObject* mask = nullptr;
};

TEST_F(BuildingBorderTest, BlockedCellShowsItsMaskAndTurnsTheBorderRedOverADrag) {
    // The 2 x 3 footprint from (2, 3) covers x 2 to 3 and y 3 to 5, so (3, 5) blocks it at once;
    // (40, 40) matters only after the second move.
    border->obstacle = {{3, 5, 0}, {40, 40, 0}};
    border->OnBorder(building, {2, 3});
    ASSERT_TRUE(border->isReady);
    EXPECT_NE(building->sharedMaterial(), own);
    ASSERT_TRUE(building->sharedMaterial()->shader());
    EXPECT_EQ(building->sharedMaterial()->shader()->name(), "Custom/Sprites/OutLine");
    EXPECT_TRUE(building->sharedMaterial()->HasProperty("_LineColor"));
    EXPECT_EQ(ShownMasks(), 1);
    EXPECT_TRUE(border->myCellMaskArray[1][2]->activeSelf());  // cell (2 + 1, 3 + 2)
    EXPECT_EQ(Outline(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(border->BottomBorderGObj->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(border->BottomBorderBackgroundGObj->color, glm::vec4(1, 0, 0, 0.125f));
    const float cs = GameExUtility::CellSpriteSize();
    // The plate is one cell larger than the footprint both ways, 3 x 4 for 2 x 3, and its centre
    // is the origin plus half the footprint: (2 + 1, 3 + 1.5).
    EXPECT_EQ(border->BottomBorderGObj->size, glm::vec2(3 * cs, 4 * cs));
    EXPECT_EQ(border->BottomBorderGObj->sceneObject()->transform().position(), Tile(3, 4.5f));

    MoveBuildingBy(10, 0);  // every cell free
    border->OnMove();
    EXPECT_EQ(ShownMasks(), 0);
    EXPECT_EQ(Outline(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(border->BottomBorderBackgroundGObj->color, glm::vec4(0, 1, 0, 0.125f));

    // The first move took the origin cell to (12, 3), and 12 + 28 and 3 + 37 give (40, 40).
    MoveBuildingBy(28, 37);  // its origin cell now on (40, 40)
    border->OnMove();
    EXPECT_EQ(ShownMasks(), 1);
    EXPECT_TRUE(border->myCellMaskArray[0][0]->activeSelf());
    EXPECT_EQ(Outline(), glm::vec4(1, 0, 0, 1));
}

TEST_F(BuildingBorderTest, CellPointOnHalfTilesChecksCellsRoundedHalfToEven) {
    border->obstacle = {{4, 4, 0}};
    border->OnBorder(building, {1, 1});
    // Both 3.5 and 4.5 round to the even 4, which hits the obstacle at (4, 4). Rounding halves up
    // would check (4, 5) and show no mask.
    MoveBuildingBy(1.5f, 1.5f);  // the cell point lands on tile (3.5, 4.5)
    border->OnMove();
    EXPECT_EQ(ShownMasks(), 1);
}

TEST_F(BuildingBorderTest, CloseRestoresTheSpriteAndRemovesEverything) {
    border->OnBorder(building, {2, 2});
    border->OnClose();
    EXPECT_EQ(building->sharedMaterial(), own);
    EXPECT_FALSE(border->isReady);
    EXPECT_TRUE(border->myCellMaskArray.empty());
    EXPECT_EQ(border->BottomBorderGObj->size, glm::vec2(0, 0));
    EXPECT_EQ(border->sceneObject()->parent(), nullptr);
    border->OnMove();
    EXPECT_EQ(log().CountExact("Function is not ready."), 1);
    // A second border closes the first.
    border->OnBorder(building, {1, 1});
    border->OnBorder(building, {2, 1});
    // The step lets pending destruction finish before the children are counted. Two children fit
    // the 2 x 1 border; a mask left from the 1 x 1 one would make three.
    engine::Engine::Step(0.02f);
    EXPECT_EQ(border->sceneObject()->childCount(), 2u);
}

TEST_F(BuildingBorderTest, MissingSpriteCellPointOrPlateLogsAndStops) {
    border->OnBorder(nullptr, {1, 1});
    EXPECT_EQ(log().CountExact("spriteR is null."), 1);
    // The sprite is passed in, yet the call stops, since the target field is needed as well.
    border->targetSpriteRenderer = nullptr;
    border->OnBorder(building, {1, 1});
    border->targetSpriteRenderer = building;
    border->BottomBorderGObj = nullptr;
    border->OnBorder(building, {1, 1});
    // The log is not cleared between calls, so these counts are totals for the test.
    EXPECT_EQ(log().CountExact("未找到子物体CellPoint"), 2);
    EXPECT_EQ(log().CountExact("Failed"), 2);
    EXPECT_FALSE(border->isReady);
    EXPECT_EQ(building->sharedMaterial(), own);
}

TEST_F(BuildingBorderTest, ScriptsSetTheBlockedCellsAndDriveTheBorder) {
    env->SetGlobal("building", building->sceneObject());
    Run(R"(
        local b = Client.BuildingBorder.Instance
        b.obstacle = {{x = 2, y = 3, z = 0}}
        b.cellNum = {x = 0, y = 0}
        b:OnMove()
    )");
    // Lua tables with x, y and z arrive as cell vectors. The list stays on the shared border, so
    // the next chunk finds (2, 3) still blocked.
    EXPECT_EQ(border->obstacle, (std::vector<glm::ivec3>{{2, 3, 0}}));
    EXPECT_EQ(log().CountExact("Function is not ready."), 1);
    Run(R"(
        local b = Client.BuildingBorder.Instance
        local sprite = building:GetComponent("SpriteRenderer")
        b.targetSpriteRenderer = sprite
        b:OnBorder(sprite, {x = 1, y = 1})
        blockedColour = sprite.sharedMaterial:GetColor("_LineColor")
    )");
    EXPECT_TRUE(border->isReady);
    // OnBorder overwrites the (0, 0) that the first chunk stored with the footprint it is given.
    EXPECT_EQ(border->cellNum, glm::ivec2(1, 1));
    EXPECT_EQ(ShownMasks(), 1);  // the cell (2, 3) is blocked
    EXPECT_FLOAT_EQ(Eval<float>("return blockedColour.r"), 1.0f);
    Run("Client.BuildingBorder.Instance:OnMove(); Client.BuildingBorder.Instance:OnClose()");
    EXPECT_FALSE(border->isReady);
    EXPECT_EQ(building->sharedMaterial(), own);
}

}  // namespace
