#pragma once
// Swaps the materials of the sprite and tile-map renderers below chosen roots to a light-aware
// material and back to what each had when it was collected.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SlotOrderedMap.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"

namespace GameEx {

class TDLightSwitchMat : public engine::Component {
public:
    std::shared_ptr<render::Material> material;
    // Sprite and tile-map renderers (see IsRenderer).
    std::vector<engine::Ref<engine::Component>> renderers;

    void AddRender(engine::SceneObject* target);
    void Init();
    void Enable2DLightSwitchMat(bool on);

    void OnDestroy() override;

    // Whether a component is a renderer whose material the switch swaps.
    static bool IsRenderer(const engine::Component* c);

private:
    struct Old {
        engine::Ref<engine::Component> renderer;
        std::shared_ptr<render::Material> material;
    };
    engine::SlotOrderedMap<int64_t, Old> oldMaterial;
    std::vector<engine::Ref<engine::SceneObject>> targetList;
};

}  // namespace GameEx
