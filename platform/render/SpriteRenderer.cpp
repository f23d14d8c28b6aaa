#include "platform/render/SpriteRenderer.h"

#include "platform/assets/TemplateFields.h"

namespace engine {

void SpriteRenderer::ReadFields(SpriteRenderer& r, const nlohmann::json& fields) {
    TemplateFields(fields, nullptr).Read("color", r.color);
}

}  // namespace engine
