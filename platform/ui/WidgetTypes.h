#pragma once
// The UI component types that object templates may name, each with how it is added to an object
// and how it reads its fields. The template loader registers these under their names.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace ui {

struct WidgetType {
    std::string name;  // as templates spell it: "RectTransform", "Image", "TweenPlaying", ...
    // Adds the component (a rectangle transform is reused when the object has one) and reads
    // its fields; throws std::invalid_argument for a field of the wrong kind.
    std::function<engine::Component*(engine::SceneObject& obj, const nlohmann::json& fields)> addAndRead;
    // The two halves: add the component with its defaults, read fields into one that exists.
    std::function<engine::Component*(engine::SceneObject& obj)> add;
    std::function<void(engine::Component& c, const nlohmann::json& fields)> read;
};

const std::vector<WidgetType>& WidgetTypes();

// Makes every widget type available to object templates under its name (idempotent).
void RegisterWidgetTypes();

}  // namespace ui
