#include "platform/render/WorldComponentTypes.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/render/Grid.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {
template <typename T>
void RegisterReading(const char* name) {
    ComponentRegistry::Register<T>(name, [](T& c, const TemplateFields& f) { T::ReadFields(c, f.json()); });
}
}  // namespace

void RegisterWorldComponentTypes() {
    RegisterReading<render::SpriteRenderer>("SpriteRenderer");
    SceneObjectClone::Register<render::SpriteRenderer>([](const render::SpriteRenderer& from, render::SpriteRenderer& to) {
        to.sprite = from.sprite;
        to.sortingLayerID = from.sortingLayerID;
        to.sortingOrder = from.sortingOrder;
        to.color = from.color;
        to.size = from.size;
        to.flipX = from.flipX;
        to.flipY = from.flipY;
        to.SetSharedMaterial(from.sharedMaterial());
    });
    RegisterReading<Grid>("Grid");
}

}  // namespace engine
