/*
 * Registers the treasure column for the scripts, with its cells passed as a whole list by value in
 * both directions.
 */
#include <utility>
#include <vector>

#include "platform/lua/LuaModule.h"
#include "world/editor/TreasureColumn.h"

void BindTreasureColumn(lua::Module& m) {
    using MapEditor::TreasureColumn;
    m.Class<TreasureColumn>("MapEditor.TreasureColumn")
        .Property("TemplateId", &TreasureColumn::TemplateId)
        // The column keeps its five cells whatever length of table a script assigns.
        .Property(
            "grids", [](const TreasureColumn& t) { return t.grids; },
            [](TreasureColumn& t, std::vector<engine::Ref<MapEditor::TreasureGrid>> grids) {
                // A list of three gains two default refs and a list of seven loses its last two.
                grids.resize(TreasureColumn::kGridCount);
                t.grids = std::move(grids);
            })
        .Method("ExportSelf", &TreasureColumn::ExportSelf);
}
