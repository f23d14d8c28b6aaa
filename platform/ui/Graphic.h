#pragma once
// Base of the drawn UI elements: a colour, whether pointers hit it, and how it draws itself into
// the canvas's picture. It needs a rectangle transform on its object; without one it draws nothing.
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Color.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/VertexHelper.h"

namespace engine {
class Camera;
}

namespace ui {

class Canvas;
class RectTransform;

// A component that may refuse a pointer hit on the graphics of its object and below (an image's
// alpha test, a mask's hole).
struct ICanvasRaycastFilter {
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const glm::vec2& screenPoint, const engine::Camera* eventCamera) const = 0;
};

class Graphic : public engine::Component {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    // Fades the colour towards target over duration seconds (at once when 0 or when the element
    // is not running); a new fade replaces the running one. Without useAlpha the alpha stays.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the element.
    Canvas* canvas() const;

    // Whether a pointer at the screen point (already inside the rectangle) hits this graphic:
    // refused when a canvas group on the way up does not block rays or a raycast filter says no.
    // Graphics with their own hit test override it; a hit test may note what it saw (a mask
    // watches presses through it).
    virtual bool Raycast(const glm::vec2& screenPoint, const engine::Camera* eventCamera);

    // Draws in screen pixels; the layout is current when the renderer calls it.
    virtual void Render(UIDrawContext& ctx) const = 0;

    // The element's mesh in its rectangle's space: its own vertices, then every enabled mesh
    // effect on its object in component order. Marking it dirty asks for a rebuild.
    void RebuildMesh(VertexHelper& vh);
    void SetVerticesDirty() { verticesDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }

protected:
    virtual void OnPopulateMesh(VertexHelper& vh) { vh.Clear(); }
    // Fields shared by every graphic: color, raycastTarget.
    static void ReadGraphicFields(Graphic& g, const nlohmann::json& fields);

private:
    engine::Routine Fade(Color from, Color to, float duration, bool ignoreTimeScale);

    Color color_ = Colors::white;
    engine::RoutineHandle fade_;
    bool raycastTarget_ = true;
    bool verticesDirty_ = true;
};

}  // namespace ui
