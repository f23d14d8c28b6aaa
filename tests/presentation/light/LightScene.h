/*
 * Stocks the engine's scene with ready-made objects for the lighting tests. Constructing a
 * LightScene registers the component types and then makes the camera, and its methods add
 * buildings and lights to the same scene. Both kinds get their picture from SolidSprite, and a
 * building's material comes from BuildingMaterial, whose dark colour is what the tests expect to
 * see where no light falls. The struct holds and returns raw pointers and has no destructor that
 * removes the objects, so a test must not go on using one after destroying it and stepping frames.
 */
#pragma once
// A small lit map: a main camera with its brain, buildings (root / "Model" sprites, a collider two
// levels below the root on layer 10) and light sprites (layer 19) with solid-colour textures.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/assets/Sprite.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldComponentTypes.h"
#include "presentation/PresentationComponentTypes.h"
#include "presentation/light/QV2DLogicLight.h"

namespace lktest {

// The sprite is size / ppu world units on a side, 8 / 8 = 1 by default, and the centre pivot puts
// the object's position in the middle of the picture.
inline std::shared_ptr<engine::Sprite> SolidSprite(glm::u8vec4 rgba, int size = 8, float ppu = 8.0f) {
    auto tex = std::make_shared<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) tex->SetPixel32(x, y, rgba);
    return engine::Sprite::Create(tex, {0.0f, 0.0f, float(size), float(size)}, glm::vec2(0.5f), ppu);
}

// The pseudo-3D properties are declared on the shader only on request, so a test can have
// buildings with and without them.
inline std::shared_ptr<render::Material> BuildingMaterial(const glm::vec4& dark, bool pseudo3D = false) {
    std::vector<std::string> props = {"_LogicDarkColor"};
    if (pseudo3D)
        props.insert(props.end(), {"_Pseudo3DLightThreshold", "_P3DPosition", "_P3DLuminance", "_P3DFadePosition",
                                   "_P3DFadeLuminance"});
    auto m = std::make_shared<render::Material>(std::make_shared<render::Shader>("Larkmoor/LitSprite", props));
    m->SetColor("_LogicDarkColor", dark);
    return m;
}

struct LightScene {
    engine::SceneObject* cameraObj = nullptr;
    engine::Camera* camera = nullptr;
    render::CameraBrain* brain = nullptr;

    LightScene(bool withCamera = true, bool withBrain = true) {
        engine::RegisterWorldCloneTypes();  // the fading copies of lights
        RegisterPresentationComponentTypes();
        // Without a camera the three pointers stay null; Building and Light do not use them and
        // still work.
        if (!withCamera) return;
        cameraObj = engine::SceneObject::Create("Main Camera");
        cameraObj->SetTag("MainCamera");
        cameraObj->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObj->AddComponent<engine::Camera>();
        camera->orthographicSize = 5.0f;
        if (withBrain) brain = cameraObj->AddComponent<render::CameraBrain>();
    }

    // A building of one sprite (1 x 1 world units) with its collider.
    engine::SceneObject* Building(const std::string& name, glm::vec2 at, std::shared_ptr<render::Material> material,
                                  glm::u8vec4 picture = {255, 255, 255, 255}) {
        engine::SceneObject* root = engine::SceneObject::Create(name);
        root->transform().SetPosition(glm::vec3(at, 0.0f));
        engine::SceneObject* model = engine::SceneObject::Create("Model", root);
        engine::SceneObject* sprite = engine::SceneObject::Create("Sprite", model);
        auto* sr = sprite->AddComponent<render::SpriteRenderer>();
        sr->sprite = SolidSprite(picture);
        sr->SetSharedMaterial(std::move(material));
        engine::SceneObject* group = engine::SceneObject::Create("Collider", root);
        engine::SceneObject* box = engine::SceneObject::Create("Box", group);
        box->SetLayer(10);
        box->AddComponent<physics2d::BoxCollider2D>();
        return root;
    }

    // Relies on the Model/Sprite path that Building lays out, so it fits only objects made that
    // way.
    static render::SpriteRenderer* SpriteOf(engine::SceneObject* building) {
        return building->FindChild("Model/Sprite")->GetComponent<render::SpriteRenderer>();
    }

    // A light sprite of `worldSize` units on a side, its texture one solid texel colour.
    QV2DLogicLight* Light(const std::string& name, glm::vec2 at, glm::vec4 color, glm::u8vec4 texel = {255, 255, 255, 255},
                          float worldSize = 4.0f, bool pseudo3D = false) {
        engine::SceneObject* obj = engine::SceneObject::Create(name);
        obj->SetLayer(19);
        // The object stays inactive until its sprite, colour, box and flag are set, so that
        // nothing run on activation meets a half-built light.
        obj->SetActive(false);
        obj->transform().SetPosition(glm::vec3(at, 0.0f));
        auto* sr = obj->AddComponent<render::SpriteRenderer>();
        // Eight texels must span worldSize units: for 4 units that is 8 / 4 = 2 texels per unit.
        sr->sprite = SolidSprite(texel, 8, 8.0f / worldSize);
        sr->color = color;
        auto* box = obj->AddComponent<physics2d::BoxCollider2D>();
        // The box has the sprite's extent, so the area a light covers is the same for physics as
        // for the picture.
        box->size = glm::vec2(worldSize);
        auto* l = obj->AddComponent<QV2DLogicLight>();
        l->isPseudo3DLight = pseudo3D;
        obj->SetActive(true);
        return l;
    }
};

}  // namespace lktest
