/*
 * Keeps the list of sorting layer names, where a layer's value is its position; an engine reset
 * puts the default list back.
 */
#include "platform/render/SortingLayer.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace render {

namespace {
std::vector<std::string> DefaultLayers() { return {"Default", "UI"}; }

std::vector<std::string>& Layers() {
    static bool hooked = false;
    static std::vector<std::string> layers = DefaultLayers();
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { layers = DefaultLayers(); });
    }
    return layers;
}
}  // namespace

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    // With the default list, UI gives 1. An unknown name gives 0, the same as the first layer, and
    // a repeated name gives its first position.
    return it == l.end() ? 0 : int(it - l.begin());
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (names.empty()) names = DefaultLayers();
    Layers() = std::move(names);
}

}  // namespace render
