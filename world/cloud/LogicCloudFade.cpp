// Clouds freed by a request fade out and are destroyed, clouds laid by it fade in, each over
// one second of game time.
#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "world/cloud/LogicCloud.h"

namespace GameEx {

namespace {
constexpr float kFadeSeconds = 1.0f;

float SmoothStep(float from, float to, float t) { return from + (to - from) * (3.0f * t * t - 2.0f * t * t * t); }

void SetAlpha(render::SpriteRenderer* r, float alpha) {
    if (r) r->color.a = alpha;
}
}  // namespace

FadeCloudStruct LogicCloud::LogicCloudStructToFadeCloudStruct(const LogicCloudStruct& cloud, bool fade, bool fadeIn) const {
    FadeCloudStruct entry;
    if (fade) {
        if (engine::SceneObject* obj = cloud.gObj.get()) {
            entry.spriteRendererObj = obj->GetComponentInChildren<render::SpriteRenderer>();
            SetAlpha(entry.spriteRendererObj.get(), fadeIn ? 0.0f : 1.0f);
        }
    }
    entry.logicCloud = cloud;
    entry.isFade = fade;
    entry.startTime = static_cast<float>(engine::Time::time);
    return entry;
}

// A cloud laid by one request and freed by the next within its second would otherwise be
// raised by its fade-in while its fade-out lowers it, until it is destroyed.
void LogicCloud::StopFadingIn(const LogicCloudStruct& cloud) {
    std::erase_if(exploreGenerateGObjList, [&cloud](const FadeCloudStruct& entry) {
        return entry.logicCloud.position == cloud.position && entry.logicCloud.gObj == cloud.gObj;
    });
}

void LogicCloud::Update() {
    AdvanceFades(exploreDeleteGObjList, false);
    AdvanceFades(exploreGenerateGObjList, true);
}

void LogicCloud::AdvanceFades(std::vector<FadeCloudStruct>& list, bool fadeIn) {
    const float now = static_cast<float>(engine::Time::time);
    for (size_t i = list.size(); i-- > 0;) {
        FadeCloudStruct& entry = list[i];
        if (entry.isFade) {
            const float t = std::clamp((now - entry.startTime) / kFadeSeconds, 0.0f, 1.0f);
            SetAlpha(entry.spriteRendererObj.get(), fadeIn ? SmoothStep(0.0f, 1.0f, t) : SmoothStep(1.0f, 0.0f, t));
            if (t < 1.0f) continue;
        }
        if (!fadeIn) engine::SceneObject::Destroy(entry.logicCloud.gObj.get());
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace GameEx
