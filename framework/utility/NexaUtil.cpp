/*
 * Small setters for scene objects and UI widgets, plus a local-time clock. Each setter resolves
 * its reference first and touches the target only if that yields an object, so callers need not
 * check for themselves. No state is kept between calls.
 */
#include "framework/utility/NexaUtil.h"

#include <chrono>
#include <ctime>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace GameEx {

void NexaUtil::SetLocalWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z) {
    if (auto* o = target.get()) o->transform().SetLocalPosition({x, y, z});
}

void NexaUtil::SetWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z) {
    if (auto* o = target.get()) o->transform().SetPosition({x, y, z});
}

void NexaUtil::SetTextContext(const engine::Ref<ui::Text>& text, const std::string& content) {
    if (auto* t = text.get(); t && t->text() != content) t->SetText(content);
}

void NexaUtil::SetImageSprite(const engine::Ref<ui::Image>& image, const ui::SpriteRef& sprite, bool isNativeSize) {
    auto* img = image.get();
    if (!img || !sprite) return;
    // The sprite goes in before SetNativeSize, which would otherwise size the image by the
    // previous one.
    img->SetSprite(sprite);
    if (isNativeSize) img->SetNativeSize();
}

void NexaUtil::BindButtonClick(const engine::Ref<ui::Button>& button, std::function<void()> callback) {
    if (auto* b = button.get()) b->onClick.AddListener(std::move(callback));
}

int64_t NexaUtil::GetCurrentMillis() {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t now = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the local offset from UTC in seconds, daylight saving included: at UTC+2 it is
    // 7200, so 7200000 ms are added. The result is therefore no basis for UTC time stamps.
    return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace GameEx
