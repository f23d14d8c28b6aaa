#include "platform/render/ImageEffect.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Graphics.h"

namespace render {

namespace {

std::vector<engine::Ref<ImageEffect>>& Live() {
    static std::vector<engine::Ref<ImageEffect>> live;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Effects see a drawn picture only when the screen is drawn, which headless happens on
        // request; while one is enabled the frame's render step draws it.
        auto draw = [] {
            engine::Engine::AddRenderHook([] {
                if (ImageEffect::liveCount() > 0) Graphics::ScreenOfThisFrame();
            });
        };
        engine::Engine::AddResetHook([draw] {
            live.clear();
            draw();
        });
        draw();
    }
    return live;
}

}  // namespace

void ImageEffect::OnEnable() {
    auto& live = Live();
    if (std::find_if(live.begin(), live.end(), [&](const auto& r) { return r.get() == this; }) == live.end())
        live.emplace_back(this);
}

void ImageEffect::OnDisable() {
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [&](const auto& r) { return !r || r.get() == this; }),
               live.end());
}

int ImageEffect::liveCount() {
    auto& live = Live();
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& r) { return !r; }), live.end());
    return int(live.size());
}

}  // namespace render
