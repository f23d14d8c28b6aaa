#pragma once
// UI test scaffolding: a screen-space canvas with a scaler, and elements below it.
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace lktest {

class UiTest : public EngineTest {
protected:
    // A root canvas scaled against 1280 x 720, matching width (0) or height (1).
    ui::RectTransform* MakeCanvas(const std::string& name, float match, engine::SceneObject* parent = nullptr) {
        ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
        rt->sceneObject()->AddComponent<ui::Canvas>();
        auto* scaler = rt->sceneObject()->AddComponent<ui::CanvasScaler>();
        scaler->SetUiScaleMode(ui::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280.0f, 720.0f});
        scaler->SetMatchWidthOrHeight(match);
        return rt;
    }
    ui::RectTransform* MakeElement(const std::string& name, ui::RectTransform* parent) {
        return ui::RectTransform::Create(name, parent->sceneObject());
    }
};

}  // namespace lktest
