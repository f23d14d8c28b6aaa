/*
 * Gives a walking actor its z from what its capsule overlaps, then does the same for the actors in
 * front of it. For one actor, CalculateZ runs Cast, filters the hits through CollectCandidate,
 * turns the rest into depths with CalculateZValue and takes the greatest. OnLateUpdate places the
 * given actor first, gathers those in front by repeated overlap tests and recomputes them from
 * back to front. The hit array and the lists are members reused by these steps, so one calculation
 * must finish before another starts.
 */
#include "world/depth/DynamicZ.h"

#include <algorithm>
#include <cmath>

#include "framework/log/Logger.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "world/data/GameDataCache.h"

namespace GameEx {

namespace {
constexpr const char* kParentIsNull = " Parent is Null.";
constexpr const char* kNoTransform = "DynamicZ::OnLateUpdate: transform is null.";
constexpr const char* kNoMapData = "MapData为空。  场景id: ";
constexpr const char* kNoUID = "uid字典没有key：";
constexpr const char* kInstanceID = "   InstanceID:";
constexpr const char* kEmptyRecord = "建筑信息为空。  uid: ";
constexpr const char* kNoRecord = "根据uid没有找到建筑信息。  uid: ";
constexpr const char* kClickCollision = "Editor/ClickCollision";
constexpr float kEdge = 0.02f;
// Tighter than kEdge, so a tile 0.015 past the far edge passes CollectCandidate and is then
// refused by CalculateZValue.
constexpr float kFarEdge = 0.01f;
constexpr float kSameTile = 0.001f;
constexpr float kLevelRaise = 0.0276f;
constexpr float kBaseLift = 0.018f;
const DynamicZ::SizeStruct kDefaultSize{{0.0f, 0.3f, 0.0f}, {0.6f, 1.0f}};
const glm::vec2 kSizeMargin{0.35f, 0.25f};

glm::vec2 TileOf(const engine::SceneObject* obj) {
    return glm::vec2(GameExUtility::WorldPos2TilePos_Floor(obj->transform().position(), false));
}

// Colliders are expected two levels below their object, as in Editor/ClickCollision, so the owner
// is the grandparent.
engine::SceneObject* RootOf(physics2d::Collider2D* c) {
    engine::SceneObject* parent = c->sceneObject()->parent();
    return parent ? parent->parent() : nullptr;
}
}  // namespace

void DynamicZ::LogError(const std::string& msg) const {
    if (isDebugLog) Logger::LogError(msg);
}

void DynamicZ::RemoveActorSizeCache(Transform* actor, bool clearAll) {
    if (clearAll) TransSizeCacheDict.clear();
    else if (actor) TransSizeCacheDict.erase(actor->GetInstanceID());
}

DynamicZ::SizeStruct DynamicZ::GetActorSizeCache(Transform* actor) {
    if (auto it = TransSizeCacheDict.find(actor->GetInstanceID()); it != TransSizeCacheDict.end()) return it->second;
    engine::SceneObject* click = actor->FindChild(kClickCollision);
    auto* box = click ? click->GetComponent<physics2d::BoxCollider2D>() : nullptr;
    if (!box) return kDefaultSize;
    // A full cache is emptied in one go, with no tracking of age: at the default limit of 200, the
    // next new actor starts it afresh.
    if (static_cast<int64_t>(TransSizeCacheDict.size()) >= maxThreshold) TransSizeCacheDict.clear();
    // A box of 0.6 by 1.0 gives a capsule of 0.95 by 1.25. Later changes to the box stay unseen
    // until the entry is removed.
    SizeStruct s{glm::vec3(box->offset, 0.0f) + click->transform().localPosition(), box->size + kSizeMargin};
    TransSizeCacheDict[actor->GetInstanceID()] = s;
    return s;
}

// The hits land in raycastResultsArray, at most kHitCapacity of them, and only as many as the
// returned count belong to this call. The next cast overwrites them.
int DynamicZ::Cast(Transform* actor, int32_t mask) {
    const SizeStruct s = GetActorSizeCache(actor);
    const glm::vec3 p = actor->transform().position();
    // A cast that does not move is the overlap of the capsule where the actor stands.
    return physics2d::Physics2D::OverlapCapsule(glm::vec2(p.x + s.offset.x, p.y + s.offset.y), s.size,
                                                physics2d::CapsuleDirection2D::Vertical, 0.0f, mask,
                                                raycastResultsArray, kHitCapacity);
}

GameExUtility::FloorAreaStruct DynamicZ::ComplexityGetFloorArea(Transform* building) {
    if (!isGetDataFromCache) return GameExUtility::GetFloorArea(building);
    GameDataCache* cache = GameDataCache::Instance();
    const std::string uid = cache->GetMapUID();
    currMapDataObj = cache->FindMapData(uid);
    const auto fail = [this](const std::string& line) {
        LogError(line);
        currMapDataObj = nullptr;
        return GameExUtility::FloorAreaStruct{};
    };
    if (!currMapDataObj) return fail(kNoMapData + uid);
    const std::string* objUID = currMapDataObj->FindUID(building);
    if (!objUID) return fail(kNoUID + building->name() + kInstanceID + std::to_string(building->GetInstanceID()));
    const auto* slot = currMapDataObj->objDic.Find(*objUID);
    if (!slot) return fail(kNoRecord + *objUID);
    if (!*slot) return fail(kEmptyRecord + *objUID);
    return {(*slot)->originIndex, (*slot)->rangeCell};
}

bool DynamicZ::CalculateZValue(const glm::vec3& actorPos, const glm::vec3& objPos,
                               const GameExUtility::FloorAreaStruct& area, float& z) {
    const glm::vec3 t = GameExUtility::WorldPos2TilePos_Floor(actorPos, false);
    const glm::vec2 o = area.buildingOriginIndex;
    const glm::vec2 c(area.buildingCellNum);
    // Only the far edges are tested here: with origin 4 and 2 cells, a tile at 6.02 is out. The
    // near edges are left to CollectCandidate.
    if (t.y > o.y + c.y + kFarEdge || t.x > o.x + c.x + kFarEdge) return false;
    const float dy = actorPos.y - objPos.y;
    if (dy > 0.0f) {
        z = objPos.z + dy * GameExUtility::ConstZ;
    } else if (dy < 0.0f) {
        // Multiplied out, f * ConstZ is objPos.z + kBaseLift + dy * ConstZ: with objPos.z at 1 and
        // a slope share of -0.5 the actor gets 0.518. When f is not positive, the actor stays on
        // the ground.
        const float f = actorPos.y - (objPos.y - (objPos.z + kBaseLift) / GameExUtility::ConstZ);
        z = f > 0.0f ? f * GameExUtility::ConstZ : 0.0f;
    } else {
        z = objPos.z + kLevelRaise;
    }
    return true;
}

void DynamicZ::CollectCandidate(Transform* actor, const glm::vec2& tile, physics2d::Collider2D* hit) {
    engine::SceneObject* obj = RootOf(hit);
    if (!obj) {
        LogError(hit->sceneObject()->name() + kParentIsNull);
        return;
    }
    if (obj == actor) return;
    GameExUtility::FloorAreaStruct area;
    if (hit->sceneObject()->layer() == actorLayerID) {
        area.buildingOriginIndex = TileOf(obj);
        // Actors on one tile are left alone, or they would raise each other in turn.
        if (std::fabs(area.buildingOriginIndex.x - tile.x) < kSameTile &&
            std::fabs(area.buildingOriginIndex.y - tile.y) < kSameTile)
            return;
    } else {
        area = ComplexityGetFloorArea(obj);
    }
    const glm::vec2 o = area.buildingOriginIndex;
    const glm::vec2 c(area.buildingCellNum);
    // The tile must lie within both far edges and outside the footprint on at least one near side.
    // With origin (4, 4) and 2 by 2 cells, (5, 3) passes, (5, 5) is inside and fails, and (3, 7)
    // is past the far edge and fails.
    if (!(tile.x <= o.x + c.x + kEdge && tile.y <= o.y + c.y + kEdge) || (tile.x > o.x + kEdge && tile.y > o.y + kEdge))
        return;
    glm::vec3 nearest(o.x, tile.y, 0.0f);
    if (tile.x <= o.x + kEdge && tile.y <= o.y + kEdge) nearest = glm::vec3(o, 0.0f);
    else if (tile.y <= o.y + kEdge) nearest = glm::vec3(tile.x, o.y, 0.0f);
    const glm::vec2 d = glm::vec2(nearest) - tile;
    sqrMagnitudeList.push_back({nearest, glm::dot(d, d), obj, area});
}

float DynamicZ::CalculateZ(Transform* actor) {
    const glm::vec3 p = actor->transform().position();
    const glm::vec2 tile = glm::vec2(GameExUtility::WorldPos2TilePos_Floor(p, false));
    sqrMagnitudeList.clear();
    calculationZList.clear();
    const int hits = Cast(actor, TargetLayer);
    for (int i = 0; i < hits; ++i) CollectCandidate(actor, tile, raycastResultsArray[i]);
    for (const SqrMagnitudeStruct& cand : sqrMagnitudeList) {
        float z = 0.0f;
        if (cand.sqrObj && CalculateZValue(p, cand.sqrObj->transform().position(), cand.floorArea, z))
            calculationZList.push_back(z);
    }
    // The greatest depth wins, so the actor is not sunk behind a lower candidate; with no
    // candidate it goes back to 0.
    const float z = calculationZList.empty() ? 0.0f : *std::max_element(calculationZList.begin(), calculationZList.end());
    sqrMagnitudeList.clear();
    calculationZList.clear();
    return z;
}

void DynamicZ::CheckFrontActor(Transform* actor) {
    const glm::vec2 tile = TileOf(actor);
    const int hits = Cast(actor, int32_t{1} << actorLayerID);
    for (int i = 0; i < hits; ++i) {
        physics2d::Collider2D* hit = raycastResultsArray[i];
        engine::SceneObject* obj = RootOf(hit);
        if (!obj) {
            LogError(hit->sceneObject()->name() + kParentIsNull);
            continue;
        }
        if (obj == actor || hit->sceneObject()->layer() != actorLayerID) continue;
        const glm::vec2 o = TileOf(obj);
        // Greater on either axis is enough, so two actors can each count as in front of the other;
        // the set keeps the gathering finite.
        if ((tile.x > o.x + kEdge || tile.y > o.y + kEdge) && frontActorDict.insert(obj->GetInstanceID()).second)
            frontActorList.push_back({o, obj});
    }
}

void DynamicZ::OnLateUpdate(Transform* actor, render::SpriteRenderer* /*renderer*/) {
    if (!actor) {
        LogError(kNoTransform);
        return;
    }
    const glm::vec3 p = actor->transform().position();
    actor->transform().SetPosition({p.x, p.y, CalculateZ(actor)});

    frontActorList.clear();
    frontActorDict.clear();
    CheckFrontActor(actor);
    // The list grows during this loop, so it goes by index and also covers actors in front of the
    // actors found.
    for (size_t i = 0; i < frontActorList.size(); ++i)
        if (engine::SceneObject* a = frontActorList[i].Trans.get()) CheckFrontActor(a);
    // Back to front, so an actor sees the new depth of those behind it; ids settle ties, which
    // keeps the order independent of the overlap results.
    std::stable_sort(frontActorList.begin(), frontActorList.end(), [](const FrontActorStruct& a, const FrontActorStruct& b) {
        if (a.tilePos.x != b.tilePos.x) return a.tilePos.x > b.tilePos.x;
        if (a.tilePos.y != b.tilePos.y) return a.tilePos.y > b.tilePos.y;
        const int64_t ia = a.Trans ? a.Trans->GetInstanceID() : 0, ib = b.Trans ? b.Trans->GetInstanceID() : 0;
        return ia > ib;
    });
    for (const FrontActorStruct& entry : frontActorList) {
        engine::SceneObject* other = entry.Trans.get();
        // The starting actor can turn up in its own front list and keeps the depth it was given
        // first.
        if (!other || other == actor) continue;
        const glm::vec3 q = other->transform().position();
        other->transform().SetPosition({q.x, q.y, CalculateZ(other)});
    }
    frontActorList.clear();
    frontActorDict.clear();
}

}  // namespace GameEx
