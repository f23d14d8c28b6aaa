/*
 * Builds the table of UI component types and registers it for object templates. Each entry hides a
 * concrete type behind functions that take the base component, so adding and reading can run
 * together or as separate steps. The table is built once, on first use, and registration copies
 * the functions out of it. Registration also tells the object cloner how to carry over a
 * rectangle's layout.
 */
#include "platform/ui/WidgetTypes.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneObjectClone.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ui {

namespace {

// T must have a static ReadFields(T&, json). `read` downcasts without a check, so it may only be
// given a component that really is a T.
template <typename T>
WidgetType Make(const char* name, std::function<engine::Component*(engine::SceneObject&)> add) {
    WidgetType t;
    t.name = name;
    t.add = std::move(add);
    t.read = [](engine::Component& c, const nlohmann::json& fields) { T::ReadFields(static_cast<T&>(c), fields); };
    // The two functions are captured by value because `t` is a local that is returned; references
    // to its members would dangle.
    t.addAndRead = [add = t.add, read = t.read](engine::SceneObject& obj, const nlohmann::json& fields) {
        engine::Component* c = add(obj);
        read(*c, fields);
        return c;
    };
    return t;
}

template <typename T>
WidgetType Entry(const char* name) {
    return Make<T>(name, [](engine::SceneObject& obj) -> engine::Component* { return obj.AddComponent<T>(); });
}

// An object has one rectangle transform; a template that names it again only sets its fields.
WidgetType RectEntry() {
    // Looking for an existing transform first is what keeps the object at one; the caller then
    // reads fields into whichever transform comes back.
    return Make<RectTransform>("RectTransform", [](engine::SceneObject& obj) -> engine::Component* {
        RectTransform* rt = RectTransform::Of(&obj);
        return rt ? rt : obj.AddComponent<RectTransform>();
    });
}

}  // namespace

const std::vector<WidgetType>& WidgetTypes() {
    // A function-local static is built on the first call, so the table can be asked for during
    // another file's static initialisation.
    static const std::vector<WidgetType> types = {
        RectEntry(),
        Entry<Canvas>("Canvas"),
        Entry<CanvasScaler>("CanvasScaler"),
        Entry<GraphicRaycaster>("GraphicRaycaster"),
        Entry<CanvasGroup>("CanvasGroup"),
        Entry<Image>("Image"),
        Entry<RawImage>("RawImage"),
        Entry<Text>("Text"),
        Entry<Button>("Button"),
        Entry<Slider>("Slider"),
    };
    return types;
}

void RegisterWidgetTypes() {
    for (const WidgetType& type : WidgetTypes()) {
        // The component is added with its defaults; its fields are read once the whole copy
        // exists, so that references to other objects of the template resolve.
        auto add = type.add;
        auto read = type.read;
        // The two steps are registered separately rather than through `addAndRead`, which would
        // read the fields at once. The object pointer is dereferenced, so it must not be null.
        engine::ComponentRegistry::RegisterErased(
            type.name, [add](engine::SceneObject* o) { return add(*o); },
            [read](engine::Component& c, const engine::TemplateFields& f) { read(c, f.json()); });
    }
    // Copies of live objects keep their layout.
    engine::SceneObjectClone::Register<RectTransform>([](const RectTransform& from, RectTransform& to) {
        to.SetAnchorMin(from.anchorMin());
        to.SetAnchorMax(from.anchorMax());
        to.SetPivot(from.pivot());
        to.SetSizeDelta(from.sizeDelta());
        to.SetAnchoredPosition3D(from.anchoredPosition3D());
    });
}

}  // namespace ui
