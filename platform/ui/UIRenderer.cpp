/*
 * Draws the UI in two passes: a walk of the scene hierarchy gathers enabled graphics into one
 * batch per separately drawn canvas, then the batches are sorted and each graphic renders itself
 * into the target. RenderScreen first lays down a background and the cameras' picture, and the
 * screenshot function writes that result to disk. RenderUI is also hooked into the graphics layer
 * at start-up.
 */
#include "platform/ui/UIRenderer.h"

#include "platform/render/Graphics.h"

#include <algorithm>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/display/Display.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace ui {

namespace {

struct DrawItem {
    const Graphic* graphic;
    float groupAlpha;
};

struct Batch {
    int layer = 0;
    int order = 0;
    std::vector<DrawItem> items;
};

class Collector {
public:
    std::vector<Batch> batches;

    // `batch` is an index, not a pointer, because NewBatch can move the vector's storage; -1 means
    // no canvas encloses the object yet. Both it and `alpha` are passed by value, so a change
    // reaches the children but not the siblings. An early return skips the whole subtree, nested
    // canvases included.
    void Visit(engine::SceneObject* obj, int batch, float alpha) {
        if (!obj->activeSelf()) return;
        if (auto* canvas = obj->GetComponent<Canvas>()) {
            if (!canvas->enabled()) return;
            if (canvas->isRootCanvas() && canvas->renderMode() == RenderMode::WorldSpace) return;
            if (canvas->drawsOnItsOwn()) batch = NewBatch(*canvas);
        }
        // Opacities multiply down the tree: 0.5 inside 0.5 gives 0.25, while a group that ignores
        // its parents restarts at its own 0.5.
        if (auto* group = obj->GetComponent<CanvasGroup>(); group && group->enabled())
            alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        // An object's graphics are added before its children are visited, so children paint over
        // their parent.
        if (batch >= 0)
            for (auto* g : obj->GetComponents<Graphic>())
                if (g->enabled()) batches[size_t(batch)].items.push_back({g, alpha});
        for (size_t i = 0; i < obj->childCount(); ++i) Visit(obj->GetChild(i), batch, alpha);
    }

private:
    int NewBatch(const Canvas& c) {
        batches.push_back({c.sortingLayerValue(), c.sortingOrder(), {}});
        return int(batches.size()) - 1;
    }
};

}  // namespace

void UIRenderer::RenderUI(render::RgbaImage& target) {
    Canvas::ForceUpdateCanvases();
    Collector collector;
    // The persistent scene is walked second, so its canvases end up on top when layer and order
    // are equal.
    for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
        for (auto& root : scene->roots()) collector.Visit(root.get(), -1, 1.0f);
    // Equal layer and order keep the order the hierarchy gave them.
    std::stable_sort(collector.batches.begin(), collector.batches.end(), [](const Batch& a, const Batch& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    render::Rasterizer raster(target);
    for (const Batch& batch : collector.batches)
        for (const DrawItem& item : batch.items) {
            UIDrawContext ctx{raster, item.groupAlpha};
            engine::Engine::Guard("UI render of " + item.graphic->sceneObject()->Path(),
                                  [&] { item.graphic->Render(ctx); });
        }
}

namespace {
// Pictures of the screen taken through the graphics layer (screenshots) show the UI too.
const bool kOverlayRegistered = [] {
    // Runs as part of static initialisation, so no explicit set-up call is needed.
    render::Graphics::SetScreenOverlay([](render::RgbaImage& img) { UIRenderer::RenderUI(img); });
    return true;
}();
}  // namespace

render::RgbaImage UIRenderer::RenderScreen(const glm::vec4& background) {
    // A negative display size becomes an empty image.
    render::RgbaImage img(std::max(0, engine::Display::width()), std::max(0, engine::Display::height()));
    render::Rasterizer(img).Clear(background);
    render::SceneRenderer::RenderCameras(img);
    RenderUI(img);
    return img;
}

// A failed write and a standard exception thrown while rendering both end as a log line and false.
bool UIRenderer::RenderScreenshot(const std::string& pngPath) {
    try {
        render::RgbaImage img = RenderScreen();
        std::string error;
        if (!img.WritePng(pngPath, &error)) {
            engine::Debug::LogError("Screenshot failed: " + error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Screenshot failed: ") + e.what());
        return false;
    }
}

}  // namespace ui
