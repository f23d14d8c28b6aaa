#pragma once
// Renderers that draw through a shared material: meshes and particle systems. Headless they keep
// the material that animated colour properties write into.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace render {

class MeshRenderer : public engine::Component {
public:
    // Shared by every renderer given the same material; a change shows on all of them.
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
};

class ParticleSystemRenderer : public engine::Component {
public:
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
};

}  // namespace render
