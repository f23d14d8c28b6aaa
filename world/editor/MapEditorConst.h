#pragma once
// Constants of the map authoring tooling. The asset paths name files of the authoring project;
// the client keeps them only so the editing scene's scripts read the same values.
#include <string>

#include <glm/vec4.hpp>

namespace MapEditor {

struct MapEditorConst {
    static inline const std::string version = "Version 0.2.0";
    static inline const std::string editorScenePath = "MapEditor/Scenes/MapEditor.scene";
    static inline const std::string launchScenePath = "MapEditor/Scenes/Launch.scene";
    static inline const std::string tileAreaMaterialPath = "MapEditor/Materials/TileArea.mat";
    static inline const std::string particleMaterialPath = "MapEditor/Materials/Particle.mat";
    static inline const std::string mapColliderBgPath = "MapEditor/Textures/MapColliderBg.png";
    static inline const std::string landTileAssetPath = "MapEditor/Tiles/LandTile.asset";
    static inline const std::string buildTileAssetPath = "MapEditor/Tiles/BuildTile.asset";
    static inline const std::string cloudTileAssetPath = "MapEditor/Tiles/CloudTile.asset";
    static inline const std::string mapsFolderPath = "MapEditor/Maps/";
    // r, g, b, a
    static inline const glm::vec4 customColor_1{0.01568627f, 0.1007097f, 0.6980392f, 1.0f};
};

}  // namespace MapEditor
