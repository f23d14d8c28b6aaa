/*
 * Switches the editor's global light and passes dark colours on to the materials held by the asset
 * object. A missing light is passed over silently, while a missing material is logged.
 */
#include "world/editor/MapEditorAssets.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"

namespace MapEditor {

namespace {
// The caller supplies the property name because it differs: the sprite material takes
// _LogicDarkColor, cloud and terrain take _DarkColor. Without a material, the caller's line is
// logged and nothing is set.
void SetDarkColor(render::Material* material, const char* property, const glm::vec4& color, const char* missingLine) {
    if (!material) {
        engine::Debug::LogError(missingLine);
        return;
    }
    material->SetColor(property, color);
}
}  // namespace

void MapEditorAssets::GlobalLightOff() {
    if (globalLight) globalLight->SetActive(false);
}

void MapEditorAssets::GlobalLightOn() {
    if (globalLight) globalLight->SetActive(true);
}

void MapEditorAssets::SetSpriteRenderer_DefaultColor(const glm::vec4& color) {
    SetDarkColor(SpriteRenderer_Default.get(), "_LogicDarkColor", color, "SpriteRenderer_Default Material is null!!!!!!!");
}

void MapEditorAssets::SetUniformMaterial_CloudColor(const glm::vec4& color) {
    SetDarkColor(UniformMaterial_Cloud.get(), "_DarkColor", color, "UniformMaterial_Cloud Material is null!!!!!!!");
}

void MapEditorAssets::SetUniformMaterial_TerrainColor(const glm::vec4& color) {
    SetDarkColor(UniformMaterial_Terrain.get(), "_DarkColor", color, "UniformMaterial_Terrain Material is null!!!!!!!");
}

}  // namespace MapEditor
