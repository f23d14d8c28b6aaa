#include "platform/render/WorldComponentTypes.h"

#include "platform/assets/ComponentRegistry.h"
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
    RegisterReading<Grid>("Grid");
}

}  // namespace engine
