#include "framework/utility/NexaUtil.h"

#include <chrono>
#include <ctime>

#include "platform/core/SceneObject.h"

namespace GameEx {

void NexaUtil::SetLocalWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z) {
    if (auto* o = target.get()) o->transform().SetLocalPosition({x, y, z});
}

void NexaUtil::SetWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z) {
    if (auto* o = target.get()) o->transform().SetPosition({x, y, z});
}

int64_t NexaUtil::GetCurrentMillis() {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t now = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace GameEx
