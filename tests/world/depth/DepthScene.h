#pragma once
// Maps built in code for the depth tests: a map root with "LogicGrid/<group>/<sub-group>", buildings
// with their sorting group, sprite and collider, actors with their collider two levels down, and the
// footprints entered in the map data cache.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "world/data/GameDataCache.h"

namespace lktest {

class DepthScene {
public:
    static constexpr const char* kMap = "map-1";
    static constexpr int kBuildingLayer = 10;
    static constexpr int kActorLayer = 17;

    DepthScene() {
        root = engine::SceneObject::Create("Map");
        sub = engine::SceneObject::Create("Sub", engine::SceneObject::Create("BuildGroup",
                                                                                engine::SceneObject::Create("LogicGrid", root)));
        GameEx::IMapUIDData uid{kMap};
        GameEx::GameDataCache::Instance()->SetMapUIDData(&uid);
    }

    // A building whose sprite (1 x 1 world units unless given, pivot at its bottom centre) and
    // collider cover the same rectangle above its position; its footprint goes into the cache.
    engine::SceneObject* Building(const std::string& name, const glm::vec3& at, glm::vec2 origin, glm::ivec2 cells,
                                  int sortingOrder = 0, glm::vec2 size = {1.0f, 1.0f}) {
        auto* b = engine::SceneObject::Create(name, sub);
        b->transform().SetPosition(at);
        b->AddComponent<render::SortingGroup>()->sortingOrder = sortingOrder;
        auto* model = engine::SceneObject::Create("Model", b);
        auto* sprites = engine::SceneObject::Create("Sprites", model);
        auto* main = engine::SceneObject::Create("main", sprites);
        main->AddComponent<render::SpriteRenderer>()->sprite = Square(size);
        auto* editor = engine::SceneObject::Create("Editor", b);
        auto* colObj = engine::SceneObject::Create("Collider", editor);
        colObj->SetLayer(kBuildingLayer);
        auto* col = colObj->AddComponent<physics2d::BoxCollider2D>();
        col->offset = {0.0f, size.y * 0.5f};
        col->size = size;
        Register(b, origin, cells);
        return b;
    }

    // An actor with a small collider on the actor layer, two levels below its root.
    engine::SceneObject* Actor(const std::string& name, const glm::vec3& at) {
        auto* a = engine::SceneObject::Create(name, sub);
        a->transform().SetPosition(at);
        a->AddComponent<render::SortingGroup>();
        auto* body = engine::SceneObject::Create("Collider", engine::SceneObject::Create("Body", a));
        body->SetLayer(kActorLayer);
        body->AddComponent<physics2d::BoxCollider2D>()->size = {0.4f, 0.4f};
        return a;
    }

    void Register(engine::SceneObject* obj, glm::vec2 origin, glm::ivec2 cells) {
        GameEx::BaseObjectData d;
        d.str_Uid = obj->name();
        d.originIndex = origin;
        d.rangeCell = cells;
        d.transform = obj;
        GameEx::GameDataCache::Instance()->AddBaseObject(kMap, &d, false);
    }

    // 100 pixels per world unit.
    static std::shared_ptr<engine::Sprite> Square(glm::vec2 size = {1.0f, 1.0f}) {
        const int w = static_cast<int>(size.x * 100.0f + 0.5f), h = static_cast<int>(size.y * 100.0f + 0.5f);
        auto tex = std::make_shared<engine::Texture2D>(w, h);
        return engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.0f},
                                      100.0f);
    }

    engine::SceneObject* root = nullptr;
    engine::SceneObject* sub = nullptr;
};

inline float Z(engine::SceneObject* o) { return o->transform().position().z; }

}  // namespace lktest
