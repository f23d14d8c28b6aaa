/*
 * Registers the treasure board for the scripts; ExportJson is bound as a static, so it needs no
 * board to be called on.
 */
#include <utility>
#include <vector>

#include "platform/lua/LuaModule.h"
#include "world/editor/TreasureMap.h"

void BindTreasureMap(lua::Module& m) {
    using MapEditor::TreasureMap;
    m.Class<TreasureMap>("MapEditor.TreasureMap")
        .Property("TemplateId", &TreasureMap::TemplateId)
        // The board keeps its seven columns whatever length of table a script assigns.
        .Property(
            "cols", [](const TreasureMap& t) { return t.cols; },
            [](TreasureMap& t, std::vector<engine::Ref<MapEditor::TreasureColumn>> cols) {
                // A list of two columns is padded with five default refs; an eighth column is
                // dropped.
                cols.resize(TreasureMap::kColumnCount);
                t.cols = std::move(cols);
            })
        .Method("ExportSelf", &TreasureMap::ExportSelf)
        .Static("ExportJson", &TreasureMap::ExportJson);
}
