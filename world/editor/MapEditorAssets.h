#pragma once
// The editing scene's global light and its three shared materials, whose dark colours the
// editing controls and the scripts set.
#include <memory>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace engine {
class SceneObject;
}

namespace MapEditor {

class MapEditorAssets : public engine::Component {
public:
    std::shared_ptr<render::Material> SpriteRenderer_Default;
    std::shared_ptr<render::Material> UniformMaterial_Cloud;
    std::shared_ptr<render::Material> UniformMaterial_Terrain;
    engine::Ref<engine::SceneObject> globalLight;

    // The editing scene starts unlit so the dark colours show as authored.
    void OnEnable() override { GlobalLightOff(); }

    void GlobalLightOff();
    void GlobalLightOn();
    void SetSpriteRenderer_DefaultColor(const glm::vec4& color);
    void SetUniformMaterial_CloudColor(const glm::vec4& color);
    void SetUniformMaterial_TerrainColor(const glm::vec4& color);
};

}  // namespace MapEditor
