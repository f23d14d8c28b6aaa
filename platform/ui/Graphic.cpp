/*
 * Rebuilds the mesh, fades the colour and decides whether a pointer hit counts. A fade runs as a
 * routine that sends its steps through SetColor, and its handle stays in fade_ so that the next
 * fade can stop it. The hit test climbs from the element's object towards the root and lets canvas
 * groups and filters refuse.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FieldReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Time.h"

namespace ui {

void Graphic::RebuildMesh(VertexHelper& vh) {
    // Cleared first, so a SetVerticesDirty call made while the mesh is being built still asks for
    // another rebuild.
    verticesDirty_ = false;
    OnPopulateMesh(vh);
    for (auto* effect : sceneObject()->GetComponents<BaseMeshEffect>())
        if (effect->enabled()) effect->ModifyMesh(vh);
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

Canvas* Graphic::canvas() const { return sceneObject()->GetComponentInParent<Canvas>(); }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    if (!useAlpha) to.a = color_.a;
    // The old fade must stop first, or both would write the colour; the new one starts from the
    // colour reached so far.
    if (fade_) StopRoutine(fade_);
    fade_ = {};
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        SetColor(to);
        return;
    }
    fade_ = StartRoutine(Fade(color_, to, duration, ignoreTimeScale), "CrossFadeColor");
}

engine::Routine Graphic::Fade(Color from, Color to, float duration, bool ignoreTimeScale) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::WaitForNextFrame{};
        elapsed += ignoreTimeScale ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime;
        // The last step lands on the target: with a duration of 1 and frames of 0.4, t is 0.4,
        // 0.8, then 1 instead of 1.2.
        float t = elapsed >= duration ? 1.0f : elapsed / duration;
        SetColor(from + (to - from) * t);
    }
}

bool Graphic::Raycast(const glm::vec2& screenPoint, const engine::Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    bool ignoreGroups = false;
    for (const engine::SceneObject* o = sceneObject(); o; o = o->parent()) {
        bool stopHere = false;
        for (const auto& c : o->components()) {
            if (!c->enabled()) continue;
            // An overriding canvas ends the climb only after this object's remaining components
            // had their say.
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->overrideSorting()) stopHere = true;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !ignoreGroups) {
                if (!group->blocksRaycasts()) return false;
                // Silences the groups met after this one, while filters further up can still
                // refuse.
                if (group->ignoreParentGroups()) ignoreGroups = true;
            }
            if (auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get()))
                if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stopHere) break;
    }
    return true;
}

void Graphic::ReadGraphicFields(Graphic& g, const nlohmann::json& fields) {
    FieldReader f(fields);
    f.Read("color", g.color_);
    f.Read("raycastTarget", g.raycastTarget_);
}

}  // namespace ui
