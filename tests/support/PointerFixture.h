#pragma once
// Pointer test scaffolding: a scripted input source, an event system and an overlay canvas of
// 1280 x 720 pixels that takes pointer hits, with boxes placed by their centre in screen pixels.
// Frames last 1/64 s, exact in binary, so times add up without rounding.
#include <memory>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventSystem.h"
#include "tests/support/EngineTest.h"

namespace lktest {

template <typename Base = EngineTest>
class WithPointer : public Base {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        Base::SetUp();
        engine::Display::SetDevice(1280, 720);
        input = std::make_shared<input::ScriptedInputSource>();
        input::Input::SetSource(input);
        events = engine::SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        canvas = ui::RectTransform::Create("Canvas");
        canvas->sceneObject()->AddComponent<ui::Canvas>();
        canvas->sceneObject()->AddComponent<ui::GraphicRaycaster>();
    }

    // An image of `size` pixels centred on screen point `centre`, under `parent` (the canvas).
    ui::Image* Box(const std::string& name, glm::vec2 centre, glm::vec2 size, ui::RectTransform* parent = nullptr) {
        ui::RectTransform* p = parent ? parent : canvas;
        ui::RectTransform* rt = ui::RectTransform::Create(name, p->sceneObject());
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({0.0f, 0.0f});
        rt->SetSizeDelta(size);
        glm::vec2 parentMin(0.0f);
        if (parent) {
            ui::Canvas::ForceUpdateCanvases();
            auto c = parent->GetWorldCorners();
            parentMin = glm::vec2(c[0]);
        }
        rt->SetAnchoredPosition(centre - parentMin);
        // Laid out now, as a loaded window is by the time a finger reaches it.
        ui::Canvas::ForceUpdateCanvases();
        return rt->sceneObject()->template AddComponent<ui::Image>();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }
    // Down, then up on the next frame, at one point.
    void Tap(glm::vec2 p, int finger = 0) {
        input->Down(finger, p);
        Frame();
        input->Up(finger);
        Frame();
    }

    std::shared_ptr<input::ScriptedInputSource> input;
    ui::EventSystem* events = nullptr;
    ui::RectTransform* canvas = nullptr;
};

}  // namespace lktest
