#pragma once
// Null-safe helpers that the scripts call on scene objects: a null or destroyed target does nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class Image;
class Text;
struct SpriteRef;
}  // namespace ui

namespace GameEx {

class NexaUtil {
public:
    static void SetLocalWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z);
    static void SetWorldPos(const engine::Ref<engine::SceneObject>& target, float x, float y, float z);
    // Assigns only a text that differs, so an unchanged label rebuilds nothing.
    static void SetTextContext(const engine::Ref<ui::Text>& text, const std::string& content);
    // An empty sprite changes nothing; with isNativeSize the image takes the sprite's size.
    static void SetImageSprite(const engine::Ref<ui::Image>& image, const ui::SpriteRef& sprite, bool isNativeSize);
    // An empty callback adds nothing.
    static void BindButtonClick(const engine::Ref<ui::Button>& button, std::function<void()> callback);
    // Milliseconds since 1970-01-01 00:00:00 counted on the local wall clock (not UTC): the
    // scripts compare it with local times of day.
    static int64_t GetCurrentMillis();
};

}  // namespace GameEx
