#pragma once
// Drawing depth of the actors (characters, animals) that walk among the buildings: an actor's z
// is raised over whatever overlaps it and stands behind it, by the same key as the buildings;
// then the actors in front of it are recomputed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/ComponentSingleton.h"
#include "framework/script/GameExUtility.h"
#include "services/sdk/SdkSwitches.h"

namespace physics2d {
class Collider2D;
}
namespace render {
class SpriteRenderer;
}

namespace GameEx {

struct MapData;

class DynamicZ : public ComponentSingleton<DynamicZ> {
public:
    using Transform = engine::SceneObject;

    struct SizeStruct {
        glm::vec3 offset{0.0f};
        glm::vec2 size{0.0f};
    };
    struct SqrMagnitudeStruct {
        glm::vec3 targetPos{0.0f};
        float sqrValue = 0.0f;
        engine::Ref<engine::SceneObject> sqrObj;
        GameExUtility::FloorAreaStruct floorArea;
    };
    struct FrontActorStruct {
        glm::vec2 tilePos{0.0f};
        engine::Ref<engine::SceneObject> Trans;
    };

    static constexpr int kHitCapacity = 50;

    void Init() override {}
    void Dispose() override {}

    void OnLateUpdate(Transform* actor, render::SpriteRenderer* renderer);
    void RemoveActorSizeCache(Transform* actor, bool clearAll);

    // The z that one object gives an actor, or false when it does not qualify.
    static bool CalculateZValue(const glm::vec3& actorPos, const glm::vec3& objPos,
                                const GameExUtility::FloorAreaStruct& area, float& z);
    float CalculateZ(Transform* actor);
    SizeStruct GetActorSizeCache(Transform* actor);

    bool isGetDataFromCache = true;
    bool isDebugLog = !SdkSwitches::IsReleaseMode;
    bool isDebugLine = false;
    int32_t actorLayerID = 17;
    int32_t TargetLayer = 0x20400;
    int32_t maxThreshold = 200;
    std::unordered_map<int64_t, SizeStruct> TransSizeCacheDict;
    physics2d::Collider2D* raycastResultsArray[kHitCapacity] = {};
    std::vector<SqrMagnitudeStruct> sqrMagnitudeList;
    std::vector<float> calculationZList;
    MapData* currMapDataObj = nullptr;
    std::vector<FrontActorStruct> frontActorList;
    std::unordered_set<int64_t> frontActorDict;

private:
    void LogError(const std::string& msg) const;
    int Cast(Transform* actor, int32_t mask);
    GameExUtility::FloorAreaStruct ComplexityGetFloorArea(Transform* building);
    void CollectCandidate(Transform* actor, const glm::vec2& tile, physics2d::Collider2D* hit);
    void CheckFrontActor(Transform* actor);
};

}  // namespace GameEx
