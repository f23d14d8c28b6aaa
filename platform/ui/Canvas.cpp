/*
 * Keeps UI layout current and answers where a canvas stands in its tree. Layout starts at the
 * topmost canvases and runs down from their rectangles, in LateUpdate or on demand through
 * ForceUpdateCanvases.
 */
#include "platform/ui/Canvas.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"

namespace ui {

int Canvas::sortingLayerValue() const { return render::SortingLayer::GetLayerValueFromName(sortingLayerName_); }

void Canvas::SetWorldCamera(engine::Camera* cam) { worldCamera_ = engine::Ref<engine::Camera>(cam); }

float Canvas::scaleFactor() const {
    // A factor of 0, a negative one or NaN fails the comparison at the end and comes out as 1.
    float s = scaleFactor_;
    if (auto* scaler = sceneObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ComputeScaleFactor();
    // A canvas of zero scale would divide the screen by zero.
    return s > 0.0f ? s : 1.0f;
}

bool Canvas::isRootCanvas() const {
    engine::SceneObject* p = sceneObject()->parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // There is no early stop: each canvas found further up replaces the last, so with A above B
    // above C, calling this on C gives A.
    for (engine::SceneObject* o = sceneObject()->parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::ForceUpdateCanvases() {
    std::function<void(engine::SceneObject*)> visit = [&](engine::SceneObject* o) {
        auto* canvas = o->GetComponent<Canvas>();
        auto* rt = RectTransform::Of(o);
        // The recursive update covers the subtree, so the walk stops here. A canvas without a
        // rectangle is passed through, and canvases below it are still found.
        if (canvas && rt) {
            rt->UpdateLayoutRecursive();
            return;
        }
        for (size_t i = 0; i < o->childCount(); ++i) visit(o->GetChild(i));
    };
    for (engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
        for (auto& root : scene->roots()) visit(root.get());
}

void Canvas::LateUpdate() {
    // Nested canvases are reached by their root's recursive pass, so updating them here would
    // repeat the work.
    if (!isRootCanvas()) return;
    if (auto* rt = RectTransform::Of(sceneObject())) rt->UpdateLayoutRecursive();
}

void Canvas::ReadFields(Canvas& c, const nlohmann::json& fields) {
    FieldReader f(fields);
    f.ReadEnum("renderMode", c.renderMode_, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    f.Read("overrideSorting", c.overrideSorting_);
    f.Read("sortingLayerName", c.sortingLayerName_);
    f.Read("sortingOrder", c.sortingOrder_);
    f.Read("pixelPerfect", c.pixelPerfect_);
    f.Read("scaleFactor", c.scaleFactor_);
    f.Read("referencePixelsPerUnit", c.referencePixelsPerUnit_);
}

}  // namespace ui
