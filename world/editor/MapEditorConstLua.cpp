/*
 * Registers the authoring constants as static properties of a script class, so a script needs no
 * instance to read them. Each has a getter and no setter; the strings go out as they are, and the
 * colour is first turned into a table.
 */
#include "platform/lua/LuaModule.h"
#include "world/editor/ColorTable.h"
#include "world/editor/MapEditorConst.h"

void BindMapEditorConst(lua::Module& m) {
    using MapEditor::MapEditorConst;
    // A lambda with no written return type returns by value, so each string getter hands out a
    // copy, not a reference to the constant.
    m.Class<MapEditorConst>("MapEditor.MapEditorConst")
        .StaticProperty("version", [] { return MapEditorConst::version; })
        .StaticProperty("editorScenePath", [] { return MapEditorConst::editorScenePath; })
        .StaticProperty("launchScenePath", [] { return MapEditorConst::launchScenePath; })
        .StaticProperty("tileAreaMaterialPath", [] { return MapEditorConst::tileAreaMaterialPath; })
        .StaticProperty("particleMaterialPath", [] { return MapEditorConst::particleMaterialPath; })
        .StaticProperty("mapColliderBgPath", [] { return MapEditorConst::mapColliderBgPath; })
        .StaticProperty("landTileAssetPath", [] { return MapEditorConst::landTileAssetPath; })
        .StaticProperty("buildTileAssetPath", [] { return MapEditorConst::buildTileAssetPath; })
        .StaticProperty("cloudTileAssetPath", [] { return MapEditorConst::cloudTileAssetPath; })
        .StaticProperty("mapsFolderPath", [] { return MapEditorConst::mapsFolderPath; })
        .StaticProperty("customColor_1", [] { return MapEditor::ColorToTable(MapEditorConst::customColor_1); });
}
