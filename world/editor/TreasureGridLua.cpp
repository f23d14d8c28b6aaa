/*
 * Registers the treasure cell's numbers and art refs for the scripts as plain member properties.
 * ExportSelf can be called but has an empty body; a cell reaches the JSON through its column's
 * export.
 */
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/editor/TreasureGrid.h"

void BindTreasureGrid(lua::Module& m) {
    using MapEditor::TreasureGrid;
    m.Class<TreasureGrid>("MapEditor.TreasureGrid")
        .Property("TemplateId", &TreasureGrid::TemplateId)
        .Property("Event", &TreasureGrid::Event)
        .Property("Status", &TreasureGrid::Status)
        .Property("Icon", &TreasureGrid::Icon)
        .Property("Chess", &TreasureGrid::Chess)
        .Property("Gray", &TreasureGrid::Gray)
        .Property("White", &TreasureGrid::White)
        .Method("ExportSelf", &TreasureGrid::ExportSelf);
}
