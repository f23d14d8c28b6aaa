#include "platform/ui/WidgetTypes.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenPlaying.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenScale.h"

namespace ui {

namespace {

template <typename T>
WidgetType Entry(const char* name) {
    return {name, [](engine::SceneObject& obj, const nlohmann::json& fields) -> engine::Component* {
                T* c = obj.AddComponent<T>();
                T::ReadFields(*c, fields);
                return c;
            }};
}

// An object has one rectangle transform; a template that names it again only sets its fields.
WidgetType RectEntry() {
    return {"RectTransform", [](engine::SceneObject& obj, const nlohmann::json& fields) -> engine::Component* {
                RectTransform* rt = RectTransform::Of(&obj);
                if (!rt) rt = obj.AddComponent<RectTransform>();
                RectTransform::ReadFields(*rt, fields);
                return rt;
            }};
}

}  // namespace

const std::vector<WidgetType>& WidgetTypes() {
    static const std::vector<WidgetType> types = {
        RectEntry(),
        Entry<Canvas>("Canvas"),
        Entry<CanvasScaler>("CanvasScaler"),
        Entry<GraphicRaycaster>("GraphicRaycaster"),
        Entry<CanvasGroup>("CanvasGroup"),
        Entry<Image>("Image"),
        Entry<Text>("Text"),
        Entry<Button>("Button"),
        Entry<Slider>("Slider"),
        Entry<UITweens::TweenPlaying>("TweenPlaying"),
        Entry<UITweens::TweenAlpha>("TweenAlpha"),
        Entry<UITweens::TweenScale>("TweenScale"),
        Entry<UITweens::TweenPosition>("TweenPosition"),
    };
    return types;
}

}  // namespace ui
