/*
 * Covers world-space components: a grid turning cell indices into positions, and object templates
 * that build renderers and grids from JSON fields.
 */
#include <gtest/gtest.h>

#include "platform/assets/ObjectTemplate.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Grid.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/render/WorldComponentTypes.h"
#include "tests/support/EngineTest.h"

namespace {

class WorldComponentsTest : public lktest::EngineTest {};

TEST_F(WorldComponentsTest, GridPlacesCellsFromItsObject) {
    auto* obj = engine::SceneObject::Create("LogicGrid");
    obj->transform().SetPosition({10.0f, -2.0f, 0.0f});
    auto* grid = obj->AddComponent<engine::Grid>();
    grid->cellSize = {0.5f, 0.25f, 0.0f};
    // The cell index times the cell size is added to the object's position: 10 + 4 * 0.5 = 12 and
    // -2 + -8 * 0.25 = -4. The result is the cell's corner, with no half cell added.
    EXPECT_EQ(grid->CellToWorld({4, -8, 0}), glm::vec3(12.0f, -4.0f, 0.0f));
}

TEST_F(WorldComponentsTest, TemplatesCarryRenderersAndGrids) {
    // Registration comes before parsing, so that the type names in the JSON can be matched to
    // component classes.
    engine::RegisterWorldComponentTypes();
    auto t = engine::ObjectTemplate::Parse(R"({"name": "Cloud", "components": [
        {"type": "SpriteRenderer", "fields": {"color": [1, 0.5, 0.25, 0.75]}},
        {"type": "Grid", "fields": {"cellSize": [2, 3, 0]}},
        {"type": "TilemapRenderer", "fields": {"sortingOrder": 4}}]})");
    auto* obj = t->Instantiate();
    ASSERT_NE(obj, nullptr);
    // The colour parts are exact binary fractions, which is why plain equality works on floats
    // here.
    EXPECT_EQ(obj->GetComponent<render::SpriteRenderer>()->color, glm::vec4(1.0f, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(obj->GetComponent<engine::Grid>()->cellSize, glm::vec3(2.0f, 3.0f, 0.0f));
    // A fatal check, because the next line dereferences the component.
    ASSERT_NE(obj->GetComponent<render::TilemapRenderer>(), nullptr);
    EXPECT_EQ(obj->GetComponent<render::TilemapRenderer>()->sortingOrder, 4);
}

}  // namespace
