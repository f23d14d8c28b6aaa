// The depth of one building, the front pass from a rear-most building, and the runs over groups.
#include <algorithm>
#include <cmath>

#include "platform/core/Containers.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "world/depth/AutomaticZAgent.h"
#include "world/depth/DynamicZ.h"

namespace GameEx {

namespace {
constexpr const char* kSpritePath = "Model/Sprites/main";
constexpr const char* kObstructPath = "Editor/ObjObstruct";
constexpr const char* kCycleLimit = "Reached cycle limit.";
constexpr float kQueueStep = 0.036f;
constexpr float kChanged = 0.00001f;
}  // namespace

// Places one building just above the highest of the buildings behind it and returns its new world
// z. Those behind should have their own z and queue values settled first, since these are read as
// they stand; the runs therefore go from back to front.
float AutomaticZAgent::CalculateZ(Transform* building) {
    // The reset comes before the guard, so a building without the sprite or the sorting group is
    // reset too; it then returns 0 without reaching ApplyZ.
    ResetAgentZ(building);
    engine::SceneObject* spriteObj = building->FindChild(kSpritePath);
    if (!spriteObj || !spriteObj->GetComponent<render::SpriteRenderer>() ||
        !building->GetComponent<render::SortingGroup>())
        return 0.0f;

    UnduplicatedCheckAround(building);
    behindZList.clear();
    const float by = building->transform().position().y;
    for (const ObjRef& ref : behindBuildingList) {
        Transform* k = ref.get();
        if (!k) continue;
        const float dy = by - k->transform().position().y;
        const float dz = dy * GameExUtility::ConstZ;
        const float queue = GetQueueValue(k);
        // The depth of the building behind, carried along the slope ConstZ to this building's y. A
        // negative sum means that it no longer reaches above the ground here, so it sets no lower
        // bound.
        const float sum = dz + GetZValue(k) + queue;
        if (sum >= 0.0f) behindZList.push_back({dy, dz, sum, queue, ref});
    }
    float z = 0.0f, queue = 0.0f;
    if (!behindZList.empty()) {
        // Ascending and stable, so the last entry has the greatest sum, and among equal sums the
        // one latest in behindBuildingList supplies the queue value.
        std::stable_sort(behindZList.begin(), behindZList.end(),
                         [](const BackBuildingOcclusionInfo& a, const BackBuildingOcclusionInfo& b) { return a.sumZ < b.sumZ; });
        const BackBuildingOcclusionInfo& top = behindZList.back();
        // The queue share is split off again and raised by one step: a top sum of 1.0 with queue
        // 0.036 gives z 0.964 and queue 0.072, together 1.036. The clamp keeps z from going
        // negative when the sum is smaller than the queue.
        z = std::max(top.sumZ - top.currQueueValue, 0.0f);
        queue = top.currQueueValue + kQueueStep;
    }
    SetZValue(building, z);
    SetQueueValue(building, queue);
    const glm::vec3 pos = building->transform().position();
    SetXValue(building, pos.x * GameExUtility::ConstX);
    // The x share enters only the final depth. The sums above leave it out, so the x offset of one
    // building is not passed on to those in front of it.
    const float worldZ = GetQueueValue(building) + GetZValue(building) + GetXValue(building);
    ApplyZ(building, worldZ);
    behindZList.clear();
    return worldZ;
}

void AutomaticZAgent::ApplyZ(Transform* building, float z) {
    const glm::vec3 pos = building->transform().position();
    building->transform().SetPosition({pos.x, pos.y, z});
    // The obstruction marker must stay on the ground plane however far the building is raised.
    if (engine::SceneObject* obstruct = building->FindChild(kObstructPath)) {
        const glm::vec3 local = obstruct->transform().localPosition();
        obstruct->transform().SetLocalPosition({local.x, local.y, -z});
    }
}

// Appends the direct front neighbours that are not listed yet. The set and the list must be
// cleared together, or a building left in the set would be skipped.
void AutomaticZAgent::AddFront(Transform* building) {
    const AroundBuildingCacheStruct around = CachedCheckAround(building, FrontOrBackEnum::Front);
    if (around.buildingList)
        for (const BuildingInfoInMapStruct& info : *around.buildingList) {
            Transform* f = info.buildingTransform.get();
            if (f && frontBuildingDict.insert(f->GetInstanceID()).second) frontBuildingList.push_back(info);
        }
    AddActors(around);
}

void AutomaticZAgent::AddActors(const AroundBuildingCacheStruct& around) {
    if (!around.actorList) return;
    for (const ObjRef& a : *around.actorList)
        if (a && aroundActorDict.insert(a->GetInstanceID()).second) aroundActorList.push_back(a);
}

void AutomaticZAgent::RecomputeFront(Transform* root, AffectedList* affected, bool onlyNew) {
    // Membership of the affected list by set, so a long front closure stays linear.
    engine::EraseAll(affectedDict);
    // The second pass must not list a building twice, so the set starts with the ids already
    // listed. The first pass needs no check: the affected list then holds only the root, and the
    // front list has no duplicates.
    if (affected && onlyNew)
        for (Transform* a : *affected) affectedDict.insert(a->GetInstanceID());
    for (const BuildingInfoInMapStruct& info : frontBuildingList) {
        Transform* b = info.buildingTransform.get();
        // The root was computed first; computing it again from its own closure could undo that.
        if (!b || b == root) continue;
        const float before = b->transform().position().z;
        const float after = CalculateZ(b);
        if (!affected || std::fabs(after - before) <= kChanged) continue;
        if (onlyNew && !affectedDict.insert(b->GetInstanceID()).second) continue;
        affected->push_back(b);
    }
    engine::EraseAll(affectedDict);
}

// Computes the root and then the buildings reachable in front of it. The front lists are shared
// scratch state, emptied at both ends, and the callers take the current map beforehand.
void AutomaticZAgent::OnCalculateZWithFrontBuilding(Transform* root, AffectedList* affected, bool clearCache) {
    frontBuildingList.clear();
    engine::EraseAll(frontBuildingDict);
    if (clearCache) ClearCaches();
    AddFront(root);
    CalculateZ(root);
    if (affected) {
        affected->clear();
        affected->push_back(root);
    }
    // The list grows while it is walked, hence the index instead of iterators. The loop ends even
    // if buildings name each other as front, because AddFront takes an id once.
    for (size_t i = 0; i < frontBuildingList.size(); ++i) {
        Transform* entry = frontBuildingList[i].buildingTransform.get();
        if (entry && entry != root) AddFront(entry);
    }
    // Greater tile indices come first, as they lie further back and a building reads the depth of
    // those behind it.
    std::stable_sort(frontBuildingList.begin(), frontBuildingList.end(),
                     [](const BuildingInfoInMapStruct& a, const BuildingInfoInMapStruct& b) {
                         if (a.maxTileIndex.x != b.maxTileIndex.x) return a.maxTileIndex.x > b.maxTileIndex.x;
                         return a.maxTileIndex.y > b.maxTileIndex.y;
                     });
    RecomputeFront(root, affected, false);
    // A second pass in the same order lets a building pick up a rear neighbour that was computed
    // after it in the first.
    RecomputeFront(root, affected, true);
    frontBuildingList.clear();
    engine::EraseAll(frontBuildingDict);
    if (clearCache) ClearCaches();
}

// Counts the step for the building and opens its frame; false when the building ends here (the
// limit is reached, or it is a rear-most building with nothing behind it).
bool AutomaticZAgent::EnterBacktrack(Transform* building) {
    // The count rises before the test, so a limit of 3 admits two buildings; the third ends here
    // and is not recorded as a root.
    if (++BacktrackCount >= BacktrackCountLimit) return false;
    std::shared_ptr<std::vector<BuildingInfoInMapStruct>> behind =
        CachedCheckAround(building, FrontOrBackEnum::Behind).buildingList;
    if (!behind || behind->empty()) {
        backtrackedList.push_back(building);
        return false;
    }
    backtrackStack.push_back({building, std::move(behind)});
    return true;
}

// A depth-first walk to the rear-most buildings. Chains behind one another can be as long as the
// step limit, so the walk keeps its own stack instead of one native frame per building; the
// roots come out in the order a recursive walk would find them.
void AutomaticZAgent::Backtrack(Transform* building, const std::unordered_set<int64_t>* limit) {
    backtrackStack.clear();
    if (!EnterBacktrack(building)) return;
    while (!backtrackStack.empty()) {
        BacktrackFrame& frame = backtrackStack.back();
        bool descended = false;
        while (frame.next < frame.behind->size()) {
            // At the limit the frame is marked as finished, and the frames below it unwind the
            // same way, so the walk ends without another descent.
            if (BacktrackCount >= BacktrackCountLimit) {
                LogError(kCycleLimit);
                frame.next = frame.behind->size();
                break;
            }
            Transform* k = (*frame.behind)[frame.next++].buildingTransform.get();
            if (!k) continue;
            if (limit) {
                // Neighbours outside the set are not followed. One inside marks the frame even if
                // it was visited before, so this building is not taken for a rear-most one.
                if (!limit->count(k->GetInstanceID())) continue;
                frame.behindInSet = true;
            }
            if (backtrackedDict.insert(k->GetInstanceID()).second && EnterBacktrack(k)) {
                descended = true;  // `frame` may have moved with the stack; take it up again later
                break;
            }
        }
        if (descended) continue;
        // With a limit, a building whose rear neighbours all lie outside the set is a root too:
        // for a set of A and B, with B behind A and C behind B, only B is recorded.
        if (limit && !frame.behindInSet) backtrackedList.push_back(frame.building);
        backtrackStack.pop_back();
    }
}

// Runs after the buildings are settled, because DynamicZ reads their positions to place the
// actors.
void AutomaticZAgent::HandActorsOver() {
    for (const ObjRef& actor : aroundActorList)
        if (actor) DynamicZ::Instance()->OnLateUpdate(actor.get(), nullptr);
    aroundActorList.clear();
    engine::EraseAll(aroundActorDict);
}

void AutomaticZAgent::OnCalculateMultipleBuildingsOcclusion(const std::vector<BaseBuildingInfoClass>& list,
                                                            AffectedList* affected,
                                                            const std::unordered_set<int64_t>* limit) {
    TakeCurrentMap();
    ClearCaches();
    frontBuildingList.clear();
    engine::EraseAll(frontBuildingDict);
    behindBuildingList.clear();
    engine::EraseAll(behindBuildingDict);
    engine::EraseAll(backtrackedDict);
    backtrackedList.clear();
    aroundActorList.clear();
    engine::EraseAll(aroundActorDict);
    BacktrackCount = 0;
    for (const BaseBuildingInfoClass& info : list) {
        Transform* b = info.trans.get();
        if (b && backtrackedDict.insert(b->GetInstanceID()).second) Backtrack(b, limit);
    }
    // A copy, so calls made in the loop cannot change the list being iterated.
    const std::vector<ObjRef> roots = backtrackedList;
    for (const ObjRef& root : roots)
        if (root) OnCalculateZWithFrontBuilding(root.get(), affected, false);
    ClearCaches();
    HandActorsOver();
    engine::EraseAll(backtrackedDict);
    backtrackedList.clear();
    DropCurrentMap();
}

// Ascending by x, then by y: tiles (2, 5), (1, 9) and (2, 3) become (1, 9), (2, 3), (2, 5).
void AutomaticZAgent::SortByTile(std::vector<BaseBuildingInfoClass>& list) {
    std::stable_sort(list.begin(), list.end(), [](const BaseBuildingInfoClass& a, const BaseBuildingInfoClass& b) {
        if (a.tilePos.x != b.tilePos.x) return a.tilePos.x < b.tilePos.x;
        return a.tilePos.y < b.tilePos.y;
    });
}

void AutomaticZAgent::CalculateAllOcclusion(Transform* mapRoot, bool includeInactive) {
    if (!mapRoot) return;
    std::vector<BaseBuildingInfoClass> list;
    for (const std::string& name : GroupNameList) {
        engine::SceneObject* group = mapRoot->FindChild("LogicGrid/" + name);
        if (!group) continue;
        for (size_t i = 0; i < group->childCount(); ++i) {
            engine::SceneObject* sub = group->GetChild(i);
            for (size_t j = 0; j < sub->childCount(); ++j) {
                engine::SceneObject* b = sub->GetChild(j);
                if (!includeInactive && !b->activeInHierarchy()) continue;
                list.push_back({b, GameExUtility::WorldPos2TilePos(b->transform().position(), true)});
            }
        }
    }
    SortByTile(list);
    OnCalculateMultipleBuildingsOcclusion(list, nullptr, nullptr);
}

void AutomaticZAgent::CalculateMultipleBuildingsOcclusion(std::vector<BaseBuildingInfoClass> list,
                                                          AffectedList* affected) {
    SortByTile(list);
    OnCalculateMultipleBuildingsOcclusion(list, affected, nullptr);
}

void AutomaticZAgent::CalculateMultipleBuildingsOcclusion_LimitBacktrack(std::vector<BaseBuildingInfoClass> list,
                                                                         AffectedList* affected) {
    SortByTile(list);
    engine::EraseAll(OnCalculateMultipleBuildingsDict);
    // The run keeps a set of its own (a nested run may refill the member), sized by the list:
    // a copy of the member would take its bucket array, as large as the member ever grew.
    std::unordered_set<int64_t> limit;
    limit.reserve(list.size());
    for (const BaseBuildingInfoClass& info : list)
        if (info.trans) {
            OnCalculateMultipleBuildingsDict.insert(info.trans->GetInstanceID());
            limit.insert(info.trans->GetInstanceID());
        }
    OnCalculateMultipleBuildingsOcclusion(list, affected, &limit);
    engine::EraseAll(OnCalculateMultipleBuildingsDict);
}

void AutomaticZAgent::CalculateZWithFrontBuilding(Transform* building, AffectedList* affected, bool clearCache) {
    if (!building) return;
    TakeCurrentMap();
    // Cleared here and not in OnCalculateZWithFrontBuilding, which in a group run must keep the
    // actors found for earlier roots.
    aroundActorList.clear();
    engine::EraseAll(aroundActorDict);
    OnCalculateZWithFrontBuilding(building, affected, clearCache);
    HandActorsOver();
    DropCurrentMap();
}

}  // namespace GameEx
