/*
 * Registers the editing scene's light switch and colour setters for the scripts. Each setter's
 * lambda turns the script's ColorTable into a glm::vec4 with ColorFromTable before it calls the
 * component.
 */
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/editor/ColorTable.h"
#include "world/editor/MapEditorAssets.h"

void BindMapEditorAssets(lua::Module& m) {
    using MapEditor::ColorTable;
    using MapEditor::MapEditorAssets;
    // The three materials get no property here, so through this binding a script changes them by
    // the colour setters alone.
    m.Class<MapEditorAssets>("MapEditor.MapEditorAssets")
        .Property("globalLight", &MapEditorAssets::globalLight)
        .Method("GlobalLightOff", &MapEditorAssets::GlobalLightOff)
        .Method("GlobalLightOn", &MapEditorAssets::GlobalLightOn)
        .Method("SetSpriteRenderer_DefaultColor",
                [](MapEditorAssets& a, const ColorTable& c) { a.SetSpriteRenderer_DefaultColor(MapEditor::ColorFromTable(c)); })
        .Method("SetUniformMaterial_CloudColor",
                [](MapEditorAssets& a, const ColorTable& c) { a.SetUniformMaterial_CloudColor(MapEditor::ColorFromTable(c)); })
        .Method("SetUniformMaterial_TerrainColor",
                [](MapEditorAssets& a, const ColorTable& c) { a.SetUniformMaterial_TerrainColor(MapEditor::ColorFromTable(c)); });
}
