// Neighbours of a building: the box cast of its sprite and the footprint tests of what it hit.
#include "platform/core/Containers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "world/depth/AutomaticZAgent.h"

namespace GameEx {

namespace {
constexpr const char* kSpritePath = "Model/Sprites/main";
constexpr const char* kColliderPath = "Editor/Collider";

// The root is taken to be two levels above the collider's object, as with kColliderPath: Collider,
// then Editor, then the building. With fewer ancestors the result is null and the hit is dropped.
engine::SceneObject* RootOf(physics2d::Collider2D* c) {
    engine::SceneObject* parent = c->sceneObject()->parent();
    return parent ? parent->parent() : nullptr;
}
}  // namespace

// The three go together because the neighbour caches are built from the box cast cache. Entries do
// not expire by themselves: until this runs, a building that has moved is still found where it
// was.
void AutomaticZAgent::ClearCaches() {
    engine::EraseAll(frontBuildingCacheDict);
    engine::EraseAll(backBuildingCacheDict);
    engine::EraseAll(boxCastCacheDict);
}

std::shared_ptr<std::vector<AutomaticZAgent::BoxCastResultStruct>> AutomaticZAgent::CachedBoxCast(
    Transform* building, render::SortingGroup* group, render::SpriteRenderer* renderer) {
    const int64_t key = renderer->GetInstanceID();
    if (auto it = boxCastCacheDict.find(key); it != boxCastCacheDict.end()) return it->second;

    // A renderer without a sprite is measured by the editor polygon instead. If there is no
    // polygon either, the renderer's own bounds stay in use.
    engine::Bounds box = renderer->bounds();
    if (!renderer->sprite) {
        engine::SceneObject* shapeObj = building->FindChild(kColliderPath);
        if (auto* polygon = shapeObj ? shapeObj->GetComponent<physics2d::PolygonCollider2D>() : nullptr)
            box = polygon->bounds();
    }
    physics2d::Physics2D::OverlapBox(glm::vec2(box.center), glm::vec2(box.size), 0.0f, cFilter2D, BoxCastList);
    if (BoxCastList.empty()) {
        // Storing null keeps a fruitless cast from being repeated. It differs from an empty list,
        // which means that colliders were hit but none was kept.
        boxCastCacheDict[key] = nullptr;
        return nullptr;
    }
    auto hits = std::make_shared<std::vector<BoxCastResultStruct>>();
    for (physics2d::Collider2D* c : BoxCastList) {
        engine::SceneObject* root = RootOf(c);
        // The box usually covers the building's own collider too, and a building must not become
        // its own neighbour.
        if (!root || root == building) continue;
        auto* otherGroup = root->GetComponent<render::SortingGroup>();
        // Sprites on another layer or order never draw among these, whatever their depth.
        if (!otherGroup || otherGroup->sortingLayerID != group->sortingLayerID ||
            otherGroup->sortingOrder != group->sortingOrder)
            continue;
        // A root with several colliders in the box is added once for each of them;
        // UnduplicatedCheckAround later removes the repeats.
        hits->push_back({root, otherGroup, c->sceneObject()->layer()});
    }
    BoxCastList.clear();
    boxCastCacheDict[key] = hits;
    return hits;
}

// h is the other building's origin cell. Take area as 2 by 2 cells at (10, 10). In front are
// origins with y up to 10 and x below 12, such as (11, 9), or with y between 10 and 12 and x up to
// 10, such as (9, 11). otherCells is filled for Behind in either case, but for Front only on
// acceptance.
bool AutomaticZAgent::AcceptNeighbour(FrontOrBackEnum direction, const glm::vec3& h,
                                      const GameExUtility::FloorAreaStruct& area, Transform* other,
                                      glm::ivec2& otherCells) {
    const float ox = area.buildingOriginIndex.x, oy = area.buildingOriginIndex.y;
    const float cx = static_cast<float>(area.buildingCellNum.x), cy = static_cast<float>(area.buildingCellNum.y);
    if (direction == FrontOrBackEnum::Front) {
        // Front needs just the other's origin, so its footprint is looked up only once it has been
        // accepted.
        const bool front = (h.y <= oy && h.x < ox + cx) || (oy < h.y && h.y < oy + cy && h.x <= ox);
        if (front) otherCells = ComplexityGetFloorArea(other).buildingCellNum;
        return front;
    }
    otherCells = ComplexityGetFloorArea(other).buildingCellNum;
    const float hcx = static_cast<float>(otherCells.x), hcy = static_cast<float>(otherCells.y);
    // Behind compares far edges, strictly. Against the same area, a 1 by 1 building at (9, 12)
    // ends at x = 10 and is refused, while a 2 by 2 one there ends at x = 11 and is accepted.
    return (h.y + hcy > oy && h.x + hcx > ox + cx) || (h.y + hcy > oy + cy && h.x + hcx > ox);
}

AutomaticZAgent::AroundBuildingCacheStruct AutomaticZAgent::CachedCheckAround(Transform* building,
                                                                              FrontOrBackEnum direction) {
    auto& cache = direction == FrontOrBackEnum::Front ? frontBuildingCacheDict : backBuildingCacheDict;
    const int64_t key = building->GetInstanceID();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    engine::SceneObject* spriteObj = building->FindChild(kSpritePath);
    auto* group = building->GetComponent<render::SortingGroup>();
    auto* renderer = spriteObj ? spriteObj->GetComponent<render::SpriteRenderer>() : nullptr;
    // This return and the next leave the neighbour cache unfilled, so the building is examined
    // again on the next call; after a cast without hits, the stored null at least spares the cast.
    if (!group || !renderer) return {};
    auto hits = CachedBoxCast(building, group, renderer);
    if (!hits) return {};

    AroundBuildingCacheStruct result;
    if (!hits->empty()) {
        const GameExUtility::FloorAreaStruct area = ComplexityGetFloorArea(building);
        result.buildingList = std::make_shared<std::vector<BuildingInfoInMapStruct>>();
        for (const BoxCastResultStruct& hit : *hits) {
            Transform* h = hit.buildingTransfrom.get();
            if (!h) continue;
            // Actors are set aside before the footprint test, so both directions report the same
            // actors.
            if (hit.layerID == actorLayerID) {
                if (!result.actorList) result.actorList = std::make_shared<std::vector<ObjRef>>();
                result.actorList->push_back(h);
                continue;
            }
            // The hits may come from an earlier cast, so the sorting group can be gone by now.
            if (!hit.sortingGroupObj) continue;
            const glm::vec3 tile = GameExUtility::WorldPos2TilePos(h->transform().position(), true);
            glm::ivec2 cells{0, 0};
            if (!AcceptNeighbour(direction, tile, area, h, cells)) continue;
            const glm::vec3 maxTile(tile.x + static_cast<float>(cells.x), tile.y + static_cast<float>(cells.y), 0.0f);
            result.buildingList->push_back({h, tile, maxTile, glm::vec3(0.0f)});
        }
    }
    cache[key] = result;
    return result;
}

// Both containers are cleared before the look-up, so a building without neighbours leaves them
// empty instead of showing the previous building's.
void AutomaticZAgent::UnduplicatedCheckAround(Transform* building) {
    behindBuildingList.clear();
    engine::EraseAll(behindBuildingDict);
    const AroundBuildingCacheStruct around = CachedCheckAround(building, FrontOrBackEnum::Behind);
    if (!around.buildingList) return;
    for (const BuildingInfoInMapStruct& info : *around.buildingList) {
        Transform* k = info.buildingTransform.get();
        // insert reports false for an id already present, so a neighbour hit through several
        // colliders is kept once, at its first position.
        if (k && behindBuildingDict.insert(k->GetInstanceID()).second) behindBuildingList.push_back(k);
    }
}

}  // namespace GameEx
