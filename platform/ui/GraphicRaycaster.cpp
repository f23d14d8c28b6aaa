/*
 * Finds which graphics of a canvas lie under the pointer. Enabled raycasters enter themselves in a
 * shared list and leave it when disabled. Raycast starts a walk at the canvas that does the
 * drawing, which may sit above the raycaster's own, so that graphics are numbered by their place
 * in the whole picture. Only graphics on or below the raycaster's own object are tested, and the
 * hits are appended to the caller's list.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

namespace {

std::vector<GraphicRaycaster*>& Registry() {
    static std::vector<GraphicRaycaster*> all;
    return all;
}

// Evaluated for its side effect: an engine reset empties the list, so no pointer to an earlier
// raycaster stays in it.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { Registry().clear(); });
    return true;
}();

// One pass over the drawing of a canvas, counting every graphic it draws so that depths follow
// the drawing order, and testing those that belong to this raycaster.
struct Pass {
    const GraphicRaycaster* self;
    const engine::SceneObject* own;
    glm::vec2 point;
    const engine::Camera* cam;
    int layer, order;
    std::vector<RaycastResult>* out;
    int depth = 0;

    void Visit(engine::SceneObject* o, bool inOwn, bool isStart) {
        if (!o->activeSelf()) return;
        if (o == own) inOwn = true;
        for (const auto& c : o->components()) {
            // The start canvas is exempt: it may override sorting itself, and the check would then
            // end the walk at once.
            if (!isStart)
                if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
                    if (!canvas->enabled() || canvas->overrideSorting()) return;
                    // Another enabled raycaster takes over from here down; the graphics are still
                    // counted but not tested in this pass.
                    if (o != own)
                        if (auto* r = o->GetComponent<GraphicRaycaster>(); r && r != self && r->enabled()) inOwn = false;
                }
        }
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            // The number is used up before the checks: of three graphics whose middle one is no
            // raycast target, the other two get depths 0 and 2.
            int d = depth++;
            if (!inOwn || !g->raycastTarget()) continue;
            Test(*g, d);
        }
        for (size_t i = 0; i < o->childCount(); ++i) Visit(o->GetChild(i), inOwn, false);
    }

    void Test(Graphic& g, int d) {
        const RectTransform* rt = g.rectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, point, cam)) return;
        if (!g.Raycast(point, cam)) return;
        if (cam && self->ignoreReversedGraphics) {
            // A graphic turned away from the camera is not hit.
            glm::vec3 facing = rt->transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
            // With the camera looking along +z, an unrotated graphic gives 1 and counts; one
            // turned half round gives -1 and one seen edge-on gives 0, so both are refused.
            if (glm::dot(cam->forward(), facing) <= 0.0f) return;
        }
        RaycastResult r;
        r.gameObject = engine::Ref<engine::SceneObject>(g.sceneObject());
        r.module = const_cast<GraphicRaycaster*>(self);
        r.eventCamera = cam;
        r.depth = d;
        r.sortingLayer = layer;
        r.sortingOrder = order;
        r.screenPosition = point;
        glm::vec3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, point, cam, world)) r.worldPosition = world;
        if (cam) r.distance = glm::dot(world - cam->transform().position(), cam->forward());
        // The slot this hit is about to take, counting hits already in the caller's list: after
        // four of them it is 4.
        r.index = static_cast<int>(out->size());
        out->push_back(std::move(r));
    }
};

// The canvas whose drawing this canvas is part of: itself when it draws on its own.
Canvas* DrawingCanvas(Canvas* c) {
    for (engine::SceneObject* o = c->sceneObject(); o; o = o->parent())
        if (auto* k = o->GetComponent<Canvas>(); k && k->drawsOnItsOwn()) return k;
    return c;
}

}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return Registry(); }

void GraphicRaycaster::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void GraphicRaycaster::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Canvas* GraphicRaycaster::canvas() const { return sceneObject()->GetComponent<Canvas>(); }

// A screen-space canvas follows its root's mode and camera; in world space the canvas's own camera
// comes first and the main camera is the fallback.
const engine::Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    if (!c) return nullptr;
    Canvas* root = c->rootCanvas();
    if (root->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (root->renderMode() == RenderMode::ScreenSpaceCamera) return root->worldCamera();
    if (auto* cam = c->worldCamera()) return cam;
    return engine::Camera::main();
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    Canvas* drawing = DrawingCanvas(c);
    // Layer and order come from the drawing canvas, since a nested canvas is drawn as part of it.
    Pass pass{this, sceneObject(), e.position, eventCamera(), drawing->sortingLayerValue(), drawing->sortingOrder(),
              &results};
    pass.Visit(drawing->sceneObject(), false, true);
}

void GraphicRaycaster::ReadFields(GraphicRaycaster& r, const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("ignoreReversedGraphics", r.ignoreReversedGraphics);
    f.ReadEnum("blockingObjects", r.blockingObjects, {"None", "TwoD", "ThreeD", "All"});
}

}  // namespace ui
